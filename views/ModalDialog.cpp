#include "ModalDialog.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include "MessageBus.h"

namespace {

void CentreOnMainForm(QDialog& dialog) {
  const auto* mainForm = dynamic_cast<const QWidget*>(FindReceiver(MainForm()));
  if (!mainForm || !mainForm->isVisible()) return;
  const QRect frame = dialog.frameGeometry();
  dialog.move(mainForm->frameGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
}

}  // namespace

QFont DialogFont() {
  QFont font = QApplication::font();
  font.setPixelSize(11);
  return font;
}

int ShowModal(QDialog& dialog) {
  CentreOnMainForm(dialog);
  // The frame is known only once the dialog is up (a title bar under a
  // window manager), so it is centred again then, before anybody answers it.
  QTimer::singleShot(0, &dialog, [&dialog] { CentreOnMainForm(dialog); });
  if (TModalDialogHook::THandler handler = ModalDialogHook().Get()) {
    QTimer::singleShot(0, &dialog, [&dialog, handler] {
      handler(dialog);
      if (dialog.isVisible()) dialog.done(mrCancel);
    });
  }
  return dialog.exec();
}

TModalDialogHook& ModalDialogHook() {
  static TModalDialogHook hook;
  return hook;
}
