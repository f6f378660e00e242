/*
 * Drives the main window's CPU window on the scripted target through its code view, breakpoints,
 * run commands, docking, disassembly listing to a file and saved placement. Each test starts from
 * SetUp, which shows and activates the main window and runs the idle handler 501 ms on, so the
 * connection opens the CPU window; SetUp then finds that window and its code view by name. Press
 * and Glyph act on rows of that code view and read them back. Reopen closes and reopens the
 * window, optionally on a registry value written first. Parameterized suites repeat the same steps
 * across several command inputs, placement cases and scroll bar widths.
 */
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QSplitter>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "CodeInterior.h"
#include "Debug.h"
#include "DockSite.h"
#include "FileDialogAnswers.h"
#include "FileSizeLimit.h"
#include "FlagsInterior.h"
#include "InputAnswers.h"
#include "InputQuery.h"
#include "MarkedLine.h"
#include "MainWindowFixture.h"
#include "MemoryRegistry.h"
#include "NonRegularFile.h"
#include "Protocol.h"
#include "RegsInterior.h"
#include "RunCommandTarget.h"
#include "SettingsRegistry.h"
#include "StackInterior.h"
#include "TargetPokes.h"
#include "ViewGrid.h"
#include "WideScrollBars.h"
#include "srcCpu.h"

namespace {

// Answers the address box of the run commands with one text and keeps what each box asked.
struct TAddressAnswer {
  // The hook records each box as caption|prompt|initial text, then replaces the text with the
  // answer and returns true, so the box counts as accepted; a box with empty initial text is
  // recorded as "GO FROM ADDRESS|Address :|".
  explicit TAddressAnswer(std::string answer)
      : Answering(InputQueryHook(), [this, answer](const char* caption, const char* prompt, std::string& value, int) {
          Asked.push_back(std::string(caption) + "|" + prompt + "|" + value);
          value = answer;
          return true;
        }) {}
  std::vector<std::string> Asked;
  // Declared after Asked, so Asked is built before the hook that pushes into it is installed.
  const TInputQueryHook::TGuard Answering;
};

class CpuWindowTest : public MainWindowTest {
 public:
  using MainWindowTest::Boxes;
  using MainWindowTest::Form;

  void SetUp() override {
    MainWindowTest::SetUp();
    Form->resize(900, 700);
    Form->show();
    Form->activateWindow();
    // Waiting until the window is active lets the focus checks and key clicks reach it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    // The idle handler, run 501 ms on, connects, and the connection opens the CPU window that the
    // next lines look up.
    Connect();
    Cpu = Form->findChild<TfrmCpu*>(QStringLiteral("frmCpu"));
    ASSERT_NE(Cpu, nullptr);
    Code = Cpu->CodeArea;
  }

  std::string Glyph(int row) {
    // Redraws first, so the glyph reflects changes made since the last paint.
    Code->Update();
    return Code->Canvas()->GridGlyph(row).toStdString();
  }
  void Press(int x, int row) {
    // A row is hit 5 pixels below its top: with a 16-pixel line, row 3 is clicked at y 53. An x of
    // 10 falls in the breakpoint margin and 11 already in the text, as the margin test shows.
    QTest::mouseClick(Code->viewport(), Qt::LeftButton, {}, QPoint(x, row * Code->GetLineHeight() + 5));
  }

  // Closes the CPU window, lets the main window free it, and opens it anew,
  // on the stored value given.
  void Reopen(const std::vector<int32_t>& stored = {}) {
    Cpu->close();
    QCoreApplication::processEvents();
    // Five int32 values make the 20 bytes that Placement reads back; they are written before the
    // trigger so the new window starts from them.
    if (!stored.empty()) Store.WriteBinary(RegistryKey, "Cpu", stored.data(), stored.size() * sizeof stored[0]);
    Form->TLB_ViewCpu->trigger();
    // The closed window was freed, so the pointer is looked up again.
    Cpu = Form->findChild<TfrmCpu*>(QStringLiteral("frmCpu"));
    QCoreApplication::processEvents();
  }

