#pragma once
// Emptying a password entry box so that nothing typed stays in it. QLineEdit::clear() removes
// the text as an edit the box can undo, so the characters live on in its undo history (and
// undo() gives them back); setting the text anew drops the history with the text.
#include <QString>

class QLineEdit;

// Empties the box and its undo history.
void EmptyPasswordBox(QLineEdit& box);
// What was typed into the box, which is left empty. The box lets go of its text first, so the
// answer is the only holder of the characters the box held: overwriting it (WipeText) overwrites
// them, not a copy.
QString TakePasswordText(QLineEdit& box);
