#include <gtest/gtest.h>

#include <QWidget>

#include "GuiTestApplication.h"
#include "WindowReach.h"

namespace {

// The main window's own size and minimum, centred in the available parts of
// screens as scaling leaves them: the whole window lies inside, no larger than
// the part, and in its middle where it fits.
TEST(CentredInReach, LiesWithinTheAreaAndInItsMiddleWhereItFits) {
  struct TCase {
    const char* Screen;
    QRect Area;
    QRect Expected;
  };
  const TCase cases[] = {
      {"1280 x 1024", {0, 0, 1280, 1024}, {273, 264, 733, 496}},
      {"800 x 600 at 1.5", {0, 0, 533, 400}, {0, 0, 533, 400}},
      {"1600 x 1000 at 2", {0, 0, 800, 500}, {33, 2, 733, 496}},
      {"a panel above", {0, 30, 1280, 994}, {273, 279, 733, 496}},
      {"a second screen", {1280, 0, 1024, 768}, {1425, 136, 733, 496}},
      {"tall and narrow", {0, 0, 600, 2000}, {0, 752, 600, 496}},
  };
  QWidget window;
  window.setMinimumSize(608, 490);
  for (const TCase& c : cases) EXPECT_EQ(CentredInReach(QSize(733, 496), c.Area, window), c.Expected) << c.Screen;
}

}  // namespace
