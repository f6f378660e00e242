/*
 * Keeps a window's minimum size at the larger of a given form minimum and its layout's hint,
 * refitted whenever layout, style or parent changes. The holder is a child of the window and dies
 * with it.
 */
#include "WindowMinimum.h"

#include <QEvent>
#include <QWidget>

namespace {

class TMinimumHolder : public QObject {
 public:
  TMinimumHolder(QWidget& window, QSize formMinimum) : QObject(&window), Window(window), FormMinimum(formMinimum) {
    window.installEventFilter(this);
    Refit();
  }

  void Refit() {
    // A child window of an MDI area is no top-level window, but a window all the same.
    const bool ownWindow = Window.isWindow() || Window.windowType() == Qt::SubWindow;
    // Per dimension the larger wins: a form minimum of 300x200 with a hint of 250x260 gives
    // 300x260. Docked inside another window, the form has a minimum of 0x0.
    Window.setMinimumSize(ownWindow ? FormMinimum.expandedTo(Window.minimumSizeHint()) : QSize(0, 0));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &Window) {
      switch (event->type()) {
        case QEvent::LayoutRequest:
        case QEvent::Polish:
        case QEvent::StyleChange:
        // Docking or undocking changes the parent, and with it whether the form is a window of its
        // own.
        case QEvent::ParentChange:
          Refit();
          break;
        default:
          break;
      }
    }
    // Events are only observed and continue on to the window.
    return false;
  }

 private:
  QWidget& Window;
  const QSize FormMinimum;
};

TMinimumHolder* HolderOf(QWidget& window) {
  // Returns the first holder among the window's children, or null if HoldMinimum was never called
  // for it.
  for (QObject* child : window.children())
    if (auto* holder = dynamic_cast<TMinimumHolder*>(child)) return holder;
  return nullptr;
}

}  // namespace

// The holder is owned by window through its QObject parent, so nothing else deletes it.
void HoldMinimum(QWidget& window, QSize formMinimum) { new TMinimumHolder(window, formMinimum); }

void RefitMinimum(QWidget& window) {
  if (TMinimumHolder* holder = HolderOf(window)) holder->Refit();
}
