/*
 * Covers the rule for which characters a file can keep and the messages that name those it cannot.
 * The validator, the filter and the sentences must agree on the same set.
 */
#include "FileText.h"

#include <gtest/gtest.h>

TEST(FileText, SentenceNamesTheTextAndEachCharacterOnce) {
  EXPECT_EQ(RefusedTextSentence(QStringLiteral("\u0100 team")),
            QStringLiteral("the text \"\u0100 team\" holds characters the file cannot keep: \u0100 (U+0100)"));
  // U+4E00 occurs twice but is listed once, in order of first appearance. The last character is a
  // surrogate pair and must be reported as one code point.
  EXPECT_EQ(UnkeptCharacters(QStringLiteral("\u4E00a\u3000\u4E00\u03A9\U0001F600")),
            QStringLiteral("\u4E00 (U+4E00), \u3000 (U+3000), \u03A9 (U+03A9), \U0001F600 (U+1F600)"));
  // A zero character cannot be shown, so only its code is given.
  EXPECT_EQ(UnkeptCharacters(QString(QStringLiteral("a")) + QChar(0)), QStringLiteral("U+0000"));
  EXPECT_EQ(UnkeptCharacters(QStringLiteral("\u00e9 \u00df \u00ff")), QString());
  EXPECT_EQ(RefusedTextNote(QStringLiteral("x\u3000")),
            QStringLiteral("The text \"x\u3000\" holds characters the file cannot keep: \u3000 (U+3000)."));
}

TEST(FileText, LongTextIsShownAroundItsFirstRefusedCharacter) {
  // The text has 201 characters, so the sentence quotes at least 20 on either side and marks the
  // cut with an ellipsis.
  const QString text = QString(100, QLatin1Char('a')) + QChar(0x100) + QString(100, QLatin1Char('b'));
  const QString sentence = RefusedTextSentence(text);
  EXPECT_TRUE(sentence.contains(QString(20, QLatin1Char('a')) + QChar(0x100) + QString(20, QLatin1Char('b'))));
  EXPECT_TRUE(sentence.contains(QStringLiteral("\"\u2026a")));
  EXPECT_LT(sentence.size(), 140);
}

TEST(FileText, EntryAcceptsOnlyWhatTheFilesKeep) {
  FileTextValidator validator;
  struct Case {
    QString text;
    QValidator::State state;
  };
  const Case cases[] = {
      {QStringLiteral("\u00e9 \u00df \u00ff"), QValidator::Acceptable},
      {QString(), QValidator::Acceptable},
      {QStringLiteral("\u0100 team"), QValidator::Invalid},
      {QStringLiteral("\u4E00"), QValidator::Invalid},
      {QStringLiteral("a\u3000b"), QValidator::Invalid},
      {QStringLiteral("\u03A9"), QValidator::Invalid},
  };
  // The case is copied because validate takes its text by non-const reference.
  for (Case c : cases) {
    int pos = 0;
    EXPECT_EQ(validator.validate(c.text, pos), c.state) << c.text.toStdString();
  }
  EXPECT_EQ(KeptFileText(QStringLiteral("\u0100 t\u00e9am\U0001F600")), QStringLiteral(" t\u00e9am"));
}