  TMemoryRegistry Store;
  TfrmCpu* Cpu = nullptr;
  TCodeInterior* Code = nullptr;
};

TEST_F(CpuWindowTest, OpensAtConnectionWithTheArrowOnTheProgramCounter) {
  EXPECT_EQ(Cpu->windowTitle(), QStringLiteral("Z80"));
  EXPECT_EQ(Form->MdiArea()->subWindowList(), QList<QMdiSubWindow*>{Cpu});
  EXPECT_TRUE(Form->TLB_ViewCpu->isChecked());
  EXPECT_EQ(Form->ViewCount(), 1);
  EXPECT_EQ(Cpu->focusWidget(), Code);
  // A row is the address, a colon, the byte in hex, 24 blanks and the mnemonic; byte 00 at 0000
  // reads NOP.
  EXPECT_EQ(GridRow(*Code, 0), "0000:00" + std::string(24, ' ') + "NOP");
  EXPECT_EQ(Glyph(0), "IMG_CURRPC");
  EXPECT_EQ(Glyph(1), "");
  EXPECT_EQ(Cpu->pnlBottom->height(), 115);
}

TEST_F(CpuWindowTest, MarginPressTogglesTheBreakpointUpToSixteenAndTextPressOnlyMovesTheCursor) {
  // At x 11 the press lands past the margin, so the cursor moves to row 2 but no break is set.
  Press(11, 2);
  EXPECT_EQ(Code->CursorRow(), 2);
  EXPECT_EQ(Glyph(2), "");
  Press(10, 3);
  EXPECT_EQ(Code->CursorRow(), 3);
  EXPECT_EQ(Glyph(3), "IMG_BREAK");
  TBreakEntry entry;
  // Row 3 is address 3, as each 00 byte is a one-byte NOP.
  EXPECT_NE(TheProtocol->ReadBreak(0x81, 3, entry), NO_BREAK);
  // The message toggles the break at the cursor row, so the break just set goes away.
  SendMessage(Cpu->Handle(), UM_TOGGLEBREAK);
  EXPECT_EQ(Glyph(3), "");
  Press(10, 0);
  // On the PC row a break shows the combined glyph.
  EXPECT_EQ(Glyph(0), "IMG_BRKPC");
  EXPECT_TRUE(Boxes.Messages.empty());
  // Fifteen more beside the break at 0 make sixteen, so the next margin press is refused with a
  // box and stores nothing.
  for (uint32_t i = 0; i < 15; ++i) TheProtocol->WriteBreak(1, 0x81, 0x100 + i);
  Press(10, 1);
  ASSERT_EQ(Boxes.Messages.size(), 1u);
  EXPECT_EQ(Boxes.Messages[0].Text, "Too many breaks.");
  EXPECT_EQ(Boxes.Messages[0].Caption, "ERROR");
  EXPECT_EQ(TheProtocol->ReadBreak(0x81, 1, entry), NO_BREAK);
}

TEST_F(CpuWindowTest, ATallCodeViewReadsItsCodeInPiecesATransferCarries) {
  Cpu->showMaximized();
  Form->resize(900, 1400);
  QCoreApplication::processEvents();
  // More than 63 lines need at least 4 × 65 = 260 bytes, more than the 255 that one transfer
  // carries.
  ASSERT_GT(Code->GetNumLines(), 63);
  ProtocolScript().Transfers.clear();
  Code->Refresh();
  // Four bytes per line plus one more line: with 70 lines that is 284 bytes, read as 255 from 0
  // and 29 from 255.
  const uint32_t bytes = 4 * (Code->GetNumLines() + 1);
  ASSERT_EQ(ProtocolScript().Transfers.size(), 2u);
  EXPECT_EQ(ProtocolScript().Transfers[0].Count, 255u);
  EXPECT_EQ(ProtocolScript().Transfers[1].Address, 255u);
  EXPECT_EQ(ProtocolScript().Transfers[1].Count, bytes - 255);
}

TEST_F(CpuWindowTest, TypedLetterStartsTheLineAssembler) {
  // Two FF bytes at 0 show as RST 38 until the line assembler writes NOP over the first.
  Poke(0, {0xFF, 0xFF});
  SendMessage(Form->Handle(), UM_REFRESH);
  // The first box gets "nop" and the second is cancelled.
  TInputAnswers answers({"nop", std::nullopt});
  QTest::keyClick(Code, Qt::Key_N);
  ASSERT_EQ(answers.Shown.size(), 1u);
  EXPECT_EQ(answers.Shown[0].Caption, "Assemble line");
  EXPECT_EQ(answers.Shown[0].Prompt, "Source line:");
  // The typed letter becomes the box's initial text.
  EXPECT_EQ(answers.Shown[0].Initial, "n");
  EXPECT_EQ(GridRow(*Code, 0), "0000:00" + std::string(24, ' ') + "NOP");
  // Assembling a line moves the cursor to the next row.
  EXPECT_EQ(Code->CursorRow(), 1);
  // Cancelled, nothing is written and the cursor stays.
  QTest::keyClick(Code, Qt::Key_L);
  EXPECT_EQ(GridRow(*Code, 1), "0001:FF" + std::string(24, ' ') + "RST     38");
  EXPECT_EQ(Code->CursorRow(), 1);
}

TEST_F(CpuWindowTest, OnlyTheWatchWindowDocksAndTheWindowKeepsItsSize) {
  // Named like the symbol list window, the stranger is refused anywhere on the site.
  auto* stranger = new FakeView(&Log, "x", Form.get());
  stranger->setObjectName(QStringLiteral("frmSymList"));
  Form->SetViewFactory(TViewKind::Watch, Factory("w"));
  Form->TLB_ViewWatch->trigger();
  ASSERT_EQ(Views.size(), 1u);
  QPointer<FakeView> watch = Views[0];
  watch->setObjectName(QStringLiteral("frmWatchList"));
  Cpu->resize(600, 600);
  TDockSite* site = Cpu->DockSite;
  const QPoint inside = site->Panel()->mapToGlobal(QPoint(5, 5));
  // 70 pixels above the panel lies within the docking band; 90 above, tried next, does not.
  const QPoint above = site->Panel()->mapToGlobal(QPoint(5, -70));
  EXPECT_FALSE(TDockSite::DockAt(stranger, inside));
  EXPECT_FALSE(TDockSite::DockAt(watch, site->Panel()->mapToGlobal(QPoint(5, -90))));
  const QSize size = Cpu->size();

  ASSERT_TRUE(TDockSite::DockAt(watch, above));
  QCoreApplication::processEvents();
  EXPECT_EQ(site->DockedControl(), watch);
  // A docked window starts 80 pixels high, with the splitter directly above the panel.
  EXPECT_EQ(watch->height(), 80);
  EXPECT_TRUE(site->Splitter()->isVisible());
  EXPECT_EQ(site->Splitter()->geometry().bottom() + 1, site->Panel()->y());
  EXPECT_EQ(Cpu->size(), size);
  site->SplitterResize(150);
  QCoreApplication::processEvents();
  EXPECT_EQ(watch->height(), 150);
  site->SplitterResize(300);
  QCoreApplication::processEvents();
  // A 300-pixel drag is capped at 200 tall, and the CPU window's size is unchanged throughout.
  EXPECT_EQ(watch->height(), 200);
  EXPECT_EQ(Cpu->size(), size);

  Log.clear();
  SendMessage(Form->Handle(), UM_REFRESH);
  // While the watch window is docked, the one refresh sent is logged for it twice.
  EXPECT_EQ(Log, (std::vector<std::string>{Entry("w", UM_REFRESH, 0), Entry("w", UM_REFRESH, 0)}));

  site->UnDock();
  QCoreApplication::processEvents();
  EXPECT_FALSE(site->Splitter()->isVisible());
  EXPECT_EQ(Cpu->size(), size);
  // Undocked, it becomes a top-level window again.
  EXPECT_TRUE(watch->isWindow());

  // Closing the CPU window closes the docked window as its own close would.
  ASSERT_TRUE(TDockSite::DockAt(watch, inside));
  Cpu->close();
  QCoreApplication::processEvents();
  EXPECT_TRUE(watch.isNull());
  EXPECT_FALSE(Form->TLB_ViewCpu->isChecked());
  EXPECT_FALSE(Form->TLB_ViewWatch->isChecked());
  EXPECT_EQ(Form->ViewCount(), 0);
}

// How a command is given: its menu item, its tool button or its key.
struct TRunCase {
  const char* Name;
  // Gives the command to the test's window; some cases first script memory, the PC or the answers.
  std::function<void(CpuWindowTest&)> Give;
  // The run calls expected on the scripted target, in order; empty when nothing runs.
  std::vector<std::string> Calls;
  int CursorRow;  // where the code view's cursor ends
  const char* Glyph;  // on that row
};

class RunCommands : public CpuWindowTest, public ::testing::WithParamInterface<TRunCase> {};

// Code at 1000h: CALL 2000h, NOP, NOP; the PC on the call, the cursor on the
// second NOP.
TEST_P(RunCommands, ReachTheTargetByMenuButtonAndKey) {
  const TRunCase& c = GetParam();
  // CALL 2000h fills 1000h to 1002h, so rows 0, 1 and 2 show 1000h, 1003h and 1004h.
  Poke(0x1000, {0xCD, 0x00, 0x20, 0x00, 0x00});
  SetPC(0x1000);
  // The stop message makes the view follow the PC to row 0.
  SendMessage(Form->Handle(), UM_STOPPED);
  // x 20 is past the margin, so this only puts the cursor on row 2, at 1004h.
  Press(20, 2);
  c.Give(*this);
  EXPECT_EQ(ProtocolScript().RunCalls, c.Calls);
  EXPECT_EQ(Code->CursorRow(), c.CursorRow);
  EXPECT_EQ(Glyph(c.CursorRow), c.Glyph);
}

void Key(CpuWindowTest& test, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  // Sent to the code view so its own key handling applies.
  QTest::keyClick(test.Code, key, modifiers);
}

INSTANTIATE_TEST_SUITE_P(
    Cpu, RunCommands,
    ::testing::Values(
        TRunCase{"StepOverKeyRunsPastTheCall", [](CpuWindowTest& t) { Key(t, Qt::Key_F8); }, {"GoTo 1003"}, 1,
                 "IMG_CURRPC"},
        TRunCase{"StepOverACallAtTheTopOfMemory",
                 [](CpuWindowTest& t) {
                   // The call ends at FFFE + 3 = 10001h, which wraps to 0001h, so step over runs
                   // to 1.
                   Poke(0xFFFE, {0xCD, 0x00, 0x20});
                   SetPC(0xFFFE);
                   Key(t, Qt::Key_F8);
                 },
                 {"GoTo 1"}, 0, "IMG_CURRPC"},
        TRunCase{"TraceIntoButton", [](CpuWindowTest& t) { t.Form->TLB_StepInto->trigger(); }, {"Step"}, 0,
                 "IMG_CURRPC"},
        TRunCase{"GoToCursorKey", [](CpuWindowTest& t) { Key(t, Qt::Key_F4); }, {"GoTo 1004"}, 2, "IMG_CURRPC"},
        TRunCase{"GoMenu", [](CpuWindowTest& t) { t.Form->MNU_RunGo->trigger(); }, {"Go"}, 0, "IMG_CURRPC"},
        TRunCase{"ToggleBreakButton", [](CpuWindowTest& t) { t.Form->TLB_ToggleBreak->trigger(); }, {}, 2,
                 "IMG_BREAK"},
        TRunCase{"AssemblerStepKey", [](CpuWindowTest& t) { Key(t, Qt::Key_F7, Qt::ControlModifier); }, {"Step"}, 0,
                 "IMG_CURRPC"},
        TRunCase{"ResetKey",
                 [](CpuWindowTest& t) {
                   // After the reset the scripted target stops at 1003h, which is row 1.
                   ProtocolScript().Stops = {0x1003};
                   Key(t, Qt::Key_F2, Qt::ControlModifier);
                 },
                 {"Reset"}, 1, "IMG_CURRPC"},
        TRunCase{"ResetAndGoKey",
                 [](CpuWindowTest& t) {
                   // The reset stops at 0 and the following Go at 1004h, row 2.
                   ProtocolScript().Stops = {0, 0x1004};
                   Key(t, Qt::Key_F9, Qt::ControlModifier);
                 },
                 {"Reset", "Go"}, 2, "IMG_CURRPC"},
        TRunCase{"GoFromAsksForTheAddress",
                 [](CpuWindowTest& t) {
                   // 100H is read as hex, and the view then starts at 0100h.
                   TAddressAnswer answer("100H");
                   Key(t, Qt::Key_F9, Qt::AltModifier);
                   EXPECT_EQ(answer.Asked, (std::vector<std::string>{"GO FROM ADDRESS|Address :|"}));
                   EXPECT_EQ(GridRow(*t.Code, 0).substr(0, 5), "0100:");
                 },
                 {"Go"}, 0, "IMG_CURRPC"},
        TRunCase{"GoToAddressAsksForTheAddress",
                 [](CpuWindowTest& t) {
                   TAddressAnswer answer("2000h");
                   t.Form->MNU_RunGoToAddress->trigger();
                   EXPECT_EQ(answer.Asked, (std::vector<std::string>{"GOTO ADDRESS|Address :|"}));
                 },
                 {"GoTo 2000"}, 0, "IMG_CURRPC"},
        TRunCase{"AnEmptyAddressRunsNothing",
                 [](CpuWindowTest& t) {
                   // An empty answer runs nothing; the cursor stays on row 2, which has no PC
                   // glyph.
                   TAddressAnswer answer("");
                   t.Form->MNU_RunGoToAddress->trigger();
                 },
                 {}, 2, ""},
        TRunCase{"AnAddressThatIsNoNumberRunsNothing",
                 [](CpuWindowTest& t) {
                   TAddressAnswer answer("nosuch");
                   // An answer that is no number gives one message box and no run.
                   t.Form->MNU_RunGoFrom->trigger();
                   EXPECT_EQ(t.Boxes.Messages.size(), 1u);
                 },
                 {}, 2, ""}),
    [](const ::testing::TestParamInfo<TRunCase>& info) { return std::string(info.param.Name); });

TEST_F(CpuWindowTest, SourceModeShowsTheModuleAndLineAboveTheirInstruction) {
  TheDebug->LoadProgram(TARVIK_SAMPLES "/demo.abs", 1, 9);
  SetPC(0x23D);
  SendMessage(Form->Handle(), UM_STOPPED);
  // The toggle is found in the code view's menu by its object name.
  Code->Menu()->findChild<QAction*>(QStringLiteral("ToggleSource"))->trigger();
  EXPECT_EQ(GridRow(*Code, 0), "#demo#27");
  EXPECT_EQ(GridRow(*Code, 1).substr(0, 5), "023D:");
  EXPECT_EQ(Glyph(0), "IMG_CURRPC");
  EXPECT_EQ(Glyph(1), "IMG_CURRPC");
}

// A source window stand-in: takes the commands whenever the CPU window does not.
class SourceStandIn : public TRunCommandTarget {
 public:
  bool TakesRunCommands() const override { return true; }
  void TraceInto() override { Calls.push_back("TraceInto"); }
  void StepOver() override { Calls.push_back("StepOver"); }
  void ToggleBreak() override { Calls.push_back("ToggleBreak"); }
  void GoToCursor() override { Calls.push_back("GoToCursor"); }
  void Go() override { Calls.push_back("Go"); }
  // Each command's name, in the order received.
  std::vector<std::string> Calls;
};

TEST_F(CpuWindowTest, CommandsGoToTheSourceWindowWhileTheCpuWindowIsNotActive) {
  SourceStandIn source;
  // With the CPU window active, the step reaches the scripted target.
  Form->TLB_StepInto->trigger();
  EXPECT_EQ(ProtocolScript().RunCalls, (std::vector<std::string>{"Step"}));
  QWidget other;  // a window of its own, as the source window is
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_FALSE(Cpu->TakesRunCommands());
  Form->TLB_StepInto->trigger();
  Form->MNU_RunStepOver->trigger();
  Form->TLB_ToggleBreak->trigger();
  Form->MNU_RunGoToCursor->trigger();
  Form->TLB_Go->trigger();
  EXPECT_EQ(source.Calls, (std::vector<std::string>{"TraceInto", "StepOver", "ToggleBreak", "GoToCursor", "Go"}));
  // F7 typed in that window reaches the commands too.
  QTest::keyClick(&other, Qt::Key_F7);
  EXPECT_EQ(source.Calls.size(), 6u);
  EXPECT_EQ(ProtocolScript().RunCalls.size(), 1u);
  // Closing it, as a dialog closes on a display without a window manager,
  // leaves no window focused: the tool bar means the CPU window again.
  other.hide();
  // With no window active, the step goes to the target again, making two run calls.
  QApplication::setActiveWindow(nullptr);
  Form->TLB_StepInto->trigger();
  EXPECT_EQ(ProtocolScript().RunCalls.size(), 2u);
}

TEST_F(CpuWindowTest, AutoTraceStepsUntilHAndHReachesNoWindow) {
  TInputAnswers answers;
  // H is typed into the code view 60 ms on, from a timer that fires while the auto-trace trigger
  // below is still running.
  QTimer::singleShot(60, Form.get(), [this] { QTest::keyClick(Code, Qt::Key_H); });
  Form->MNU_RunAutoTraceInto->trigger();
  // The trigger returns only once auto-trace has stopped, and every run call it made is a step.
  EXPECT_FALSE(Form->Busy());
  EXPECT_FALSE(ProtocolScript().RunCalls.empty());
  EXPECT_EQ(std::count(ProtocolScript().RunCalls.begin(), ProtocolScript().RunCalls.end(), "Step"),
            static_cast<long>(ProtocolScript().RunCalls.size()));
  // No input box appears: H ends the trace instead of starting the line assembler, as a typed
  // letter does otherwise.
  EXPECT_TRUE(answers.Shown.empty());
  EXPECT_TRUE(Form->MNU_Run->isEnabled());
}

TEST_F(CpuWindowTest, ListingOntoAPipeNobodyReadsIsAFileItCannotMake) {
  QTemporaryDir dir;
  // A pipe that nobody reads takes the place of the chosen file.
  TNonRegularFile pipe("pipe", dir.filePath(QStringLiteral("prog.asm")).toStdString());
  TInputAnswers answers({"0,2"});
  TFileDialogAnswers files({{QString::fromStdString(pipe.Path)}});
  Form->MNU_UnasmToFile->trigger();
  // The listing must not block waiting for a reader, and it reports the file as not made.
  EXPECT_FALSE(pipe.Waited());
  ASSERT_EQ(Boxes.Messages.size(), 1u);
  EXPECT_EQ(Boxes.Messages[0].Text, "Unable to create file!");
}

TEST_F(CpuWindowTest, ListingWritesTheLinesByteForByteOrReportsAFileItCannotMake) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("prog.asm"));
  Poke(0, {0x00, 0x00, 0x00});
  TInputAnswers answers({"0,2", "0,2"});
  // The first name lies in a folder that does not exist, so the first run fails and the second
  // writes the file.
  TFileDialogAnswers files({{dir.filePath(QStringLiteral("missing/prog.asm"))}, {path}});
  Form->MNU_UnasmToFile->trigger();
  ASSERT_EQ(Boxes.Messages.size(), 1u);
  EXPECT_EQ(Boxes.Messages[0].Text, "Unable to create file!");
  EXPECT_EQ(Boxes.Messages[0].Caption, "ERROR");
  Form->MNU_UnasmToFile->trigger();
  ASSERT_EQ(answers.Shown.size(), 2u);
  EXPECT_EQ(answers.Shown[0].Caption, "Unassemble to file");
  EXPECT_EQ(answers.Shown[0].Prompt, "Start, End addresses:");
  ASSERT_EQ(files.Requests.size(), 2u);
  EXPECT_TRUE(files.Requests[0].Save);
  EXPECT_EQ(files.Requests[0].Title, QStringLiteral("Unassemble to file"));
  EXPECT_EQ(files.Requests[0].DefaultExt, QStringLiteral("asm"));
  EXPECT_EQ(QtNameFilters(files.Requests[0].Filter).size(), 3);
  const std::string nop = std::string(24, ' ') + "NOP\n";
  // The range 0,2 is inclusive: three lines, each 7 + 24 + 3 characters and a newline.
  EXPECT_EQ(Contents(path), "0000:00" + nop + "0001:00" + nop + "0002:00" + nop);
  EXPECT_FALSE(Form->Busy());
  EXPECT_EQ(Boxes.Messages.size(), 1u);
}

