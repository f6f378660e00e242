/*
 * Shift+F10 is caught at the application, before any window sees it, and turned into the keyboard
 * context-menu event that the toolkit otherwise raises only for the Menu key. The filter is owned
 * by the application object, so it lasts as long as the application does.
 */
#include "ContextMenuKey.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

class TShiftF10 : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only Shift, alone or with the keypad flag, counts as this key; Ctrl+Shift+F10 and plain F10
    // pass on untouched.
    if (key->key() != Qt::Key_F10 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // A key sent to a window goes on to the control focused in it.
    QWidget* focus = QApplication::focusWidget();
    QWidget* target = focus && (focus == widget || widget->isAncestorOf(focus)) ? focus : widget;
    if (target->isEnabled()) {
      // The menu opens at the centre of the control's cursor rectangle, in the control's own
      // coordinates; the event also gets that point mapped to the screen.
      const QPoint at = target->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
      QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at), key->modifiers());
      QCoreApplication::sendEvent(target, &menu);
    }
    // The key is consumed even when the target is disabled, so it never arrives as an ordinary key
    // press.
    return true;
  }
};

}  // namespace

void OpenPopupMenusOnShiftF10(QApplication& application) { application.installEventFilter(new TShiftF10(&application)); }
