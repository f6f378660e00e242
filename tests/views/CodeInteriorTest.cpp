/*
 * Drives a TCodeInterior through Qt key, mouse and menu events and checks its start address,
 * cursor row, scroll positions, grid text and glyphs. The fixture answers the view's callbacks
 * from its own state: reads come from Memory, the program counter from PC and breakpoint queries
 * from Breaks, and each assembly request is logged in Assembled with its address in decimal.
 * Memory holds a three-byte CALL at 1000h, so a step by one instruction can be told apart from a
 * step by one byte. Show must run before any key test, since it sizes the grid and asserts how
 * many whole lines are visible.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "CodeInterior.h"
#include "Configuration.h"
#include "FakeMemory.h"
#include "GuiTestApplication.h"
#include "InputAnswers.h"
#include "MessageBoxRecorder.h"
#include "ViewGrid.h"

namespace {

// A code view over 64 KB of memory of its own, with the events a host
// answers: reads, breakpoints, the program counter and assembly.
class CodeInteriorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Memory.Put(0x1000, {0xCD, 0x00, 0x20});
    View = std::make_unique<TCodeInterior>();
    View->SetHMargin(18);
    View->SetScrollBars(ssBoth);
    View->SetColor(clWhite);
    View->OnReadData = [this](QObject*, uint16_t, uint32_t address, uint16_t count, uint8_t* code) {
      Memory.Read(address, count, code);
    };
    View->OnReadPC = [this](QObject*, uint32_t& address) { address = PC; };
    View->OnReadBreak = [this](QObject*, uint16_t, uint32_t address, bool& state) {
      state = std::find(Breaks.begin(), Breaks.end(), address) != Breaks.end();
    };
    // Writes the address in decimal, so 1000h appears as 4096, and reports every line as
    // assembled.
    View->OnAssemble = [this](QObject*, uint16_t, uint32_t address, const std::string& text, bool& done) {
      Assembled.push_back(std::to_string(address) + ":" + text);
      done = true;
    };
  }

  // Sizes the grid to 60 by lines and ends the test at once if the view reports a different number
  // of whole lines.
  void Show(int lines) {
    ASSERT_NO_FATAL_FAILURE(ShowGrid(*View, QSize(60, lines)));
    ASSERT_EQ(View->GetNumLines(), lines);
  }

  TConfiguration Engine;
  TFakeMemory Memory;
  std::vector<uint32_t> Breaks;
  std::vector<std::string> Assembled;
  uint32_t PC = 0;
  std::unique_ptr<TCodeInterior> View;
};

// One key press from a start address and cursor row, with the address and row expected after it.
struct TKeyCase {
  const char* Name;
  uint32_t Addr;
  int Row;
  Qt::Key Key;
  Qt::KeyboardModifiers Modifiers;
  uint32_t NewAddr;
  int NewRow;
  bool Source = false;  // a source line stands above the instruction at 1000h
};

class CodeScrolling : public CodeInteriorTest, public ::testing::WithParamInterface<TKeyCase> {};

// Ten lines from 1000h: CALL 2000h (three bytes), then one-byte NOPs.
TEST_P(CodeScrolling, MovesTheCursorOrTheFirstAddress) {
  const TKeyCase& c = GetParam();
  // Only 1000h has source, and it is shown only after the ToggleSource action has been triggered.
  View->OnGetSource = [](QObject*, uint16_t, uint32_t address, std::string& text, bool& done) {
    text = "#main#1";
    done = address == 0x1000;
  };
  Show(10);
  View->SetAddr(c.Addr);
  if (c.Source) View->Menu()->findChild<QAction*>(QStringLiteral("ToggleSource"))->trigger();
  // Inside the view each Down only moves the cursor, so the row before the tested key equals
  // c.Row.
  for (int i = 0; i < c.Row; ++i) QTest::keyClick(View.get(), Qt::Key_Down);
  ASSERT_EQ(View->CursorRow(), c.Row);
  QTest::keyClick(View.get(), c.Key, c.Modifiers);
  EXPECT_EQ(View->Addr(), c.NewAddr);
  EXPECT_EQ(View->CursorRow(), c.NewRow);
  // None of these keys moves the vertical scroll bar away from 0; scrolling shows up only in Addr.
  EXPECT_EQ(View->VScrollPos(), 0);
}

// PageUp steps back one byte per line, 1000h - 10 = FF6h. PageDown starts at the line after the
// ten shown, 1003h + 9 = 100Ch. Ctrl+PageUp and Ctrl+PageDown move by 100h, and FF80h + 100h wraps
// to 80h. Down on the last row adds the CALL's three bytes.
INSTANTIATE_TEST_SUITE_P(
    Keys, CodeScrolling,
    ::testing::Values(TKeyCase{"UpInsideTheView", 0x1000, 3, Qt::Key_Up, {}, 0x1000, 2},
                      TKeyCase{"UpAtTheTopGoesOneByteBack", 0x1000, 0, Qt::Key_Up, {}, 0x0FFF, 0},
                      TKeyCase{"UpAtAddressZeroWraps", 0x0000, 0, Qt::Key_Up, {}, 0xFFFF, 0},
                      TKeyCase{"DownInsideTheView", 0x1000, 3, Qt::Key_Down, {}, 0x1000, 4},
                      TKeyCase{"DownAtTheLastLineScrollsOneInstruction", 0x1000, 9, Qt::Key_Down, {}, 0x1003, 9},
                      TKeyCase{"DownAtTheLastLineScrollsPastASourceLine", 0x1000, 9, Qt::Key_Down, {}, 0x1003, 9, true},
                      TKeyCase{"PageUpGoesBackAByteALine", 0x1000, 2, Qt::Key_PageUp, {}, 0x0FF6, 2},
                      TKeyCase{"PageDownStartsAtTheLinePartlyHidden", 0x1000, 0, Qt::Key_PageDown, {}, 0x100C, 0},
                      TKeyCase{"CtrlPageUp", 0x1000, 0, Qt::Key_PageUp, Qt::ControlModifier, 0x0F00, 0},
                      TKeyCase{"CtrlPageDownWraps", 0xFF80, 0, Qt::Key_PageDown, Qt::ControlModifier, 0x0080, 0}),
    [](const ::testing::TestParamInfo<TKeyCase>& info) { return std::string(info.param.Name); });

TEST_F(CodeInteriorTest, HorizontalKeysMoveTheTextByColumns) {
  Show(4);
  View->SetAddr(0x1000);
  // Ctrl+Right drops eight columns, the text 1000:CD0, and a plain Right drops one more; End goes
  // to offset 132, past all text.
  QTest::keyClick(View.get(), Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(GridRow(*View, 0), "020" + std::string(20, ' ') + "CALL    2000h");
  QTest::keyClick(View.get(), Qt::Key_Right);
  EXPECT_EQ(GridRow(*View, 0), "20" + std::string(20, ' ') + "CALL    2000h");
  QTest::keyClick(View.get(), Qt::Key_End);
  EXPECT_EQ(GridRow(*View, 0), "");
  EXPECT_EQ(View->HScrollPos(), 132);
  QTest::keyClick(View.get(), Qt::Key_Home);
  EXPECT_EQ(GridRow(*View, 0), "1000:CD0020" + std::string(20, ' ') + "CALL    2000h");
}

TEST_F(CodeInteriorTest, StoppedFollowsTheProgramCounter) {
  Show(10);
  View->SetAddr(0x1000);
  PC = 0x1005;  // the fourth line
  // PC 1005h is already on screen, on rows 1000h, 1003h, 1004h, 1005h, so only the cursor moves.
  View->Stopped();
  EXPECT_EQ(View->Addr(), 0x1000u);
  EXPECT_EQ(View->CursorRow(), 3);
  View->Update();
  EXPECT_EQ(View->Canvas()->GridGlyph(3), QStringLiteral("IMG_CURRPC"));
  PC = 0x4000;
  Breaks = {0x4000, 0x4002};
  // 4000h is outside the view, so the view restarts at PC with the cursor on row 0. Row 0 combines
  // the break and PC glyphs, and row 2 carries the break at 4002h.
  View->Stopped();
  EXPECT_EQ(View->Addr(), 0x4000u);
  EXPECT_EQ(View->CursorRow(), 0);
  View->Update();
  EXPECT_EQ(View->Canvas()->GridGlyph(0), QStringLiteral("IMG_BRKPC"));
  EXPECT_EQ(View->Canvas()->GridGlyph(1), QString());
  EXPECT_EQ(View->Canvas()->GridGlyph(2), QStringLiteral("IMG_BREAK"));
}

TEST_F(CodeInteriorTest, TypedCharactersAssembleAndMoveToTheNextLine) {
  Show(10);
  View->SetAddr(0x1000);
  // The log must hold just two entries: the typed letter assembled at 1000h (4096) and an empty
  // line at 1003h (4099). The cursor moves down a row after each, ending on row 2.
  QTest::keyClick(View.get(), Qt::Key_L);
  QTest::keyClick(View.get(), Qt::Key_Space);
  QTest::keyClick(View.get(), Qt::Key_Delete);
  QTest::mouseDClick(View->viewport(), Qt::LeftButton, {}, QPoint(40, 20));
  EXPECT_EQ(Assembled, (std::vector<std::string>{"4096:l", "4099:"}));
  EXPECT_EQ(View->CursorRow(), 2);
}

TEST_F(CodeInteriorTest, AViewWithoutWholeLinesKeepsItsCursorOnTheFirst) {
  // With no whole line, the cursor stays on row 0 and each Down scrolls by one instruction
  // instead: from 1000h past the CALL to 1003h, then to 1004h.
  Show(0);
  View->SetAddr(0x1000);
  QTest::keyClick(View.get(), Qt::Key_Down);
  QTest::keyClick(View.get(), Qt::Key_Down);
  EXPECT_EQ(View->CursorRow(), 0);
  EXPECT_EQ(View->Addr(), 0x1004u);
  EXPECT_EQ(View->CurrAddr(), 0x1004u);
  PC = 0x1004;
  // PC equals the first address, so Stopped leaves the cursor on row 0.
  View->Stopped();
  EXPECT_EQ(View->CursorRow(), 0);
}

TEST_F(CodeInteriorTest, ItsSizeRangesFromTwentyColumnsByOneLineToEightyByTwenty) {
  Show(10);
  QSize min, max;
  View->GetMinMaxInfo(min, max);
  // The width range is 60 columns, from 20 to 80; the height runs from 1 to 20 lines.
  EXPECT_EQ(max.width() - min.width(), 60 * View->GetColWidth());
  View->resize(max);
  EXPECT_EQ(View->GetNumLines(), 20);
  View->resize(min);
  EXPECT_EQ(View->GetNumLines(), 1);
}

TEST_F(CodeInteriorTest, GotoShowsTheTypedAddressAndARefusedOneChangesNothing) {
  Show(10);
  View->SetAddr(0x1000);
  QTest::keyClick(View.get(), Qt::Key_Down);
  TMessageBoxRecorder boxes;
  // The three answers serve Ctrl+G and the two menu triggers in turn; the last one, std::nullopt,
  // leaves the address as it was.
  TInputAnswers answers({"2000h", "nowhere:12", std::nullopt});
  QTest::keyClick(View.get(), Qt::Key_G, Qt::ControlModifier);
  ASSERT_EQ(answers.Shown.size(), 1u);
  EXPECT_EQ(answers.Shown[0].Caption, "Display at address");
  EXPECT_EQ(answers.Shown[0].Prompt, "New address:");
  EXPECT_EQ(answers.Shown[0].Initial, "");
  EXPECT_EQ(View->Addr(), 0x2000u);
  // The cursor goes back to row 0, although it was on row 1 before the jump.
  EXPECT_EQ(View->CursorRow(), 0);
  QAction* gotoAddr = View->Menu()->findChild<QAction*>(QStringLiteral("GotoAddr"));
  gotoAddr->trigger();
  // The answer nowhere:12 is refused with one message box and Addr stays at 2000h.
  EXPECT_EQ(boxes.Messages.size(), 1u);
  gotoAddr->trigger();
  EXPECT_EQ(View->Addr(), 0x2000u);
  EXPECT_EQ(answers.Shown.size(), 3u);
}

}  // namespace