TEST_F(CpuWindowTest, HStopsTheListingAndKeepsWhatWasWritten) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("long.asm"));
  // The end address lies far past what the listing reaches before H.
  TInputAnswers answers({"0,0FFFFFFFFh"});
  TFileDialogAnswers files({{path}});
  // H goes down while the third window of code is read, for the line at
  // 0F8h; the listing looks at it after that line, its deadline passed.
  int reads = 0;
  const TTransferHook::TGuard recorder(TransferHook(), [this, &reads](const TMemoryTransfer& transfer) {
    // Only the third memory read counts; the clock jumps 501 ms so that the listing's next look
    // for a key is due.
    if (transfer.Kind != TTransferKind::Read || ++reads != 3) return;
    AdvanceTestClock(501);
    QTest::keyPress(Code, Qt::Key_H);
  });
  Form->MNU_UnasmToFile->trigger();
  EXPECT_FALSE(Form->Busy());
  const std::string text = Contents(path);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 0xF9);
  // A line is 7 + 24 + 4 = 35 characters with its NOP and newline, so the last 35 are the line for
  // F8h.
  EXPECT_EQ(text.substr(text.size() - 35), "00F8:00" + std::string(24, ' ') + "NOP\n");
  EXPECT_EQ(answers.Shown.size(), 1u);
  EXPECT_TRUE(Boxes.Messages.empty());
}

