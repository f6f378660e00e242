// Shift+F10 opens the focused view's popup menu, as the Menu key does, at the
// view's cursor.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include <functional>

#include "CodeInterior.h"
#include "Debug.h"
#include "MainWindowFixture.h"

namespace {

class PopupMenuKeyTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Form->show();
    Connect();
    TheDebug->LoadProgram(TARVIK_SAMPLES "/demo.abs", 1, 9);
  }

  // The control of the form focused, as a click or the Tab key leaves it.
  QWidget* Focus(const char* form, const char* control) {
    auto* window = Form->findChild<QWidget*>(QLatin1String(form));
    auto* widget = window ? window->findChild<QWidget*>(QLatin1String(control)) : nullptr;
    if (!widget) return nullptr;
    widget->activateWindow();
    widget->setFocus();
    QCoreApplication::processEvents();
    return widget;
  }
  static void Press(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(control->window()->windowHandle(), key, modifiers);
  }
  static QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
};

struct TPopupCase {
  const char* Name;
  std::function<void(TfrmMain& main)> Open;
  const char* Form;
  const char* Control;
  const char* FirstItem;
};

void PrintTo(const TPopupCase& popup, std::ostream* out) { *out << popup.Name; }

class PopupMenuKey : public PopupMenuKeyTest, public ::testing::WithParamInterface<TPopupCase> {};

TEST_P(PopupMenuKey, OpensTheFocusedViewsMenuInsideIt) {
  if (GetParam().Open) GetParam().Open(*Form);
  QWidget* control = Focus(GetParam().Form, GetParam().Control);
  ASSERT_NE(control, nullptr);
  Press(control, Qt::Key_F10, Qt::ShiftModifier);
  QMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->actions().value(0)->text().toStdString(), GetParam().FirstItem);
  EXPECT_TRUE(QRect(control->mapToGlobal(QPoint(0, 0)), control->size()).contains(menu->pos()));
  menu->close();
}

INSTANTIATE_TEST_SUITE_P(
    Views, PopupMenuKey,
    ::testing::Values(
        TPopupCase{"CpuCode", nullptr, "frmCpu", "CodeArea", "Goto..."},
        TPopupCase{"MemoryWindow", [](TfrmMain& main) { main.MNU_ViewDump->trigger(); }, "frmMemory", "DumpArea",
                   "Display at..."},
        TPopupCase{"WatchWindow", [](TfrmMain& main) { main.MNU_ViewWatch->trigger(); }, "frmWatchList",
                   "WatchInterior1", "Add/Modify watch..."},
        TPopupCase{"SourceText", [](TfrmMain& main) { main.MNU_ViewSource->trigger(); }, "frmSource", "txtSource",
                   "Open source..."}),
    [](const auto& info) { return std::string(info.param.Name); });

// Not where the mouse happens to be, nor in the middle of the view.
TEST_F(PopupMenuKeyTest, OpensAtTheCursorLine) {
  QWidget* control = Focus("frmCpu", "CodeArea");
  ASSERT_NE(control, nullptr);
  for (int row = 0; row < 5; ++row) Press(control, Qt::Key_Down);
  Press(control, Qt::Key_F10, Qt::ShiftModifier);
  QMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  auto* code = static_cast<TCodeInterior*>(control);
  const int rowTop = code->viewport()->mapToGlobal(QPoint(0, 5 * code->GetLineHeight())).y();
  EXPECT_GE(menu->pos().y(), rowTop);
  EXPECT_LT(menu->pos().y(), rowTop + code->GetLineHeight());
  menu->close();
}

}  // namespace
