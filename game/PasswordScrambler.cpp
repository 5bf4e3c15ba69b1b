#include "PasswordScrambler.h"

#include <array>

namespace {
// Constants of this build: the seed of an empty key word and the first character's weight.
constexpr int32_t kFallbackSeed = 271828;
constexpr int32_t kStartWeight = 31415926;

// The previous version's per-position offsets, one table per selector remainder.
constexpr std::array<std::array<int32_t, 20>, 3> kLegacyOffsets{{
    {{3, 7, 2, 9, 4, 1, 8, 6, 5, 2, 7, 3, 9, 1, 4, 8, 2, 6, 5, 3}},
    {{5, 2, 8, 1, 6, 9, 3, 7, 4, 2, 8, 5, 1, 9, 6, 3, 7, 4, 2, 8}},
    {{9, 4, 1, 7, 3, 8, 5, 2, 6, 9, 1, 4, 7, 3, 8, 5, 2, 6, 9, 1}},
}};

// The scrambler's own generator: the C library's classic linear congruence, values 0 to
// 2^31 - 1, with its state in this object alone.
class ScrambleGenerator {
 public:
  explicit ScrambleGenerator(int32_t seed) : state_(uint32_t(seed)) {}
  int32_t next() {
    state_ = state_ * 1103515245u + 12345u;
    return int32_t((state_ >> 1) & 0x7FFFFFFFu);
  }

 private:
  uint32_t state_;
};

// Each character's low eight bits, as the file primitives store text.
QByteArray ToCodes(const QString& text) {
  QByteArray codes(text.size(), '\0');
  for (int i = 0; i < text.size(); ++i) codes[i] = char(text[i].unicode() & 0xFF);
  return codes;
}

QString FromCodes(const QByteArray& codes) { return QString::fromLatin1(codes); }

QString Shift(const QString& text, const QString& word, int direction) {
  if (text.isEmpty()) return QString();
  ScrambleGenerator generator(SeedFromKeyWord(word));
  QByteArray codes = ToCodes(text);
  for (char& code : codes) {
    const int amount = generator.next() % 10;
    code = char((uint8_t(code) + direction * amount + 256) % 256);
  }
  QString shifted = FromCodes(codes);
  // Unscrambling leaves the plain password in the codes: overwritten before they are freed.
  codes.fill('\0');
  return shifted;
}
}  // namespace

QString PasswordProblem(const QString& password) {
  if (password.size() > PasswordLengthLimit)
    return QStringLiteral("A password may have at most %1 characters.").arg(PasswordLengthLimit);
  for (QChar c : password)
    if (c.unicode() >= PasswordCharacterLimit || c.unicode() == 0)
      return QStringLiteral("The character \"%1\" cannot be used in a password.").arg(c);
  return QString();
}

int32_t SeedFromKeyWord(const QString& word) {
  const QByteArray codes = ToCodes(word);
  if (codes.isEmpty()) return kFallbackSeed;
  uint32_t sum = 0;
  int32_t weight = kStartWeight;
  for (int i = 0; i < codes.size() && i < 8; ++i) {
    sum += uint32_t(int32_t(int8_t(codes[i]))) * uint32_t(weight);
    weight /= 2;
  }
  return int32_t(sum);
}

QString ScramblePassword(const QString& password, const QString& word) {
  return Shift(password, word, +1);
}

QString UnscramblePassword(const QString& scrambled, const QString& word) {
  return Shift(scrambled, word, -1);
}

QString ConvertLegacyPassword(const QByteArray& field, int selector) {
  int remainder = selector % 3;
  if (remainder < 0) remainder = 0;
  const std::array<int32_t, 20>& offsets = kLegacyOffsets[size_t(remainder)];
  QByteArray plain;
  plain.reserve(20);  // grown in place, so no earlier buffer is freed holding part of it
  for (int k = 0; k < 20 && k < field.size(); ++k) {
    const int c = int8_t(field[k]);
    const int t = offsets[size_t(k)];
    const int d = c - t;
    const int8_t decoded = int8_t(uint8_t(((d & 1) ? d : c + t) & 0xFF));
    if (decoded < 65) break;
    plain.append(char(decoded));
  }
  // The plain password, in both its forms, is overwritten before it is freed.
  QString text = QString::fromLatin1(plain);
  plain.fill('\0');
  const QString scrambled = ScramblePassword(text, PasswordKeyWord);
  text.fill(QChar(0));
  return scrambled;
}
