/*
 * Keeps the text of an editor box within what a game can store, first by a validator while typing,
 * then by a length cut when the text is read.
 */
#include "GameTextFields.h"

#include "DialogSeam.h"
#include "FileText.h"
#include "GameStream.h"

#include <QLineEdit>

QValidator* EightBitTextValidator(QObject* owner) { return new FileTextValidator(owner); }

QString StorableGameText(QLineEdit* box, const QString& caption) {
  QString text = box->text();
  if (text.size() <= GameTextLimit) return text;
  text.truncate(GameTextLimit);
  // Set before the message opens, so the user reads it with the shortened text already in the box.
  box->setText(text);
  ShowMessageDialog(caption,
                    QStringLiteral("A game keeps texts of at most %1 characters; the rest was cut off.")
                        .arg(GameTextLimit),
                    QStringLiteral("mtInformation"), QStringLiteral("OK"));
  return text;
}
