#include "ModalFocusReturn.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <map>

namespace {

class TModalFocusReturn : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType() || event->spontaneous()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show && widget->isWindow() && widget->isModal()) {
      // A dialog shown again is watched once.
      if (Returns.insert_or_assign(widget, ActiveNow()).second)
        connect(widget, &QObject::destroyed, this, [this, widget] { Returns.erase(widget); });
    } else if (event->type() == QEvent::Hide) {
      auto found = Returns.find(widget);
      if (found == Returns.end()) return false;
      Pending = found->second;
      Returns.erase(found);
      if (Pending && Pending->isVisible()) Pending->activateWindow();
    }
    return false;
  }

 private:
  // The window the user works in. A modal that closed hands the activation
  // back asynchronously, and a box that follows it at once (an answer
  // refused after its dialog) comes up before that arrives: the window it
  // was handed to counts as active.
  QWidget* ActiveNow() const {
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible()) return active;
    return Pending;
  }

  std::map<QWidget*, QPointer<QWidget>> Returns;
  QPointer<QWidget> Pending;
};

}  // namespace

void ReturnFocusAfterModals(QApplication& application) {
  application.installEventFilter(new TModalFocusReturn(&application));
}
