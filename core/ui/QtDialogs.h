#pragma once
// The DialogSeam the running program installs: real Qt dialogs, modal on the active window.
#include "DialogSeam.h"

#include <QFileDialog>

class QtDialogs : public DialogSeam {
 public:
  MessageFormResult messageForm(const MessageFormRequest& request) override;
  void systemBox(const QString& caption, const QString& text) override;
  StandardButton standardMessage(const QString& text, MessageKind kind,
                                 const QList<StandardButton>& buttons) override;
  void showMessage(const QString& text) override;
  std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                  const QString& initial) override;
  std::optional<QString> openFile(const FileDialogRequest& request) override;
  std::optional<QString> saveFile(const FileDialogRequest& request) override;
  std::optional<QString> chooseFolder(const QString& title, const QString& start) override;
  std::optional<TColor> chooseColor(TColor initial) override;
  std::optional<QFont> chooseFont(const QFont& initial) override;
  bool printDialog(QPagedPaintDevice& printer) override;
};

// "Maps (*.qm3)|*.qm3|All Files|*.*" -> Qt's ";;"-separated name filters.
QString QtNameFilters(const QString& barFilter);

// Title, folder, filters, suffix and proposed name of an open or save dialog. A save dialog
// asks no overwrite question of its own: the callers ask theirs.
void SetUpFileDialog(QFileDialog& dialog, const FileDialogRequest& request,
                     QFileDialog::AcceptMode mode);
