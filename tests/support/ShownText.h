#pragma once
// What the user reads in a label or a window's title bar, whatever the widget
// holds: Qt shows a label's text as HTML where it guesses so, and leaves
// "[*]" out of a title.
#include <QLabel>
#include <QTextDocument>
#include <QWidget>
#include <QWindow>

inline QString ShownText(const QLabel& label) {
  const Qt::TextFormat format = label.textFormat();
  if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(label.text()))) return label.text();
  QTextDocument html;
  html.setHtml(label.text());
  return html.toPlainText();
}

inline QString ShownTitle(const QWidget& window) {
  const QWindow* handle = window.window()->windowHandle();
  return handle ? handle->title() : QStringLiteral("(not shown)");
}
