#include "srcDebugProtocol.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QTextDocument>
#include <QTextEdit>

#include "Colors.h"
#include "FixedFont.h"
#include "LogLines.h"
#include "ModalDialog.h"
#include "srcMain.h"

TfrmDebugProtocol::TfrmDebugProtocol() : RichEdit1(new QTextEdit) {
  setObjectName(QStringLiteral("frmDebugProtocol"));
  setWindowTitle(QStringLiteral("frmDebugProtocol"));
  setFont(DialogFont());
  resize(466, 331);
  RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
  RichEdit1->setReadOnly(true);
  RichEdit1->setFont(FixedFont());
  RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
  RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The lines are red and black: their paper is the window colour the program
  // resolves, not the theme's; the scroll bars keep the theme.
  QPalette paper = RichEdit1->viewport()->palette();
  paper.setColor(QPalette::Base, ToQColor(clWindow));
  RichEdit1->viewport()->setPalette(paper);
  setWidget(RichEdit1);
  setFocusProxy(RichEdit1);

  // Added as plain text: append() would guess HTML, and a line whose first
  // byte is <DD> would read as the tag dd.
  for (const TLogLine& line : ReadLogLines()) {
    RichEdit1->setTextColor(ToQColor(line.Direction != 0 ? clRed : clBlack));
    const QString text = QString::fromLatin1(line.Text.data(), static_cast<qsizetype>(line.Text.size()));
    RichEdit1->insertPlainText(RichEdit1->document()->isEmpty() ? text : QLatin1Char('\n') + text);
  }
  RichEdit1->moveCursor(QTextCursor::Start);
}

void TfrmDebugProtocol::closeEvent(QCloseEvent* event) {
  PostViewClosed(this);
  event->accept();
}

namespace {
// The log button opens it as an MDI child and closes it again.
const bool installed = TfrmMain::AddWindowUnit([](TfrmMain& main) {
  main.SetViewFactory(TViewKind::DbgProt, [](TfrmMain& owner) -> QWidget* {
    auto* form = new TfrmDebugProtocol;
    owner.MdiArea()->addSubWindow(form);
    form->show();
    return form;
  });
});
}  // namespace
