// What a page may store: names that can only name a file beside the game, and text the game
// file reads back whole.
#include "GameRecords.h"
#include "InfoPages.h"
#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

// The verdict comes from the text alone, as no folder is passed. Leading dots, both kinds of
// slash, a drive colon and an empty name are refused. The é (U+00E9) fits in one Latin-1 byte and
// passes, while U+5730 does not. The length limit falls between 255 and 256 characters.
TEST(InfoPages, OnlyBareStorableNamesNameAPicture) {
  struct Case {
    QString name;
    bool bare;
  };
  const Case cases[] = {
      {"map.bmp", true},         {"Map Of The North.PNG", true}, {QString::fromUtf8("caf\u00e9.jpg"), true},
      {"", false},               {"..", false},                  {"..map.bmp", false},
      {"maps/map.bmp", false},   {"maps\\map.bmp", false},       {"/etc/passwd", false},
      {"C:map.bmp", false},      {QString::fromUtf8("\u5730.png"), false},
      {QString(256, 'a'), false}, {QString(255, 'a'), true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsBarePictureName(c.name), c.bare) << c.name.toStdString();
}

TEST(InfoPages, PicturesAreFoundInTheGamesFolderOnlyIgnoringCase) {
  TempFolder temp;
  QFile file(temp.file(QStringLiteral("Chart.BMP")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // The result carries the spelling on disk, Chart.BMP, not the one asked for, so it also opens on
  // file systems that respect case.
  EXPECT_EQ(FindPagePicture(temp.path(), QStringLiteral("chart.bmp")), temp.file(QStringLiteral("Chart.BMP")));
  EXPECT_TRUE(FindPagePicture(temp.path(), QStringLiteral("other.bmp")).isEmpty());
  // An empty folder finds nothing, rather than falling back to the working directory.
  EXPECT_TRUE(FindPagePicture(QString(), QStringLiteral("Chart.BMP")).isEmpty());
  // A name leading out of the folder is refused before anything is looked up.
  EXPECT_TRUE(FindPagePicture(temp.path() + QStringLiteral("sub/"), QStringLiteral("../Chart.BMP")).isEmpty());
}

TEST(InfoPages, TheGamesFolderIsTheFolderOfItsFile) {
  // GameVals is shared by the whole program and this test has no fixture, so the value is put back
  // by hand at the end.
  const QString before = GameVals.gameFile;
  GameVals.gameFile = QStringLiteral("/data/Games/War.gme");
  EXPECT_EQ(GameFolder(), "/data/Games/");
  GameVals.gameFile.clear();
  EXPECT_EQ(GameFolder(), "");
  GameVals.gameFile = before;
}

TEST(InfoPages, TextIsFittedToWhatTheFileHolds) {
  struct Case {
    QString text;
    QString fitted;
    bool changed;
  };
  const Case cases[] = {
      {"Rules", "Rules", false},
      {QString::fromUtf8("na\u00efve"), QString::fromUtf8("na\u00efve"), false},
      {QString::fromUtf8("5 \u20ac"), "5 ?", true},
      {QString(PageTextLimit, 'x'), QString(PageTextLimit, 'x'), false},
      {QString(PageTextLimit + 1, 'x'), QString(PageTextLimit, 'x'), true},
  };
  for (const Case& c : cases) {
    // FitPageText changes its argument in place, so the constant case is copied first and the copy
    // compared afterwards.
    QString text = c.text;
    EXPECT_EQ(FitPageText(text), c.changed) << c.text.left(20).toStdString();
    EXPECT_EQ(text, c.fitted);
  }
}
