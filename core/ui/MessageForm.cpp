#include "MessageForm.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

// A plain stand-in until the full message form lands: same captions, same result numbering.
MessageFormResult RunMessageForm(QWidget* owner, const MessageFormRequest& request) {
  QMessageBox box(owner ? owner : QApplication::activeWindow());
  box.setWindowTitle(request.caption);
  box.setText(request.text);
  const QStringList captions =
      (request.buttons.isEmpty() ? QStringLiteral("OK") : request.buttons).split(QLatin1Char('|'));
  QList<QAbstractButton*> buttons;
  for (qsizetype i = 0; i < captions.size() && i < 4; ++i)
    buttons << box.addButton(QLatin1Char('&') + captions[i], QMessageBox::ActionRole);
  box.exec();
  MessageFormResult result;
  const qsizetype index = buttons.indexOf(box.clickedButton());
  result.button = index < 0 ? 2 : static_cast<int>(index) + 1;
  return result;
}
