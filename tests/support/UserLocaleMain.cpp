// The main of every test program: it takes the C library's locale from the
// environment, as the toolkit does when the program starts, so that the tests
// run again under other locales see what a user there sees.
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
