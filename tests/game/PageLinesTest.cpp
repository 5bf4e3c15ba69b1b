// A text page's lines kept in one text: each line comes back as appended, up to a zero
// character, which the game file would take for the line's end.
#include "PageLines.h"

#include <gtest/gtest.h>

namespace {

TEST(PageLines, LinesComeBackAsAppendedAndAZeroCharacterEndsALine) {
  PageLines lines{QStringLiteral("One"), QString(), QString::fromLatin1("T\0wo", 4)};
  lines.append(QString::fromLatin1("\0gone", 5));
  EXPECT_EQ(lines.size(), 4);
  EXPECT_EQ(lines.toList(), (DynamicArray<QString>{QStringLiteral("One"), QString(),
                                                    QStringLiteral("T"), QString()}));
  EXPECT_EQ(lines.terminated(), QString::fromLatin1("One\0\0T\0\0", 8));
  EXPECT_EQ(PageLines(lines.toList()), lines);
  lines.clear();
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(lines.toList().empty());
}

}  // namespace
