/*
 * Empties a password box, reading its text first if asked.
 */
#include "PasswordBox.h"

#include <QLineEdit>

void EmptyPasswordBox(QLineEdit& box) { box.setText(QString()); }

QString TakePasswordText(QLineEdit& box) {
  QString typed = box.text();
  EmptyPasswordBox(box);
  return typed;
}
