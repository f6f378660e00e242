#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QTabBar>

#include "MainWindowFixture.h"

namespace {

struct TWindowCase {
  const char* Name;
  QAction* TfrmMain::*Command;
  const char* Form;
};

class WindowMinimum : public MainWindowTest, public ::testing::WithParamInterface<TWindowCase> {
 protected:
  void Prepare() override { ProtocolScript().Trace = {0}; }
};

// Made as small as it goes, a window still shows each of its captions and
// buttons whole, inside it, however much larger than on Windows the style
// draws its controls.
TEST_P(WindowMinimum, ShowsItsCaptionsWhole) {
  const TWindowCase& c = GetParam();
  Form->show();
  Connect();
  (Form.get()->*c.Command)->trigger();
  auto* window = Form->findChild<QWidget*>(QString::fromLatin1(c.Form));
  ASSERT_NE(window, nullptr);
  window->resize(1, 1);
  QCoreApplication::processEvents();
  for (QWidget* control : window->findChildren<QWidget*>()) {
    // A tab bar sizes its own scroll arrows.
    const bool caption = qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control);
    if (!control->isVisible() || !caption || qobject_cast<QTabBar*>(control->parentWidget())) continue;
    SCOPED_TRACE(control->objectName().toStdString() + " " + control->metaObject()->className());
    EXPECT_GE(control->width(), control->minimumSizeHint().width());
    EXPECT_TRUE(window->rect().contains(QRect(control->mapTo(window, QPoint()), control->size())));
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowMinimum,
                         ::testing::Values(TWindowCase{"Trace", &TfrmMain::TLB_ViewTrace, "frmTrace"},
                                           TWindowCase{"Symbols", &TfrmMain::TLB_ViewSym, "frmSymList"},
                                           TWindowCase{"Watches", &TfrmMain::TLB_ViewWatch, "frmWatchList"}),
                         [](const ::testing::TestParamInfo<TWindowCase>& info) { return std::string(info.param.Name); });

}  // namespace
