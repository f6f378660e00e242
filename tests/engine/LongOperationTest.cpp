// The progress deadline and abort key shared by the long operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeyState.h"
#include "LongOperation.h"
#include "MainFormMessages.h"
#include "TickCount.h"

namespace {

using TDue = TLongOperation::TDue;

struct TDeadlineCase {
  const char* Name;
  uint32_t Elapsed;
  TDue Due;
  short Key;  // what the key state answers
  bool Stops;
  int Looks;  // at the key
  bool Reports;
};

// The clock starts 500 ms short of its wrap, so the first deadline falls on it:
// a tick count just before the wrap lies before the deadline in both kinds of
// due, which an unsigned compare of the two counts gets wrong.
TEST(LongOperationTest, AtTheDeadlineAKeyPressStopsAndOtherwiseTheTextIsReported) {
  const TDeadlineCase cases[] = {
      {"before the deadline", 499, TDue::Reached, 0x0001, false, 0, false},
      {"reached, key up", 500, TDue::Reached, 0, false, 1, true},
      {"reached, key down", 500, TDue::Reached, static_cast<short>(0x8000), true, 1, false},
      {"reached, pressed since", 500, TDue::Reached, 0x0001, true, 1, false},
      {"not yet passed, before the wrap", 499, TDue::Passed, 0x0001, false, 0, false},
      {"reached, not yet passed", 500, TDue::Passed, 0x0001, false, 0, false},
      {"passed, key up", 501, TDue::Passed, 0, false, 1, true},
      {"passed, pressed since", 501, TDue::Passed, 0x0001, true, 1, false},
  };
  for (const TDeadlineCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::string> texts;
    int looks = 0;
    const TMainFormHook::TGuard form(MainFormHook(), [&texts](unsigned msg, WPARAM, LPARAM text) -> LRESULT {
      if (msg == UM_STATUSTEXT) texts.push_back(MessageText(text));
      return 0;
    });
    const TKeyStateHook::TGuard keys(KeyStateHook(), [&looks, &c](int vk) -> short {
      EXPECT_EQ(vk, 'H');
      ++looks;
      return c.Key;
    });
    UseTestClock(true, 0xFFFFFE0C);
    TLongOperation operation('H', c.Due);
    AdvanceTestClock(c.Elapsed);
    EXPECT_EQ(operation.StopAtDeadline([] { return std::string("progress"); }), c.Stops);
    EXPECT_EQ(looks, c.Looks);
    EXPECT_EQ(texts, c.Reports ? std::vector<std::string>{"progress"} : std::vector<std::string>{});
    // A report sets the next deadline a whole interval on.
    EXPECT_EQ(operation.Due(), !c.Reports && c.Looks == 1);
    UseTestClock(false);
  }
}

}  // namespace