// Lines the disk cannot take are reported once the busy state has ended,
// whether a line's write fails or only the final flush; what fitted stays.
TEST_F(CpuWindowTest, ListingReportsLinesTheDiskCannotTake) {
  QTemporaryDir dir;
  const QString cut = dir.filePath(QStringLiteral("cut.asm"));
  const std::pair<const char*, QString> cases[] = {
      {"0,2", QStringLiteral("/dev/full")},       // three lines wait in the buffer until fclose
      {"0,0FFFFh", QStringLiteral("/dev/full")},  // the buffer fills and a line's write fails
      {"0,2", cut},                               // the file stops growing inside the second line
  };
  Poke(0, {0x00, 0x00, 0x00});
  for (const auto& [range, file] : cases) {
    SCOPED_TRACE(range + file.toStdString());
    Boxes.Messages.clear();
    TInputAnswers answers({range});
    TFileDialogAnswers files({{file}});
    TBusyAtBoxes busy(*Form);
    {
      // Files are capped at 50 bytes within this block only, so the cap has ended before the
      // checks.
      TFileSizeLimit limit(50);
      Form->MNU_UnasmToFile->trigger();
    }
    ASSERT_EQ(Boxes.Messages.size(), 1u);
    EXPECT_EQ(Boxes.Messages[0].Text, "Cannot write file!");
    EXPECT_EQ(Boxes.Messages[0].Caption, "ERROR");
    EXPECT_EQ(Boxes.Messages[0].Flags & MB_ICONSTOP, MB_ICONSTOP);
    // The single box came after the busy state had ended.
    EXPECT_EQ(busy.Busy, std::vector<bool>{false});
  }
  EXPECT_EQ(Contents(cut), "0000:00" + std::string(24, ' ') + "NOP\n0001:00" + std::string(8, ' '));
}

