// The code lists of the results window: numbers read from a text of digits and commas, and
// merged without repeats.
#include "CodeListText.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

TEST(CodeListTextTest, ReadingKeepsDigitsAndCommasOnly) {
  struct Case {
    const char* text;
    std::vector<int> numbers;
  };
  const Case cases[] = {
      {"", {}},
      {"1, 3, 32768", {1, 3, 32768}},
      {"-32769", {32769}},            // the minus sign is skipped
      {"12,5", {12, 5}},
      {"a1 b2,3x", {12, 3}},          // digits join across other characters
      {", 4,,", {4}},                 // commas without digits end nothing
      {"99999999999, 2", {INT_MAX, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseIntListText(QString::fromLatin1(c.text)), c.numbers) << c.text;
}

TEST(CodeListTextTest, MergingAppendsWhatIsNewInTheOrderMet) {
  QString list = QStringLiteral("1, 3");
  MergeIntListText(list, QStringLiteral("3, -32769, 1, 7, 7"));
  EXPECT_EQ(list, QStringLiteral("1, 3, 32769, 7"));
  QString empty;
  MergeIntListText(empty, QString());
  EXPECT_EQ(empty, QString());
  // A side's negated code written by the engine's text reads back as 32768 + its line type.
  QString codes;
  MergeIntListText(codes, QStringLiteral("2, -32768, -32770"));
  EXPECT_EQ(codes, QStringLiteral("2, 32768, 32770"));
}
}  // namespace
