#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "Inputdialogs.h"
#include "MainWindowFixture.h"
#include "MessageBoxes.h"

namespace {

// Every modal window that comes up, as the window manager would be told of
// it; each is closed at once.
struct TModalSeen {
  QString Title;
  bool OnTop;
  bool OwnedByAWindow;
};

class TModalWatcher {
 public:
  TModalWatcher() {
    QObject::connect(&Timer, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->windowHandle()) return;
      Seen.push_back({modal->windowTitle(), modal->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint),
                      modal->windowHandle()->transientParent() != nullptr});
      modal->close();
    });
    Timer.start(20);
  }
  std::vector<TModalSeen> Seen;

 private:
  QTimer Timer;
};

// The dialogs themselves, not the answers tests script in their place.
class ModalAboveToolWindows : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    RealBoxes.emplace(MessageBoxHook(), nullptr);
    InstallMessageBoxes();
  }
  void TearDown() override {
    RealBoxes.reset();
    MainWindowTest::TearDown();
  }
  // The real boxes in place of the recorder, until the test ends.
  std::optional<TMessageBoxHook::TGuard> RealBoxes;
};

// A modal dialog comes up in the stay-on-top layer, owned by no one window so
// that raising a tool window cannot put it under; the tool window keeps its
// layer, its owner and its place.
TEST_F(ModalAboveToolWindows, EveryModalComesUpAboveAndTheToolWindowStaysAsItWas) {
  Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  Connect();
  Form->TLB_ViewWatch->trigger();
  auto* watches = Form->findChild<QWidget*>(QStringLiteral("frmWatchList"));
  ASSERT_TRUE(watches && QTest::qWaitForWindowExposed(watches));
  const QRect placed = watches->geometry();

  std::string address;
  TModalWatcher watcher;
  MessageBox("Syntax error", "Error", MB_OK | MB_ICONSTOP);
  InputQueryDialog("Display at address", "New address:", address, 0, 0);

  std::vector<std::string> titles;
  for (const TModalSeen& seen : watcher.Seen) {
    titles.push_back(seen.Title.toStdString());
    EXPECT_TRUE(seen.OnTop && !seen.OwnedByAWindow) << titles.back();
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"Error", "Display at address"}));
  EXPECT_TRUE(watches->isVisible() && watches->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(watches->windowHandle()->transientParent(), Form->windowHandle());
  EXPECT_EQ(watches->geometry(), placed);
}

}  // namespace
