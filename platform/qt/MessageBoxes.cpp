/*
 * Shows Windows-style message boxes through a QMessageBox, with the icon and buttons decoded from
 * the flag bits and the button pressed mapped back to a Windows result code.
 */
#include "MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

#include "MessageBox.h"

namespace {

QMessageBox::Icon IconOf(unsigned flags) {
  // The icon is taken from the second nibble of the flags; any other value shows no icon.
  switch (flags & 0xF0) {
    case MB_ICONSTOP: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

QMessageBox::StandardButtons ButtonsOf(unsigned flags) {
  // The buttons come from the low nibble; any unlisted value gives a box with OK alone.
  switch (flags & 0x0F) {
    case MB_OKCANCEL: return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNOCANCEL: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO: return QMessageBox::Yes | QMessageBox::No;
    default: return QMessageBox::Ok;
  }
}

int ResultOf(int button) {
  switch (button) {
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    // OK, and any button not listed above, gives IDOK.
    default: return IDOK;
  }
}

int ShowMessageBox(const char* text, const char* caption, unsigned flags) {
  QMessageBox box(IconOf(flags), QString::fromUtf8(caption), QString::fromUtf8(text), ButtonsOf(flags),
                  QApplication::activeWindow());
  // A typed value or a file name in the text is shown as it is, never as markup.
  box.setTextFormat(Qt::PlainText);
  return ResultOf(box.exec());
}

}  // namespace

// From here on, every message box request goes through ShowMessageBox.
void InstallMessageBoxes() { MessageBoxHook().Set(ShowMessageBox); }