struct TPlacementCase {
  const char* Name;
  // Whether a value is stored before the window opens.
  bool Earlier;
  bool Maximised;
  // The five numbers expected after the close, or empty when no value, or one of the wrong size,
  // is stored.
  std::vector<int32_t> Written;
};

class CpuPlacement : public CpuWindowTest, public ::testing::WithParamInterface<TPlacementCase> {};

std::vector<int32_t> Placement(const TMemoryRegistry& store) {
  auto value = store.Values.find(TMemoryRegistry::Path(RegistryKey, "Cpu"));
  // Only a 20-byte value, five int32 numbers, is read back.
  if (value == store.Values.end() || value->second.size() != 20) return {};
  std::vector<int32_t> numbers(5);
  std::memcpy(numbers.data(), value->second.data(), 20);
  return numbers;
}

TEST_P(CpuPlacement, KeepsTheNormalGeometry) {
  const TPlacementCase& c = GetParam();
  Cpu->close();
  QCoreApplication::processEvents();
  Store.Values.clear();
  if (c.Earlier) {
    const int32_t earlier[5] = {7, 8, 520, 340, 0};
    Store.WriteBinary(RegistryKey, "CPU", earlier, sizeof earlier);
  }
  Form->TLB_ViewCpu->trigger();
  Cpu = Form->findChild<TfrmCpu*>(QStringLiteral("frmCpu"));
  ASSERT_NE(Cpu, nullptr);
  Cpu->setGeometry(20, 30, 600, 400);
  if (c.Maximised) Cpu->showMaximized();
  Cpu->close();
  QCoreApplication::processEvents();
  // A normal close stores the last geometry with a final 0. A maximised close keeps the earlier
  // normal geometry, or without one the geometry set before maximising, with a final 1.
  EXPECT_EQ(Placement(Store), c.Written);
}

