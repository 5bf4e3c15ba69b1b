/*
 * Holds the one installed dialog implementation and sends the message dialogs to it.
 * InstallDialogs must run before the first question, since Dialogs() ends the program when nothing
 * is installed. Both message functions fill a request and pass on the button number that
 * messageForm answers.
 */
#include "DialogSeam.h"

#include <cstdio>
#include <cstdlib>

namespace {
DialogSeam* installed = nullptr;
}

DialogSeam& Dialogs() {
  if (!installed) {
    std::fprintf(stderr, "No dialog implementation installed\n");
    std::abort();
  }
  return *installed;
}

// Handing back the replaced one lets a caller restore it later; null leaves none installed.
DialogSeam* InstallDialogs(DialogSeam* seam) {
  DialogSeam* previous = installed;
  installed = seam;
  return previous;
}

int ShowMessageDialog(const QString& caption, const QString& text, const QString& type,
                      const QString& buttons) {
  MessageFormRequest request;
  request.caption = caption;
  request.text = text;
  request.type = type;
  request.buttons = buttons;
  return Dialogs().messageForm(request).button;
}

int ShowMessageDialogEx(const QString& caption, const QString& text, const QString& type,
                        const QString& buttons, const QString& pictureFile,
                        const QString& checkCaption, bool& checked) {
  MessageFormRequest request;
  request.caption = caption;
  request.text = text;
  request.type = type;
  request.buttons = buttons;
  request.pictureFile = pictureFile;
  request.checkCaption = checkCaption;
  request.checked = checked;
  const MessageFormResult result = Dialogs().messageForm(request);
  // Without a check box the flag comes back false, even if it went in true.
  checked = !checkCaption.isEmpty() && result.checked;
  return result.button;
}
