/*
 * Checks the main window as the fixture builds it, before any connection: its waiting state, size
 * and title, and the toolbar's buttons in a fixed order with hints, checkability and sizes. It
 * also checks the menu items' texts and shortcuts and which top-level menus stay visible. Finally
 * it checks how commands switch on and off as their handlers and view factories are set or
 * cleared. Each test works on the fixture's Form. The Buttons and CheckButtons tables are used
 * only by the toolbar test.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "MainWindowFixture.h"

namespace {

// The buttons in order, with their hints, as the main window prescribes them.
const char* const Buttons[][2] = {
    {"TLB_Open", "Open program"},
    {"TLB_Reload", "Reload last program"},
    {"TLB_ToggleBreak", "Toggle break point"},
    {"TLB_ClearBreaks", "Remove all breaks"},
    {"TLB_GoToCursor", "Run to cursor position"},
    {"TLB_StepInto", "Step into call"},
    {"TLB_AsmTrace", "Assembler step into call"},
    {"TLB_StepOver", "Step over call"},
    {"TLB_Go", "Start execution"},
    {"TLB_Halt", "Halt execution"},
    {"TLB_Reset", "Reset CPU"},
    {"TLB_ViewDump", "Open new memory window"},
    {"TLB_ViewSource", "Toggle source window"},
    {"TLB_ViewCpu", "Toggle CPU window"},
    {"TLB_ViewRegs", "Toggle Registers Window"},
    {"TLB_ViewSRegs", "Toggle special regs window"},
    {"TLB_ViewSym", "Toggle Symbols Window"},
    {"TLB_ViewTrace", "Toggle TRACE Window"},
    {"TLB_ViewWatch", "Toggle WATCH window"},
    {"TLB_Refresh", "Refresh all Windows"},
    {"TLB_About", "Show program informations"},
    {"TLB_DbgProt", ""},
};

// The seven view-toggling buttons, and the communication log's.
const QStringList CheckButtons = {"TLB_ViewSource", "TLB_ViewCpu",   "TLB_ViewRegs",  "TLB_ViewSRegs",
                                  "TLB_ViewSym",    "TLB_ViewTrace", "TLB_ViewWatch", "TLB_DbgProt"};

// Before a connection the whole window is disabled and shows the text and cursor of waiting. No
// views are open yet, and the global MainForm() already returns this window's handle.
TEST_F(MainWindowTest, StartsDisabledWaitingWithAnHourGlass) {
  EXPECT_FALSE(Form->isEnabled());
  EXPECT_EQ(Form->StatusText(), QStringLiteral("WAIT...."));
  EXPECT_EQ(Form->cursor().shape(), Qt::WaitCursor);
  EXPECT_FALSE(Form->Connected());
  EXPECT_FALSE(Form->Busy());
  EXPECT_EQ(Form->ViewCount(), 0);
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("OSTREL Corvane"));
  EXPECT_EQ(Form->size(), QSize(733, 496));
  EXPECT_EQ(Form->minimumSize(), QSize(608, 490));
  EXPECT_EQ(MainForm(), Form->Handle());
}

// Separators are dropped first, so Buttons[i] is compared with the i-th button, whatever
// separators lie between buttons.
TEST_F(MainWindowTest, ToolBarHoldsTheTwentyTwoButtonsInOrder) {
  QList<QAction*> actions;
  for (QAction* action : Form->ToolBar->actions())
    if (!action->isSeparator()) actions += action;
  // The cast is needed because QList counts in the signed qsizetype while std::size yields an
  // unsigned size_t.
  ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(Buttons)));
  for (std::size_t i = 0; i < std::size(Buttons); ++i) {
    const auto [name, hint] = Buttons[i];
    SCOPED_TRACE(name);
    EXPECT_EQ(actions[static_cast<qsizetype>(i)]->objectName(), QString::fromLatin1(name));
    EXPECT_EQ(actions[static_cast<qsizetype>(i)]->toolTip(), QString::fromLatin1(hint));
    // A button must be checkable exactly when CheckButtons lists it. This includes TLB_DbgProt,
    // whose hint is empty.
    EXPECT_EQ(actions[static_cast<qsizetype>(i)]->isCheckable(), CheckButtons.contains(QString::fromLatin1(name)));
    EXPECT_FALSE(actions[static_cast<qsizetype>(i)]->isChecked());
    // Each button widget is 26 by 27 pixels around an 18 by 18 icon.
    EXPECT_EQ(Form->ToolBar->widgetForAction(actions[static_cast<qsizetype>(i)])->size(), QSize(26, 27));
  }
  EXPECT_EQ(Form->ToolBar->iconSize(), QSize(18, 18));
}

// Menu and Name are object names. In Text, & marks the mnemonic letter and && shows one literal
// ampersand. An empty Shortcut means the item has none.
struct ItemCase {
  const char* Menu;
  const char* Name;
  const char* Text;
  QKeySequence Shortcut;
};

TEST_F(MainWindowTest, MenusHoldTheirItemsWithTextsAndShortcuts) {
  const ItemCase items[] = {
      {"MNU_File", "MNU_FileOpen", "&Open...", {}},
      {"MNU_File", "MNU_FileReload", "&Reload", {}},
      {"MNU_File", "MNU_FileSymbol", "S&ymbol load...", {}},
      {"MNU_File", "MNU_UnasmToFile", "&Unasm to file...", {}},
      {"MNU_File", "MNU_FileExit", "E&xit", QKeySequence(Qt::ALT | Qt::Key_X)},
      {"MNU_View", "MNU_ViewCpu", "&Cpu", {}},
      {"MNU_View", "MNU_ViewDump", "&Dump", {}},
      {"MNU_View", "MNU_ViewRegs", "&Registers", {}},
      {"MNU_View", "MNU_ViewSRegs", "S&pecials", {}},
      {"MNU_View", "MNU_ViewWatch", "&Watch", {}},
      {"MNU_View", "MNU_ViewVars", "&Variables", {}},
      {"MNU_View", "MNU_ViewSource", "&Module...", QKeySequence(Qt::Key_F3)},
      {"MNU_View", "MNU_ViewTrace", "&Trace", {}},
      {"MNU_ViewTarget", "MNU_ViewReadFrom", "&Read from...", {}},
      {"MNU_ViewTarget", "MNU_ViewWriteTo", "&Write to...", {}},
      {"MNU_Run", "MNU_RunGo", "&Go", QKeySequence(Qt::Key_F9)},
      {"MNU_Run", "MNU_RunGoFrom", "Go &from...", QKeySequence(Qt::ALT | Qt::Key_F9)},
      {"MNU_Run", "MNU_RunResetGo", "R&eset && go", QKeySequence(Qt::CTRL | Qt::Key_F9)},
      {"MNU_Run", "MNU_RunAssemblerStep", "Assembler step", QKeySequence(Qt::CTRL | Qt::Key_F7)},
      {"MNU_Run", "MNU_RunTraceInto", "&Trace into", QKeySequence(Qt::Key_F7)},
      {"MNU_Run", "MNU_RunStepOver", "&Step over", QKeySequence(Qt::Key_F8)},
      {"MNU_Run", "MNU_RunAutoTraceInto", "Auto trace into", QKeySequence(Qt::ALT | Qt::Key_F7)},
      {"MNU_Run", "MNU_RunAutoStepOver", "Auto step over", QKeySequence(Qt::ALT | Qt::Key_F8)},
      {"MNU_Run", "MNU_RunGoToAddress", "G&oTo address...", QKeySequence(Qt::ALT | Qt::Key_F4)},
      {"MNU_Run", "MNU_RunGoToCursor", "GoTo &cursor", QKeySequence(Qt::Key_F4)},
      {"MNU_Run", "MNU_RunReset", "&Reset", QKeySequence(Qt::CTRL | Qt::Key_F2)},
      {"MNU_Breakpoints", "MNU_BreakToggle", "&Toggle break", QKeySequence(Qt::Key_F2)},
      {"MNU_Breakpoints", "MNU_BreakClearAll", "&Clear all", {}},
      {"MNU_Configure", "MNU_ConfigureTrace", "&Trace...", {}},
      {"MNU_Configure", "MNU_ConfigureCpu", "&Cpu...", {}},
      {"MNU_Configure", "MNU_ConfigureExternals", "&Externals...", {}},
      {"MNU_Configure", "MNU_ConfigureMemory", "&Memory", {}},
  };
  // MNU_ViewTarget is a submenu, yet it is found like the top-level menus because findChild
  // searches all descendants. Within a menu only its direct actions are searched, and if two share
  // a name the last one wins.
  for (const ItemCase& item : items) {
    SCOPED_TRACE(item.Name);
    auto* menu = Form->findChild<QMenu*>(QString::fromLatin1(item.Menu));
    ASSERT_NE(menu, nullptr);
    QAction* found = nullptr;
    for (QAction* action : menu->actions())
      if (action->objectName() == QLatin1String(item.Name)) found = action;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->text(), QString::fromLatin1(item.Text));
    EXPECT_EQ(found->shortcut(), item.Shortcut);
  }
}

// Only visible menu-bar entries are collected, in menu-bar order, so the comparison fixes both
// which menus show and their order; every other entry must be hidden.
TEST_F(MainWindowTest, OptionsAndWindowMenusAreHidden) {
  QStringList visible;
  for (QAction* action : Form->menuBar()->actions())
    if (action->isVisible()) visible += action->objectName();
  EXPECT_EQ(visible, QStringList({"MNU_File", "MNU_View", "MNU_Run", "MNU_Breakpoints", "MNU_Configure"}));
}

// A command whose handler is cleared disables both its toolbar button and its menu item. Commands
// whose handlers remain stay enabled.
TEST_F(MainWindowTest, CommandsOfWindowsNotBuiltStayDisabled) {
  // Without the units that carry them out.
  for (TCommand command : {TCommand::FileOpen, TCommand::RunGo, TCommand::RunReset, TCommand::About})
    Form->SetCommandHandler(command, nullptr);
  for (QAction* command : {Form->TLB_Open, Form->TLB_Go, Form->TLB_About, Form->MNU_RunReset, Form->MNU_FileOpen})
    EXPECT_FALSE(command->isEnabled()) << command->objectName().toStdString();
  for (QAction* command : {Form->TLB_ClearBreaks, Form->TLB_Refresh, Form->TLB_Halt, Form->MNU_FileExit,
                           Form->MNU_BreakClearAll, Form->TLB_ViewCpu, Form->MNU_ViewCpu})
    EXPECT_TRUE(command->isEnabled()) << command->objectName().toStdString();

  // A view's toggles follow its factory: setting one enables both the button and the menu item,
  // and clearing it with null disables them again.
  Form->SetViewFactory(TViewKind::Regs, Factory("regs"));
  EXPECT_TRUE(Form->TLB_ViewRegs->isEnabled());
  EXPECT_TRUE(Form->MNU_ViewRegs->isEnabled());
  Form->SetViewFactory(TViewKind::Regs, nullptr);
  EXPECT_FALSE(Form->TLB_ViewRegs->isEnabled());
}

// A factory alone does not enable the special-register toggles. The disable and enable messages
// run the window's enabling pass again, and it must leave them off as well.
TEST_F(MainWindowTest, SpecialRegisterCommandsStayOffWithoutSpecialRegisters) {
  Form->SetViewFactory(TViewKind::SRegs, Factory("sregs"));
  EXPECT_FALSE(Form->TLB_ViewSRegs->isEnabled());
  EXPECT_FALSE(Form->MNU_ViewSRegs->isEnabled());
  SendMessage(Form->Handle(), UM_DISABLECOMMANDS);
  SendMessage(Form->Handle(), UM_ENABLECOMMANDS);
  EXPECT_FALSE(Form->TLB_ViewSRegs->isEnabled());
}

}  // namespace
