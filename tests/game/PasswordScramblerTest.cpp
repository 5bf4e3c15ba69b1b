// The password scrambler: its own inverse, the length kept, a generator of its own, the limits
// of what it can store.
#include "PasswordScrambler.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Checks the scrambler from both ends: a password goes through ScramblePassword and
// UnscramblePassword under one key word, while the tests look at the scrambled text between them.
// PasswordProblem is held to the limits that make this round trip possible, and SeedFromKeyWord to
// the part of the key word that counts. Old passwords enter through ConvertLegacyPassword and must
// come out in the same scrambled form. The helper below builds texts from character codes, for
// characters that are awkward to type in a literal.
QString Latin1(std::initializer_list<int> codes) {
  QString text;
  for (int code : codes) text.append(QChar(code));
  return text;
}

TEST(PasswordScrambler, UnscrambleGivesBackEveryPasswordAtItsLength) {
  // The cases reach both limits that PasswordProblem accepts: 79 characters, and code 246, which
  // both 250 - 4 and 255 - 9 give.
  const QString cases[] = {QStringLiteral("a"), QStringLiteral("secret"), QStringLiteral("Secret"),
                           QStringLiteral("pass word 123!"), QString(79, QChar('z')),
                           Latin1({0xE9, 0xF6, 0xC4, 246, 1}), Latin1({250 - 4, 255 - 9})};
  for (const QString& password : cases) {
    const QString scrambled = ScramblePassword(password, PasswordKeyWord);
    EXPECT_EQ(scrambled.size(), password.size()) << password.toStdString();
    EXPECT_EQ(UnscramblePassword(scrambled, PasswordKeyWord), password) << password.toStdString();
  }
  EXPECT_TRUE(ScramblePassword(QString(), PasswordKeyWord).isEmpty());
  EXPECT_TRUE(UnscramblePassword(QString(), PasswordKeyWord).isEmpty());
}

TEST(PasswordScrambler, EachCharacterRisesByZeroToNineWithItsOwnAmount) {
  const QString password(40, QChar('A'));
  const QString scrambled = ScramblePassword(password, PasswordKeyWord);
  ASSERT_EQ(scrambled.size(), password.size());
  std::vector<int> amounts;
  for (QChar c : scrambled) {
    const int amount = c.unicode() - 'A';
    EXPECT_GE(amount, 0);
    EXPECT_LE(amount, 9);
    amounts.push_back(amount);
  }
  // Counts the amounts that differ from the first one; a single shift used for the whole text
  // would give 0 and fail.
  EXPECT_GT(std::count_if(amounts.begin(), amounts.end(), [&](int a) { return a != amounts[0]; }), 0)
      << "the amounts are drawn per character";
  EXPECT_NE(scrambled, password);
}

TEST(PasswordScrambler, NeverTouchesTheCLibrarysGenerator) {
  std::srand(4242);
  const int first = std::rand();
  const int second = std::rand();
  // Seeding again with 4242 replays the sequence, so the next two numbers must equal the two drawn
  // above. A scrambler that called rand in between would use some of them up.
  std::srand(4242);
  const QString once = ScramblePassword(QStringLiteral("hunter2"), PasswordKeyWord);
  UnscramblePassword(once, PasswordKeyWord);
  EXPECT_EQ(std::rand(), first);
  EXPECT_EQ(std::rand(), second);
}

TEST(PasswordScrambler, TheSamePasswordScramblesAlikeWhateverCameBefore) {
  const QString first = ScramblePassword(QStringLiteral("hunter2"), PasswordKeyWord);
  // These calls differ in text and length, so state carried over from one call to the next would
  // change the result compared below.
  ScramblePassword(QStringLiteral("something else entirely"), PasswordKeyWord);
  UnscramblePassword(QStringLiteral("xyz"), PasswordKeyWord);
  EXPECT_EQ(ScramblePassword(QStringLiteral("hunter2"), PasswordKeyWord), first);
  EXPECT_NE(ScramblePassword(QStringLiteral("hunter2"), QStringLiteral("Marigold")), first)
      << "another key word scrambles otherwise";
}

TEST(PasswordScrambler, TheSeedCountsTheFirstEightCharactersOnly) {
  // The ninth character is the first one ignored: "Saffron12" is cut to "Saffron1".
  EXPECT_EQ(SeedFromKeyWord(QStringLiteral("Saffron12")), SeedFromKeyWord(QStringLiteral("Saffron1")));
  EXPECT_EQ(SeedFromKeyWord(QStringLiteral("Saffron1XYZ")), SeedFromKeyWord(QStringLiteral("Saffron1abc")));
  EXPECT_NE(SeedFromKeyWord(QStringLiteral("Saffron1")), SeedFromKeyWord(QStringLiteral("Saffron2")));
  // A key word shorter than eight characters still counts to its end; these two differ only in the
  // seventh.
  EXPECT_NE(SeedFromKeyWord(QStringLiteral("Saffron")), SeedFromKeyWord(QStringLiteral("Saffroo")));
}

TEST(PasswordScrambler, RefusesWhatItCannotStore) {
  EXPECT_TRUE(PasswordProblem(QString(79, QChar('a'))).isEmpty());
  EXPECT_FALSE(PasswordProblem(QString(80, QChar('a'))).isEmpty());
  // A character can rise by up to 9, and 246 + 9 = 255 still fits in one byte, whereas 247 + 9 =
  // 256 does not.
  EXPECT_TRUE(PasswordProblem(Latin1({'a', 246})).isEmpty());
  EXPECT_FALSE(PasswordProblem(Latin1({'a', 247})).isEmpty());
  EXPECT_FALSE(PasswordProblem(QStringLiteral("a\u20AC")).isEmpty()) << "beyond one byte";
  EXPECT_TRUE(PasswordProblem(QString()).isEmpty());
}

TEST(PasswordScrambler, ALegacyPasswordEndsAtItsFirstByteBelowA) {
  // A zero byte decodes below "A" whatever the offset: the password is empty.
  EXPECT_TRUE(ConvertLegacyPassword(QByteArray(20, '\0'), 0).isEmpty());
  EXPECT_TRUE(ConvertLegacyPassword(QByteArray(20, '\0'), -4).isEmpty());
  // Letters stay letters and the result is stored scrambled like any other password.
  const QString converted = ConvertLegacyPassword(QByteArray(20, 'q'), 1);
  // The converted text is already scrambled, so it has to be unscrambled with the same key word
  // before its letters can be checked.
  const QString plain = UnscramblePassword(converted, PasswordKeyWord);
  // Not an exact 20, because a byte that decodes below "A" ends the password early.
  EXPECT_LE(plain.size(), 20);
  for (QChar c : plain) {
    EXPECT_GE(c.unicode(), 65);
    EXPECT_LE(c.unicode(), 127);
  }
}

}  // namespace
