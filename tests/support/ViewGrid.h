#pragma once
// A character-grid view put on screen as a test needs it, and its rows as the
// view painted them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSize>
#include <QTest>

#include <string>

#include "Scroller.h"

// Sized to show chars (columns and rows) inside its frame, shown, and on screen.
inline void ShowGrid(TScroller& view, QSize chars) {
  QSize outer;
  view.ComputeAreaSize(chars, outer);
  view.resize(outer);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
}

// The same, and the active window with the focus.
inline void ShowFocused(TScroller& view, QSize chars) {
  ASSERT_NO_FATAL_FAILURE(ShowGrid(view, chars));
  view.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
  view.setFocus();
  QApplication::processEvents();
}

// The text of a row as painted, trailing blanks cut.
inline std::string GridRow(TScroller& view, int row) {
  view.Update();
  return view.Canvas()->GridLine(row).trimmed().toStdString();
}
