// Where the keys go under a real window manager, as a user meets it: which
// window is active and which control has the focus after a command opened a
// window or a modal window closed. Headless, every window shown is made
// active at once, so only a window manager shows these. scripts/test runs them
// on X11 under openbox; on any other platform, or without a window manager,
// they skip.
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <deque>
#include <functional>

#include "Debug.h"
#include "DockSite.h"
#include "FocusCheck.h"
#include "InputQuery.h"
#include "Inputdialogs.h"
#include "MainWindowFixture.h"
#include "MessageBoxes.h"
#include "WatchDrag.h"
#include "srcCpu.h"
#include "srcWatchList.h"

namespace {

bool Eventually(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }

// A key as the user presses it: to the window that has the keyboard.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWindow* focus = QGuiApplication::focusWindow();
  ASSERT_NE(focus, nullptr);
  QTest::keyClick(focus, key, modifiers);
}

// Whether the control named control inside the form named form has the keys,
// its window being the active one.
bool Focused(const char* form, const char* control) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus || focus->objectName() != QLatin1String(control) || !focus->isActiveWindow()) return false;
  for (QWidget* widget = focus; widget; widget = widget->parentWidget())
    if (widget->objectName() == QLatin1String(form)) return true;
  return false;
}

// Answers each modal window in turn once the window manager has made it the
// active one: types the text, then presses the key.
class TModalAnswers {
 public:
  struct TAnswer {
    QString Text;
    Qt::Key Key;
  };
  explicit TModalAnswers(std::vector<TAnswer> answers) : Answers(answers.begin(), answers.end()) {
    QObject::connect(&Timer, &QTimer::timeout, [this] { AnswerActiveModal(); });
    Timer.start(20);
  }
  std::vector<std::string> Titles;  // of the windows answered

 private:
  void AnswerActiveModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == Answered || !modal->isActiveWindow() || Answers.empty()) return;
    Answered = modal;
    Titles.push_back(modal->windowTitle().toStdString());
    const TAnswer answer = Answers.front();
    Answers.pop_front();
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : modal;
    QTest::keyClicks(focus, answer.Text);
    QTest::keyClick(focus, answer.Key);
  }
  std::deque<TAnswer> Answers;
  QPointer<QWidget> Answered;
  QTimer Timer;
};

using TCommand = std::function<void(TfrmMain& main)>;

const TCommand OpenSource = [](TfrmMain&) {
  Press(Qt::Key_F3);
  ASSERT_TRUE(Eventually([] { return Focused("frmSource", "txtSource"); }));
};
const TCommand OpenWatches = [](TfrmMain& main) {
  main.MNU_ViewWatch->trigger();
  ASSERT_TRUE(Eventually([] { return Focused("frmWatchList", "WatchInterior1"); }));
};

// After a command, and after the modal windows it raised (answered in turn,
// their titles as listed), the window it opened or the one active before is
// active with its control focused.
struct TFocusCase {
  const char* Name;
  TCommand Prepare;
  TCommand Command;
  std::vector<TModalAnswers::TAnswer> Answers;
  std::vector<std::string> Titles;
  const char* Form;
  const char* Control;
};

void PrintTo(const TFocusCase& c, std::ostream* out) { *out << c.Name; }

class KeysGo : public MainWindowTest, public ::testing::WithParamInterface<TFocusCase> {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs X11 and a window manager";
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    // A window manager frames the windows it maps.
    if (!Eventually([this] { return Form->frameGeometry() != Form->geometry(); }))
      GTEST_SKIP() << "no window manager";
    Connect();
    TheDebug->LoadProgram(TARVIK_SAMPLES "/demo.abs", 1, 9);
    Form->activateWindow();
    ASSERT_TRUE(Eventually([] { return Focused("frmCpu", "CodeArea"); }));
    // The real boxes and input dialog, answered by TModalAnswers.
    RealBoxes.emplace(MessageBoxHook(), nullptr);
    InstallMessageBoxes();
    RealInput.emplace(InputQueryHook(), [](const char* caption, const char* prompt, std::string& value, int mode) {
      return InputQueryDialog(caption, prompt, value, static_cast<unsigned char>(mode), 0);
    });
  }
  void TearDown() override {
    EXPECT_EQ(DanglingFocus(), "");
    RealInput.reset();
    RealBoxes.reset();
    MainWindowTest::TearDown();
  }

  std::optional<TMessageBoxHook::TGuard> RealBoxes;
  std::optional<TInputQueryHook::TGuard> RealInput;
};

TEST_P(KeysGo, ToTheWindowTheUserIsLookingAt) {
  const TFocusCase& c = GetParam();
  if (c.Prepare) c.Prepare(*Form);
  TModalAnswers user(c.Answers);
  c.Command(*Form);
  EXPECT_EQ(user.Titles, c.Titles);
  EXPECT_TRUE(Eventually([&c] { return Focused(c.Form, c.Control); }));
}

const TCommand None;

INSTANTIATE_TEST_SUITE_P(
    Focus, KeysGo,
    ::testing::Values(
        TFocusCase{"ViewWatch", None, [](TfrmMain& main) { main.MNU_ViewWatch->trigger(); }, {}, {}, "frmWatchList",
                   "WatchInterior1"},
        TFocusCase{"F3", None, [](TfrmMain&) { Press(Qt::Key_F3); }, {}, {}, "frmSource", "txtSource"},
        // Docked into the CPU window, then dragged off by its tab.
        TFocusCase{"WatchWindowUndocked", OpenWatches,
                   [](TfrmMain& main) {
                     auto* watches = main.findChild<TfrmWatchList*>(QStringLiteral("frmWatchList"));
                     QWidget* panel = main.findChild<TfrmCpu*>(QStringLiteral("frmCpu"))->DockSite->Panel();
                     DragWatchWindow(watches, panel->mapToGlobal(panel->rect().center()));
                     ASSERT_FALSE(watches->isWindow());
                     DragWatchWindow(watches, panel->mapToGlobal(QPoint(0, -300)));
                   },
                   {}, {}, "frmWatchList", "WatchInterior1"},
        // A stop without a source line brings the CPU window back.
        TFocusCase{"CpuWindowAfterAStopInTheSourceWindow", OpenSource, [](TfrmMain&) { Press(Qt::Key_F9); }, {}, {},
                   "frmCpu", "CodeArea"},
        // Line 5 holds no code.
        TFocusCase{"ErrorBoxOfTheSourceWindow",
                   [](TfrmMain& main) {
                     OpenSource(main);
                     for (int line = 1; line < 5; ++line) Press(Qt::Key_Down);
                   },
                   [](TfrmMain&) { Press(Qt::Key_F2); }, {{"", Qt::Key_Return}}, {"ERROR"}, "frmSource", "txtSource"},
        TFocusCase{"GoFromWithATypoWhileTheSourceWindowIsActive", OpenSource,
                   [](TfrmMain&) { Press(Qt::Key_F9, Qt::AltModifier); },
                   {{"2x3q", Qt::Key_Return}, {"", Qt::Key_Return}}, {"GO FROM ADDRESS", "Error"}, "frmSource",
                   "txtSource"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
