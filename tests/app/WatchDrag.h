#pragma once
// Takes the watch window by its tab, moves it to a point on the screen and
// lets go, the way a user docks it into a window or drags it off again; and
// drags a splitter as the user does.
#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

#include "srcWatchList.h"

inline void DragWatchWindow(TfrmWatchList* form, const QPoint& global) {
  QTabBar* target = form->PageControl1->tabBar();
  const QPoint local = target->tabRect(target->currentIndex()).center();
  QMouseEvent press(QEvent::MouseButtonPress, local, target->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton, {});
  QApplication::sendEvent(target, &press);
  QMouseEvent move(QEvent::MouseMove, target->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(target, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, target->mapFromGlobal(global), global, Qt::LeftButton, Qt::NoButton,
                      {});
  QApplication::sendEvent(target, &release);
  QCoreApplication::processEvents();
}

// Presses the middle of bar, moves the mouse up by pixels and lets go.
inline void DragUp(QWidget* bar, int pixels) {
  const QPoint from = bar->rect().center();
  const QPoint to = from - QPoint(0, pixels);
  QMouseEvent press(QEvent::MouseButtonPress, from, bar->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, {});
  QApplication::sendEvent(bar, &press);
  QMouseEvent move(QEvent::MouseMove, to, bar->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(bar, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, to, bar->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, {});
  QApplication::sendEvent(bar, &release);
  QCoreApplication::processEvents();
}