INSTANTIATE_TEST_SUITE_P(
    Closing, CpuPlacement,
    ::testing::Values(TPlacementCase{"Normal", true, false, {20, 30, 600, 400, 0}},
                      TPlacementCase{"MaximisedKeepsTheEarlierValue", true, true, {7, 8, 520, 340, 1}},
                      TPlacementCase{"MaximisedWithoutEarlierValue", false, true, {20, 30, 600, 400, 1}}),
    [](const ::testing::TestParamInfo<TPlacementCase>& info) { return std::string(info.param.Name); });

// Stored maximised, it fills the area, also after the main window grew, and
// the stored geometry is what its restore gives and what its close keeps.
TEST_F(CpuWindowTest, StoredMaximisedFillsTheAreaAndRestoresTheStoredGeometry) {
  QMdiArea* area = Form->MdiArea();
  // The final 1 opens the window maximised over the area's viewport.
  Reopen({30, 20, 601, 420, 1});
  EXPECT_EQ(Cpu->geometry(), area->viewport()->rect());
  Form->resize(1100, 800);
  QCoreApplication::processEvents();
  EXPECT_EQ(Cpu->geometry(), area->viewport()->rect());
  // Reopening without a value must leave the stored one as it was.
  Reopen();
  EXPECT_EQ(Placement(Store), (std::vector<int32_t>{30, 20, 601, 420, 1}));
  Cpu->showNormal();
  // Restoring gives back the stored normal geometry.
  EXPECT_EQ(Cpu->geometry(), QRect(30, 20, 601, 420));
}

