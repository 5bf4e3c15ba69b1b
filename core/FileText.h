#pragma once
// Texts the program's files keep hold only the characters U+0001..U+00FF (one byte each, see
// BinaryIO.h). What entry fields and save messages say about the others.
#include <QString>
#include <QStringView>
#include <QValidator>

// The distinct characters of `text` the files cannot keep, in order of appearance, each with
// its code: "Ā (U+0100), 一 (U+4E00)". A character beyond the first plane is shown whole.
QString UnkeptCharacters(QStringView text);
// `text` without those characters.
QString KeptFileText(QStringView text);
// `text` with each of those characters written as its code instead ("地図" becomes
// "U+5730U+56F3"): a name the program makes from a user's name that the files keep, and that
// differs for different names.
QString SpelledFileText(QStringView text);
// The part of a save message that names a refused text: the text "Ā team" holds characters
// the file cannot keep: Ā (U+0100). A long text is shown as the stretch around the first such
// character.
QString RefusedTextSentence(const QString& text);
// The same as a sentence of its own, after a save message: "The text … (U+0100)."
QString RefusedTextNote(const QString& text);
// The hint an entry field gives when it refuses such characters.
QString FileTextEntryHint();

// Accepts exactly the texts the files keep; anything else typed or pasted is refused whole.
class FileTextValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};
