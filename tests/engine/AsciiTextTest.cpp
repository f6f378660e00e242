// The ASCII letter case and classes against the C locale's, byte by byte,
// whatever locale the test program runs under.
#include <gtest/gtest.h>

#include <clocale>
#include <locale.h>

#include "AsciiText.h"

namespace {

TEST(AsciiTextTest, EveryByteIsClassedAndCasedAsInTheCLocale) {
  const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  ASSERT_NE(c, locale_t{});
  for (int b = 0; b < 256; ++b) {
    const auto ch = static_cast<char>(b);
    EXPECT_EQ(static_cast<unsigned char>(AsciiUpper(ch)), toupper_l(b, c)) << b;
    EXPECT_EQ(static_cast<unsigned char>(AsciiLower(ch)), tolower_l(b, c)) << b;
    EXPECT_EQ(IsAsciiDigit(ch), isdigit_l(b, c) != 0) << b;
    EXPECT_EQ(IsAsciiAlnum(ch), isalnum_l(b, c) != 0) << b;
    EXPECT_EQ(IsAsciiSpace(ch), isspace_l(b, c) != 0) << b;
  }
  freelocale(c);
}

}  // namespace