// Made large in a large main window, it comes back at its place; in a
// smaller one it is no larger than the area, with its corner at the area's.
// Made larger than the area by hand, the area scrolls to the rest.
TEST_F(CpuWindowTest, ReopensWithinReachOfASmallerMainWindow) {
  QMdiArea* area = Form->MdiArea();
  Form->resize(1400, 1000);
  QCoreApplication::processEvents();
  Cpu->setGeometry(50, 40, 1200, 800);
  Reopen();
  // In an area this large the stored geometry fits and comes back unchanged.
  EXPECT_EQ(Cpu->geometry(), QRect(50, 40, 1200, 800));
  EXPECT_FALSE(area->horizontalScrollBar()->isVisible());

  Form->resize(733, 496);
  Reopen();
  // In a 733 by 496 main window it is cut to the viewport and placed at its corner.
  EXPECT_EQ(Cpu->geometry(), area->viewport()->rect());
  EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
  Cpu->resize(1200, 800);
  QCoreApplication::processEvents();
  QScrollBar* across = area->horizontalScrollBar();
  ASSERT_TRUE(across->isVisible());
  ASSERT_TRUE(area->verticalScrollBar()->isVisible());
  across->setValue(across->maximum());
  // Scrolled fully right, its right edge meets the viewport's last pixel column.
  EXPECT_EQ(Cpu->geometry().right(), area->viewport()->width() - 1);
}

