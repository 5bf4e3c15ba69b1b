/*
 * Finds the characters that the files cannot keep and lists, drops or spells them out, or builds
 * messages about them. The functions that treat characters one by one share ForEachCharacter,
 * which hands over whole code points, and Kept, which decides on each. RefusedTextSentence joins a
 * shortened view of the text with the list from UnkeptCharacters, and RefusedTextNote turns that
 * into a sentence.
 */
#include "FileText.h"

#include "BinaryIO.h"

namespace {
constexpr qsizetype kShownTextLength = 60;
constexpr int kListedCharacters = 8;

// Zero is refused as well as everything above 0xFF.
bool Kept(char32_t c) { return c >= 1 && c <= 0xFF; }

// The characters of `text` as code points, a surrogate pair taken as one character.
template <class Take>
void ForEachCharacter(QStringView text, Take take) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Half of a surrogate pair standing alone is passed on as one character with its own code,
    // which Kept refuses.
    const qsizetype length =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    const char32_t code = length == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
    take(code, text.mid(i, length), i);
    // The loop's own step adds one more, so a pair advances by two in all.
    i += length - 1;
  }
}
}  // namespace

QString UnkeptCharacters(QStringView text) {
  QStringList listed;
  QList<char32_t> seen;
  bool more = false;
  ForEachCharacter(text, [&](char32_t code, QStringView character, qsizetype) {
    if (Kept(code) || seen.contains(code)) return;
    // Only a ninth distinct character sets `more`; repeats of the eight listed ones returned
    // above.
    if (seen.size() == kListedCharacters) {
      more = true;
      return;
    }
    seen.append(code);
    // Four digits are the least, not the most: U+0100, but U+1F600.
    const QString number = QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
    // A zero character is listed by its code alone.
    listed.append(code == 0 ? number : character.toString() + QStringLiteral(" (") + number + QLatin1Char(')'));
  });
  return listed.join(QStringLiteral(", ")) + (more ? QStringLiteral(", …") : QString());
}

QString KeptFileText(QStringView text) {
  if (IsFileText(text)) return text.toString();
  QString kept;
  ForEachCharacter(text, [&](char32_t code, QStringView character, qsizetype) {
    if (Kept(code)) kept += character;
  });
  return kept;
}

QString SpelledFileText(QStringView text) {
  if (IsFileText(text)) return text.toString();
  QString spelled;
  ForEachCharacter(text, [&](char32_t code, QStringView character, qsizetype) {
    if (Kept(code)) spelled += character;
    else spelled += QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
  });
  return spelled;
}

QString RefusedTextSentence(const QString& text) {
  QString shown = text;
  if (text.size() > kShownTextLength) {
    qsizetype first = 0;
    while (first < text.size() && Kept(text[first].unicode())) ++first;
    // Puts the first refused character near the middle, held within the text. With 200 characters
    // and the first refused at 100, the stretch starts at 70 and has "…" at both ends; with it at
    // 190, the start is held to 140 and only the front has "…".
    const qsizetype start = std::max<qsizetype>(0, std::min(first - kShownTextLength / 2, text.size() - kShownTextLength));
    shown = (start > 0 ? QStringLiteral("…") : QString()) + text.mid(start, kShownTextLength) +
            (start + kShownTextLength < text.size() ? QStringLiteral("…") : QString());
  }
  shown.replace(QChar(0), QChar(0xFFFD));
  // Both values go into one arg() call, so a "%2" inside the user's text is not taken for a place
  // to fill.
  return QStringLiteral("the text \"%1\" holds characters the file cannot keep: %2")
      .arg(shown, UnkeptCharacters(text));
}

QString RefusedTextNote(const QString& text) {
  QString note = RefusedTextSentence(text);
  note[0] = note[0].toUpper();
  return note + QLatin1Char('.');
}

QString FileTextEntryHint() {
  return QStringLiteral("The files keep this text in 8-bit characters: only Latin-1 letters and "
                        "signs (up to U+00FF) can be entered here.");
}

QValidator::State FileTextValidator::validate(QString& input, int& pos) const {
  (void)pos;
  return IsFileText(input) ? Acceptable : Invalid;
}
