/*
 * Answers the program's dialog requests with Qt's standard dialogs, its own message form and the
 * print module. Requests are put into Qt's terms, shown over the window active at that moment, and
 * the answers turned back into the program's types. File, folder, colour, font and text requests
 * give nullopt when cancelled. Both file dialogs share RunFileDialog and SetUpFileDialog, which
 * relies on QtNameFilters to rewrite the filter list.
 */
#include "QtDialogs.h"

#include "Edition.h"
#include "MessageForm.h"
#include "Printers.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {
// Asked anew for each dialog, because the active window changes. It is null when no window of the
// program is active, and the dialog then has no parent.
QWidget* Owner() { return QApplication::activeWindow(); }

QMessageBox::StandardButton ToQt(StandardButton b) {
  switch (b) {
    case StandardButton::Ok: return QMessageBox::Ok;
    case StandardButton::Cancel: return QMessageBox::Cancel;
    case StandardButton::Abort: return QMessageBox::Abort;
    case StandardButton::Yes: return QMessageBox::Yes;
    case StandardButton::No: return QMessageBox::No;
  }
  return QMessageBox::Ok;
}

std::optional<QString> RunFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(Owner());
  SetUpFileDialog(dialog, request, mode);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // Only one path is returned; the check above ensures the list is not empty.
  return dialog.selectedFiles().first();
}
}  // namespace

void SetUpFileDialog(QFileDialog& dialog, const FileDialogRequest& request,
                     QFileDialog::AcceptMode mode) {
  dialog.setWindowTitle(request.title);
  dialog.setDirectory(request.folder);
  dialog.setNameFilter(QtNameFilters(request.filter));
  dialog.setAcceptMode(mode);
  // The program asks its own overwrite question after the dialog; Qt's would make it twice.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, mode == QFileDialog::AcceptSave);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  // ".qm3" and "qm3" both set the suffix "qm3".
  QString suffix = request.defaultExtension;
  if (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
  dialog.setDefaultSuffix(suffix);
  // Read back after setNameFilter has split the text. filterIndex counts from 1, so 2 picks
  // filters[1]; 0 or a number past the end leaves the dialog's own choice.
  const QStringList filters = dialog.nameFilters();
  if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
    dialog.selectNameFilter(filters[request.filterIndex - 1]);
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
}

namespace {
// "*.qm3" -> "*.[qQ][mM]3": files keep whatever letter case they were saved in, and the
// dialog should list "X.QM3" under "*.qm3" as the program itself would open it.
QString CaseBlindPattern(const QString& pattern) {
  QString blind;
  for (QChar c : pattern) {
    // Digits, dots, wildcards and letters without two cases are copied as they are.
    if (c.isLetter() && c.toLower() != c.toUpper())
      blind += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
    else
      blind += c;
  }
  return blind;
}
}  // namespace

// Turns name and pattern pairs into Qt's form: "Maps|*.qm3;*.bmp" becomes "Maps (*.[qQ][mM]3
// *.[bB][mM][pP])". Pairs are joined with ";;".
QString QtNameFilters(const QString& barFilter) {
  const QStringList parts = barFilter.split(QLatin1Char('|'));
  QStringList filters;
  // Steps by pairs; a last name without a pattern is dropped, and an empty text gives no filter.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    // In Qt "*.*" would leave out names without a dot. Only a list that is exactly "*.*" is
    // changed.
    if (patterns == QLatin1String("*.*")) patterns = QStringLiteral("*");
    QStringList blind;
    for (const QString& p : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts))
      blind << CaseBlindPattern(p);
    // Both values go into one arg() call, so a "%1" or "%2" inside a filter name is not taken for
    // a place to fill.
    filters << QStringLiteral("%1 (%2)").arg(parts[i], blind.join(QLatin1Char(' ')));
  }
  return filters.join(QStringLiteral(";;"));
}

MessageFormResult QtDialogs::messageForm(const MessageFormRequest& request) {
  return RunMessageForm(nullptr, request);
}

void QtDialogs::systemBox(const QString& caption, const QString& text) {
  QMessageBox::information(Owner(), caption, text);
}

// Shows the listed buttons and returns the one chosen, in the program's own type.
StandardButton QtDialogs::standardMessage(const QString& text, MessageKind kind,
                                          const QList<StandardButton>& buttons) {
  QMessageBox box(Owner());
  box.setText(text);
  switch (kind) {
    case MessageKind::Error: box.setIcon(QMessageBox::Critical); box.setWindowTitle(QStringLiteral("Error")); break;
    case MessageKind::Information: box.setIcon(QMessageBox::Information); box.setWindowTitle(QStringLiteral("Information")); break;
    case MessageKind::Warning: box.setIcon(QMessageBox::Warning); box.setWindowTitle(QStringLiteral("Warning")); break;
    case MessageKind::Confirmation: box.setIcon(QMessageBox::Question); box.setWindowTitle(QStringLiteral("Confirm")); break;
  }
  QMessageBox::StandardButtons qtButtons;
  for (StandardButton b : buttons) qtButtons |= ToQt(b);
  // A message box needs a button, so an empty list shows OK.
  box.setStandardButtons(qtButtons ? qtButtons : QMessageBox::Ok);
  const int answer = box.exec();
  for (StandardButton b : buttons)
    if (answer == ToQt(b)) return b;
  // Reached when the answer is not in the list. It counts as Cancel if that was offered or the
  // list was empty, otherwise as the last button: for Yes and No that is No.
  return buttons.contains(StandardButton::Cancel) || buttons.isEmpty() ? StandardButton::Cancel
                                                                      : buttons.last();
}

void QtDialogs::showMessage(const QString& text) {
  // Titled by the edition the user runs, not by the name every edition starts with.
  QMessageBox::information(Owner(), ApplicationTitle(), text);
}

std::optional<QString> QtDialogs::inputBox(const QString& caption, const QString& prompt,
                                           const QString& initial) {
  bool ok = false;
  const QString text = QInputDialog::getText(Owner(), caption, prompt, QLineEdit::Normal, initial, &ok);
  // The flag tells a cancelled box from one accepted with empty text, which returns an empty
  // string.
  if (!ok) return std::nullopt;
  return text;
}

std::optional<QString> QtDialogs::openFile(const FileDialogRequest& request) {
  return RunFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::saveFile(const FileDialogRequest& request) {
  return RunFileDialog(request, QFileDialog::AcceptSave);
}

std::optional<QString> QtDialogs::chooseFolder(const QString& title, const QString& start) {
  const QString chosen = QFileDialog::getExistingDirectory(Owner(), title, start);
  // Qt reports a cancelled folder dialog as an empty path.
  if (chosen.isEmpty()) return std::nullopt;
  return chosen;
}

std::optional<TColor> QtDialogs::chooseColor(TColor initial) {
  const QColor chosen = QColorDialog::getColor(QColor::fromRgb(TColorToRgb(initial)), Owner());
  // A cancelled dialog returns an invalid colour; without this check it would be converted as if
  // chosen.
  if (!chosen.isValid()) return std::nullopt;
  return RgbToTColor(chosen.rgb());
}

std::optional<QFont> QtDialogs::chooseFont(const QFont& initial) {
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, initial, Owner());
  if (!ok) return std::nullopt;
  return font;
}

bool QtDialogs::printDialog(QPagedPaintDevice& device) {
  PrinterSupport* printers = LoadedPrinterSupport();
  // False also when the print module could not be loaded, so the caller can't tell that from a
  // cancelled dialog.
  return printers && printers->runPrintDialog(device, Owner());
}
