#pragma once
// The one door through which the program asks or tells the user anything: message boxes, the
// program's own message dialog, input boxes and the open/save/colour/font/print dialogs.
// The program installs the Qt implementation; tests install ScriptedDialogs, which answers
// from a queue and fails the test on a box nobody scripted.
#include "ColorHelpers.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QPagedPaintDevice;

// The program's own message dialog (caption, text, type, "|"-separated buttons).
struct MessageFormRequest {
  QString caption;
  QString text;
  QString type;           // "mtError", "mtInformation", "mtWarning", "mtConfirmation" or other
  QString buttons;        // "Yes|No|Cancel"; empty means "OK"
  QString pictureFile;    // icon picture, empty for none
  QString checkCaption;   // check box caption, empty for no check box
  bool checked = false;   // initial state of the check box
  int countdownSeconds = 0;
};

struct MessageFormResult {
  int button = 2;         // 1-based; 2 when closed by the close box
  bool checked = false;
};

// The class library's standard message dialog kinds.
enum class MessageKind { Error, Information, Warning, Confirmation };

// Buttons of the standard message dialog, and the result it returns.
enum class StandardButton { Ok = 1, Cancel = 2, Abort = 3, Yes = 6, No = 7 };

struct FileDialogRequest {
  QString title;
  QString folder;            // starting folder
  QString defaultExtension;  // ".qm3"
  QString filter;            // "Maps (*.qm3)|*.qm3|All Files|*.*"
  QString fileName;          // proposed name
  int filterIndex = 1;
};

class DialogSeam {
 public:
  virtual ~DialogSeam() = default;

  virtual MessageFormResult messageForm(const MessageFormRequest& request) = 0;
  // Plain system box with one OK button and a caption such as "Error" or "File Error".
  virtual void systemBox(const QString& caption, const QString& text) = 0;
  // Standard message dialog; `buttons` lists the buttons shown, the answer is one of them.
  virtual StandardButton standardMessage(const QString& text, MessageKind kind,
                                         const QList<StandardButton>& buttons) = 0;
  // Plain note with an OK button.
  virtual void showMessage(const QString& text) = 0;
  // Input box; nullopt when cancelled.
  virtual std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                          const QString& initial) = 0;
  // Open and save dialogs; nullopt when cancelled.
  virtual std::optional<QString> openFile(const FileDialogRequest& request) = 0;
  virtual std::optional<QString> saveFile(const FileDialogRequest& request) = 0;
  // Folder dialog starting at `start`; the chosen folder, nullopt when cancelled.
  virtual std::optional<QString> chooseFolder(const QString& title, const QString& start) {
    (void)title;
    (void)start;
    return std::nullopt;
  }
  virtual std::optional<TColor> chooseColor(TColor initial) = 0;
  virtual std::optional<QFont> chooseFont(const QFont& initial) = 0;
  // Print dialog for the given printer; false when cancelled.
  virtual bool printDialog(QPagedPaintDevice& printer) = 0;
};

// The installed implementation. Asking before one is installed is a programming error.
DialogSeam& Dialogs();
// Installs `seam` (not owned) and returns the one it replaces.
DialogSeam* InstallDialogs(DialogSeam* seam);

// The program's message dialog: returns the 1-based number of the button pressed.
int ShowMessageDialog(const QString& caption, const QString& text, const QString& type,
                      const QString& buttons);
// As ShowMessageDialog, with a picture and a check box whose state goes in and out.
int ShowMessageDialogEx(const QString& caption, const QString& text, const QString& type,
                        const QString& buttons, const QString& pictureFile,
                        const QString& checkCaption, bool& checked);
