// Shift+F10 opens the focused view's popup menu, as the Menu key does, inside
// the view; a view with a cursor opens it at the cursor's line.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include <functional>

#include "Debug.h"
#include "MainWindowFixture.h"

namespace {

// One view's case. Open brings the view up through its menu action and is null for the CPU window,
// which is already there. Form and Control are the object names of the window and of the widget
// that gets focus. FirstItem is the text the popup's first action must show.
struct TPopupCase {
  const char* Name;
  std::function<void(TfrmMain& main)> Open;
  const char* Form;
  const char* Control;
  const char* FirstItem;
  int CursorRow;  // moved there with Down first; -1 where only the view is checked
};

// Gives googletest the case's Name for its messages, instead of a dump of the struct's bytes.
void PrintTo(const TPopupCase& popup, std::ostream* out) { *out << popup.Name; }

class PopupMenuKey : public MainWindowTest, public ::testing::WithParamInterface<TPopupCase> {};

TEST_P(PopupMenuKey, OpensTheFocusedViewsMenuInsideIt) {
  const TPopupCase& c = GetParam();
  Form->show();
  Connect();
  TheDebug->LoadProgram(TARVIK_SAMPLES "/demo.abs", 1, 9);
  if (c.Open) c.Open(*Form);
  // Focused, as a click or the Tab key leaves it.
  auto* window = Form->findChild<QWidget*>(QLatin1String(c.Form));
  QWidget* control = window ? window->findChild<QWidget*>(QLatin1String(c.Control)) : nullptr;
  ASSERT_NE(control, nullptr);
  control->activateWindow();
  control->setFocus();
  QCoreApplication::processEvents();
  // Keys go to the top-level window's handle, not to the control itself, so they reach the control
  // only through its focus, as a real keystroke does.
  const auto press = [control](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(control->window()->windowHandle(), key, modifiers);
  };
  // For CpuCode this presses Down five times; a CursorRow of -1 skips the loop.
  for (int row = 0; row < c.CursorRow; ++row) press(Qt::Key_Down);
  press(Qt::Key_F10, Qt::ShiftModifier);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->actions().value(0)->text().toStdString(), c.FirstItem);
  // Only the menu's top-left corner is checked: it must fall inside the control's rectangle in
  // global coordinates.
  EXPECT_TRUE(QRect(control->mapToGlobal(QPoint(0, 0)), control->size()).contains(menu->pos()));
  if (auto* view = dynamic_cast<TScroller*>(control); view && c.CursorRow >= 0) {
    // The cursor row's top in global coordinates is its row number times the line height below the
    // viewport's top. With row 5 and a 14-pixel line that is 70 pixels down, so the menu's y must
    // lie in [70, 84) relative to the viewport.
    const int rowTop = view->viewport()->mapToGlobal(QPoint(0, c.CursorRow * view->GetLineHeight())).y();
    EXPECT_GE(menu->pos().y(), rowTop);
    EXPECT_LT(menu->pos().y(), rowTop + view->GetLineHeight());
  }
  menu->close();
}

// The last argument names each instance after its case, so a failure reads as, for example,
// Views/PopupMenuKey.OpensTheFocusedViewsMenuInsideIt/CpuCode.
INSTANTIATE_TEST_SUITE_P(
    Views, PopupMenuKey,
    ::testing::Values(
        TPopupCase{"CpuCode", nullptr, "frmCpu", "CodeArea", "Goto...", 5},
        TPopupCase{"MemoryWindow", [](TfrmMain& main) { main.MNU_ViewDump->trigger(); }, "frmMemory", "DumpArea",
                   "Display at...", -1},
        TPopupCase{"WatchWindow", [](TfrmMain& main) { main.MNU_ViewWatch->trigger(); }, "frmWatchList",
                   "WatchInterior1", "Add/Modify watch...", -1},
        TPopupCase{"SourceText", [](TfrmMain& main) { main.MNU_ViewSource->trigger(); }, "frmSource", "txtSource",
                   "Open source...", -1}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
