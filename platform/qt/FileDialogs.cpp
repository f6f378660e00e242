/*
 * Turns a Windows-style filter string into Qt name filters, then runs a non-native file dialog
 * from a request and writes the chosen file and filter back into it. An installed test handler
 * replaces the dialog entirely.
 */
#include "FileDialogs.h"

#include <QFileDialog>

namespace {

// "*.hex" becomes "*.[hH][eE][xX]": the file system's own matching would
// tell letter cases apart.
QString CaseFreePattern(const QString& pattern) {
  // "*.*" becomes "*" so it also matches names without a dot.
  if (pattern == QLatin1String("*.*")) return QStringLiteral("*");
  QString result;
  for (QChar c : pattern) {
    // Only letters that have distinct cases get a bracket pair; digits, dots, wildcards and
    // caseless letters are copied as they are.
    if (c.isLetter() && c.toLower() != c.toUpper())
      result += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
    else
      result += c;
  }
  return result;
}

// The 1-based index of the chosen filter. With its details hidden the dialog
// names the filter without the patterns it added, so the description alone
// ("Mardyn (*.*)" of "Mardyn (*.*) (*)") stands for it too.
int ChosenFilter(const QStringList& filters, const QString& chosen) {
  for (qsizetype i = 0; i < filters.size(); ++i)
    if (filters[i] == chosen || filters[i].startsWith(chosen + QStringLiteral(" (")))
      return static_cast<int>(i) + 1;
  // 0 when the dialog reports a filter that is not in the list.
  return 0;
}

}  // namespace

QStringList QtNameFilters(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList result;
  // The parts alternate between a description and its patterns. "Text (*.txt)|*.txt;*.lst" gives
  // "Text (*.txt) (*.[tT][xX][tT] *.[lL][sS][tT])". A final description that has no patterns is
  // dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
      patterns += CaseFreePattern(pattern.trimmed());
    result += parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return result;
}

TFileDialogHook& FileDialogHook() {
  static TFileDialogHook hook;
  return hook;
}

bool ExecuteFileDialog(QWidget* owner, TFileDialogRequest& request) {
  // With a handler installed, no dialog is built and the handler's answer is returned.
  if (const TFileDialogHook::THandler& handler = FileDialogHook().Get()) return handler(request);

  QFileDialog dialog(owner, request.Title);
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.OverwritePrompt);
  dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // A save, or an open that need not find an existing file, accepts any typed name.
  dialog.setFileMode(request.Save || !request.FileMustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filters = QtNameFilters(request.Filter);
  dialog.setNameFilters(filters);
  // An index outside 1 to the number of filters leaves the dialog on its first filter.
  if (request.FilterIndex >= 1 && request.FilterIndex <= filters.size())
    dialog.selectNameFilter(filters[request.FilterIndex - 1]);
  if (!request.DefaultExt.isEmpty()) dialog.setDefaultSuffix(request.DefaultExt);
  if (!request.FileName.isEmpty()) dialog.selectFile(request.FileName);
  // An accepted dialog that selected no file is treated as a cancel, and the request is left
  // unchanged.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;

  request.FileName = dialog.selectedFiles().first();
  request.FilterIndex = ChosenFilter(filters, dialog.selectedNameFilter());
  return true;
}
