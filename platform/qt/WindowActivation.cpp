#include "WindowActivation.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

void ActivateForm(QWidget& form) {
  // A form inside an MDI child (the child itself, or a window docked in it).
  for (QWidget* widget = &form; widget && !widget->isWindow(); widget = widget->parentWidget()) {
    auto* child = qobject_cast<QMdiSubWindow*>(widget);
    if (!child) continue;
    if (QMdiArea* area = child->mdiArea()) area->setActiveSubWindow(child);
    break;
  }
  // A focus widget remembered while its window is inactive takes the keys as
  // soon as the window becomes active.
  form.setFocus(Qt::OtherFocusReason);
  // The xcb platform holds a request for a window not yet mapped and sends it
  // to the window manager from the map notification.
  form.window()->activateWindow();
}
