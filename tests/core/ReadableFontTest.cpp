// Text whose font the machine lacks is drawn in a sans family, not in whatever face the font
// matcher ranks first (on a bare Linux that can be a mathematics face).
#include "ReadableFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <gtest/gtest.h>

TEST(ReadableFont, AnInstalledFamilyIsKeptInItsOwnSpelling) {
  const QStringList families = QFontDatabase::families();
  ASSERT_FALSE(families.isEmpty());
  const QString installed = families.last();
  EXPECT_EQ(ReadableFontFamily(installed), installed);
  EXPECT_EQ(ReadableFontFamily(installed.toUpper()), installed);
}

TEST(ReadableFont, AMissingFamilyBecomesASansFamilyTheMachineHas) {
  const QString family = ReadableFontFamily(QStringLiteral("No Such Face 4711"));
  EXPECT_TRUE(QFontDatabase::families().contains(family)) << family.toStdString();
  // A plain sans face: not a symbol, mathematics, serif or fixed-pitch one.
  for (const char* unwanted : {"Math", "Symbol", "Serif", "Mono"})
    EXPECT_FALSE(family.contains(QLatin1String(unwanted))) << family.toStdString();
  EXPECT_FALSE(QFontDatabase::isFixedPitch(family));
  // The font of a map that names a missing face is drawn in it.
  QFont font(QStringLiteral("No Such Face 4711"), 12);
  font.setBold(true);
  const QFont readable = ReadableFont(font);
  EXPECT_EQ(QFontInfo(readable).family(), family);
  EXPECT_TRUE(readable.bold());
  EXPECT_EQ(readable.pointSize(), 12);
}
