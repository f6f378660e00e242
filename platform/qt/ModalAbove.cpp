#include "ModalAbove.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

// A window manager stacks a window by the layer it asks for when it is
// mapped, and a newer window above the older ones of its layer. Owned by one
// window, the dialog would stay above that one alone, and a click on a tool
// window's frame would raise the tool window over it; owned by none, it is
// kept above every window of the program. Both go on the dialog's native
// window alone: setting them on the widget would hide the dialog and make its
// window anew in the middle of being shown.
class TModalAbove : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      const auto* widget = static_cast<QWidget*>(watched);
      QWindow* handle = widget->windowHandle();
      if (widget->isWindow() && widget->isModal() && handle) {
        handle->setFlag(Qt::WindowStaysOnTopHint);
        handle->setTransientParent(nullptr);
      }
    }
    return false;
  }
};

}  // namespace

void KeepModalsAbove(QApplication& application) { application.installEventFilter(new TModalAbove(&application)); }
