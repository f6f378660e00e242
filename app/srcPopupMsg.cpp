/*
 * A small raised panel that shows a bold, centred, word-wrapped message over its owner window,
 * with an optional progress bar under the text. It starts hidden. Callers set the text with
 * SetMessage and the bar's maximum and position, ShowPopup places and shows it, and HidePopup
 * hides it together with the bar. SetMessage and ShowPopup repaint at once instead of waiting for
 * the event loop.
 */
#include "srcPopupMsg.h"

#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QVBoxLayout>

TPopupMsg::TPopupMsg(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("StatusMessage"));
  setFixedSize(265, 45);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);

  Memo1 = new QLabel(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setTextFormat(Qt::PlainText);
  Memo1->setAlignment(Qt::AlignCenter);
  Memo1->setWordWrap(true);
  QFont bold = Memo1->font();
  bold.setBold(true);
  Memo1->setFont(bold);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setFixedSize(257, 12);
  ProgressBar1->setTextVisible(false);
  // The bar stays hidden until ShowPopup asks for it.
  ProgressBar1->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(3, 2, 3, 2);
  layout->setSpacing(0);
  layout->addWidget(Memo1, 1);
  layout->addWidget(ProgressBar1, 0, Qt::AlignHCenter);
  hide();
}

void TPopupMsg::SetMessage(const QString& text) {
  Memo1->setText(text);
  // repaint paints at once, so the new text appears even while the caller keeps the event loop
  // busy.
  repaint();
}

void TPopupMsg::SetProgressMax(int maximum) { ProgressBar1->setMaximum(maximum); }

void TPopupMsg::SetProgressPosition(int position) { ProgressBar1->setValue(position); }

void TPopupMsg::ShowPopup(bool withProgress) {
  // Centred in the owner's client area, which starts below a main window's
  // menu bar; integer division rounds towards zero, as the placement asks.
  const QWidget* owner = parentWidget();
  int clientTop = 0;
  if (const auto* window = qobject_cast<const QMainWindow*>(owner); window && window->menuWidget() &&
                                                                    !window->menuWidget()->isHidden())
    clientTop = window->menuWidget()->geometry().bottom() + 1;
  // For an 800x600 owner whose menu bar ends at y 20: clientTop is 21, x = (800-265)/2 = 267 and y
  // = 21 + (600-21-45)/2 = 21 + 267 = 288.
  move((owner->width() - width()) / 2, clientTop + (owner->height() - clientTop - height()) / 2);
  ProgressBar1->setVisible(withProgress);
  show();
  raise();
  repaint();
}

void TPopupMsg::HidePopup() {
  // The bar is hidden with the panel, so the next ShowPopup starts from its own withProgress
  // choice.
  ProgressBar1->hide();
  hide();
}
