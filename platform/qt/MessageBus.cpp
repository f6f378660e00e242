/*
 * Emulates window handles and messages. Each receiver gets a handle that is registered in a map,
 * SendMessage dispatches to it at once, and PostMessage queues an event on an application-owned
 * object that sends it later. One receiver can be registered as the main form; doing so also
 * installs the hooks that route main-form messages and quit requests.
 */
#include "MessageBus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <unordered_map>

#include "MainFormMessages.h"

namespace {

std::unordered_map<HWND, TMessageReceiver*>& Receivers() {
  static std::unordered_map<HWND, TMessageReceiver*> receivers;
  return receivers;
}

// Handles start at 1 and are never reused, so 0 means no window and a stale handle finds no
// receiver.
HWND nextHandle = 1;
HWND mainForm = 0;

const QEvent::Type PostedMessageType = static_cast<QEvent::Type>(QEvent::registerEventType());

class TPostedMessage : public QEvent {
 public:
  TPostedMessage(HWND target, unsigned msg, WPARAM wParam, LPARAM lParam)
      : QEvent(PostedMessageType), Target(target), Msg(msg), WParam(wParam), LParam(lParam) {}
  HWND Target;
  unsigned Msg;
  WPARAM WParam;
  LPARAM LParam;
};

// Posted messages travel through the event queue of one object owned by the
// application, so they are lost together with the application, never
// delivered to a later one.
class TPostOffice : public QObject {
 public:
  using QObject::QObject;
  bool event(QEvent* e) override {
    if (e->type() != PostedMessageType) return QObject::event(e);
    auto* posted = static_cast<TPostedMessage*>(e);
    // The target is looked up again on delivery, so a message posted to a receiver destroyed in
    // the meantime is dropped.
    SendMessage(posted->Target, posted->Msg, posted->WParam, posted->LParam);
    return true;
  }
};

TPostOffice* PostOffice() {
  static QPointer<TPostOffice> office;
  // The office is a child of the application. QPointer clears itself when the application is
  // deleted, so the next application gets a fresh office.
  if (!office && QCoreApplication::instance()) office = new TPostOffice(QCoreApplication::instance());
  return office;
}

}  // namespace

TMessageReceiver::TMessageReceiver() : handle_(nextHandle++) { Receivers()[handle_] = this; }

TMessageReceiver::~TMessageReceiver() {
  Receivers().erase(handle_);
  // Destroying the main form clears the main-form handle and its message hook, so nothing is sent
  // to a dangling receiver.
  if (mainForm == handle_) SetMainForm(nullptr);
}

TMessageReceiver* FindReceiver(HWND handle) {
  auto found = Receivers().find(handle);
  return found == Receivers().end() ? nullptr : found->second;
}

bool IsWindow(HWND handle) { return FindReceiver(handle) != nullptr; }

LRESULT SendMessage(HWND target, unsigned msg, WPARAM wParam, LPARAM lParam) {
  TMessageReceiver* receiver = FindReceiver(target);
  // An unknown handle returns 0 without dispatching.
  if (!receiver) return 0;
  TMessage message{msg, wParam, lParam, 0};
  receiver->Dispatch(message);
  return message.Result;
}

bool PostMessage(HWND target, unsigned msg, WPARAM wParam, LPARAM lParam) {
  TPostOffice* office = PostOffice();
  // Posting fails when no application exists yet or when the target is not registered.
  if (!office || !IsWindow(target)) return false;
  QCoreApplication::postEvent(office, new TPostedMessage(target, msg, wParam, lParam));
  return true;
}

// The closed view's pointer travels in LParam, and ClosedView reads it back out.
bool PostViewClosed(QWidget* form) { return PostMessage(MainForm(), UM_VIEWCLOSED, 0, reinterpret_cast<LPARAM>(form)); }

QWidget* ClosedView(const TMessage& message) { return reinterpret_cast<QWidget*>(message.LParam); }

HWND MainForm() { return mainForm; }

void SetMainForm(TMessageReceiver* receiver) {
  mainForm = receiver ? receiver->Handle() : 0;
  if (!receiver) {
    // A null receiver removes the main-form hook.
    MainFormHook().Set(nullptr);
    return;
  }
  MainFormHook().Set([](unsigned msg, WPARAM wParam, LPARAM lParam) {
    return SendMessage(MainForm(), msg, wParam, lParam);
  });
  // Like a posted quit message: the loop ends once it reaches the request,
  // after whatever the caller still does.
  QuitHook().Set([](int exitCode) {
    if (QCoreApplication* app = QCoreApplication::instance())
      QMetaObject::invokeMethod(app, [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
  });
}
