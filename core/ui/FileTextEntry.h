#pragma once
// Entry fields for texts the files keep (names, titles, descriptions, text items): they take
// only the characters the files keep (U+0001..U+00FF), so a save is rarely refused for a text.
// A refused keystroke or paste shows a hint beside the field. Fields of texts that are never
// saved (the chat) are left as they are.
class QLineEdit;
class QPlainTextEdit;

// Typing or pasting anything else into `edit` is refused whole, with the hint.
void KeepFileText(QLineEdit* edit);
// Characters the files cannot keep are taken out of what is typed or pasted, with the hint.
void KeepFileText(QPlainTextEdit* edit);
