#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QTabBar>

#include "MainWindowFixture.h"

namespace {

class WindowMinimum : public MainWindowTest {
 protected:
  void Prepare() override { ProtocolScript().Trace = {0}; }
};

// Made as small as it goes, a window still shows each of its captions and
// buttons whole, inside it, however much larger than on Windows the style
// and the font DPI draw its controls.
TEST_F(WindowMinimum, LeavesEveryCaptionWhole) {
  Form->show();
  Connect();
  for (auto [command, name] : {std::pair{Form->TLB_ViewTrace, "frmTrace"}, {Form->TLB_ViewSym, "frmSymList"},
                               {Form->TLB_ViewWatch, "frmWatchList"}}) {
    command->trigger();
    auto* window = Form->findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(window, nullptr);
    window->resize(1, 1);
    QCoreApplication::processEvents();
    for (QWidget* control : window->findChildren<QWidget*>()) {
      // A tab bar sizes its own scroll arrows.
      const bool caption = qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control);
      if (!control->isVisible() || !caption || qobject_cast<QTabBar*>(control->parentWidget())) continue;
      SCOPED_TRACE(std::string(name) + " " + control->metaObject()->className());
      EXPECT_GE(control->width(), control->minimumSizeHint().width());
      EXPECT_TRUE(window->rect().contains(QRect(control->mapTo(window, QPoint()), control->size())));
    }
  }
}

}  // namespace