// The panes the window gives a width in pixels, drawn beside Windows'
// 17-pixel scroll bar, under styles whose bars are wider, as Fusion's are at
// a larger font DPI: each still shows its widest line whole.
class CpuPaneWidths : public CpuWindowTest, public ::testing::WithParamInterface<int> {
 protected:
  // A member, so it is built before SetUp makes the window, and the panes take the wider bars.
  TWideScrollBars Bars{GetParam()};  // before the window is made
};

TEST_P(CpuPaneWidths, ShowTheirWidestLineWhole) {
  // Where a line starts, before the margin's columns.
  const std::pair<TScroller*, int> panes[] = {
      {Cpu->RegsArea, LineTextX}, {Cpu->FlagsArea, LineTextX}, {Cpu->StackArea, 0}};
  for (auto [pane, textX] : panes) {
    SCOPED_TRACE(pane->objectName().toStdString());
    pane->Update();
    QPoint end(0, 0);
    for (int row = 0; row < pane->Canvas()->GridRows(); ++row)
      end.rx() = std::max(end.x(), static_cast<int>(pane->Canvas()->GridLine(row).trimmed().size()));
    ASSERT_GT(end.x(), 0);
    // Converts that character column to pixels, so the pane must be at least its text start plus
    // that many pixels wide.
    pane->MapCharsToPixels(end);
    EXPECT_GE(pane->viewport()->width(), textX + end.x());
  }
}

// One bar 17 pixels wide and three wider ones.
INSTANTIATE_TEST_SUITE_P(ScrollBarExtents, CpuPaneWidths, ::testing::Values(17, 21, 28, 40));

}  // namespace
