#pragma once
// What a password box still gives back of what was typed: its text and every text its undo
// history restores, read with normal echo as anyone at the machine could.
#include <QLineEdit>
#include <QStringList>

inline QStringList TextsTheBoxGivesBack(QLineEdit& box) {
  const QLineEdit::EchoMode echo = box.echoMode();
  box.setEchoMode(QLineEdit::Normal);
  QStringList texts;
  if (!box.text().isEmpty()) texts << box.text();
  for (int step = 0; step < 100 && box.isUndoAvailable(); ++step) {
    box.undo();
    if (!box.text().isEmpty()) texts << box.text();
  }
  box.setEchoMode(echo);
  return texts;
}
