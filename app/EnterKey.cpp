/*
 * Tells Enter presses from other events by type, then key.
 */
#include "EnterKey.h"

#include <QKeyEvent>

bool IsEnterPress(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  // The type check above makes this cast valid.
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}
