// Crafted maps and side files: a stored picture path built to keep the reader busy, a recent
// list that must be whole to replace the one in memory, and the limits a map may not exceed.
#include "BinaryIO.h"
#include "FileLimits.h"
#include "Folders.h"
#include "MapFile.h"
#include "MapFileTestMap.h"
#include "MapLayers.h"
#include "Paths.h"
#include "RecentFiles.h"

#include <QDir>
#include <QImage>

namespace {

class HostileMapFilesTest : public MapModelTest {
 protected:
  void SetUp() override {
    MapModelTest::SetUp();
    ResetMapFileGlobals();
    ProgramFolder = temp.path();
    RecentMaps.clear();
    QDir().mkpath(temp.file(QStringLiteral("Maps")));
  }
  void TearDown() override {
    RecentMaps.clear();
    ResetMapFileGlobals();
    MapModelTest::TearDown();
  }
  // About 29,000 characters: the real "Maps" folder in the wrong case, then back out, again
  // and again, then the file. Every detour once made the look-up list the folder again.
  QString Detour(const QString& file) const {
    return temp.path() + QStringLiteral("MAPS/../").repeated(3600) + file;
  }
  TempFolder temp;
};

}  // namespace

TEST_F(HostileMapFilesTest, PicturePathBuiltToListAFolderThousandsOfTimes) {
  QImage picture(4, 3, QImage::Format_RGB32);
  picture.fill(qRgb(1, 2, 3));
  ASSERT_TRUE(picture.save(temp.file(QStringLiteral("Maps/Castle.bmp")), "BMP"));
  BuildEveryKindMap(2, 2, 2);
  layer_struct& pictures = MapLayers[6];
  ASSERT_EQ(pictures.Kind, LayerImage);
  pictures.Images.assign(2, pictures.Images[0]);
  for (map_image_struct& image : pictures.Images)
    image.FileName = Detour(QStringLiteral("maps/castle.BMP"));
  const QString mapFile = temp.file(QStringLiteral("Maps/Crafted.qm3"));
  ASSERT_EQ(WriteMapFileCopy(mapFile), 1);
  ResetMapFileGlobals();

  const uint64_t before = PathLookupFolderListings();
  ASSERT_EQ(ReadMapFile(mapFile, QString(), 'S'), 1);
  // The stored path is refused unlisted; the picture is then found by its name beside the map,
  // and the map's folder is listed once for both pictures.
  EXPECT_LE(PathLookupFolderListings() - before, 2u);
  ASSERT_EQ(MapLayers[6].Images.size(), 2u);
  for (const map_image_struct& image : MapLayers[6].Images) {
    ASSERT_FALSE(image.Pictures.empty());
    ASSERT_TRUE(image.Pictures[0]);
    EXPECT_EQ(image.Pictures[0]->size(), QSize(4, 3));
  }
}

TEST_F(HostileMapFilesTest, PicturesBeyondTheMapsPixelBudgetStayEmptyAndOneBoxSaysSo) {
  auto save = [&](const char* name, int w, int h) {
    ASSERT_TRUE(SaveFilledPng(temp.file(QString::fromLatin1(name)), w, h));
  };
  save("a.png", 10, 10);
  save("b.png", 10, 20);
  save("c.png", 10, 10);
  // A picture of 57 bytes claiming 30,000 x 30,000 pixels (900 million): a header, an empty
  // data chunk and the end chunk.
  WriteAllBytes(temp.file(QStringLiteral("huge.png")),
                Hex("89 50 4E 47 0D 0A 1A 0A 00 00 00 0D 49 48 44 52 00 00 75 30 00 00 75 30 "
                    "08 02 00 00 00 E9 45 6F ED 00 00 00 00 49 44 41 54 35 AF 06 1E "
                    "00 00 00 00 49 45 4E 44 AE 42 60 82"));
  BuildEveryKindMap(2, 2, 2);
  layer_struct& pictures = MapLayers[6];
  ASSERT_EQ(pictures.Kind, LayerImage);
  auto name = [&](const char* file) { return temp.file(QString::fromLatin1(file)); };
  pictures.Images.assign(5, pictures.Images[0]);
  const char* files[] = {"a.png", "b.png", "a.png", "c.png", "huge.png"};
  for (size_t i = 0; i < 5; ++i) pictures.Images[i].FileName = name(files[i]);

  // 250 pixels: a (100) fits, b (200) no longer does, a again costs nothing, c (100) fits.
  TestDialogs dialogs;
  dialogs.expectSystemBox();
  EXPECT_EQ(LoadImageLayerFiles(250), 1);
  const bool loaded[] = {true, false, true, true, false};
  for (size_t i = 0; i < 5; ++i) {
    ASSERT_TRUE(pictures.Images[i].Pictures[0]) << i;
    EXPECT_EQ(!pictures.Images[i].Pictures[0]->isNull(), loaded[i]) << files[i];
  }
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_TRUE(dialogs.asked()[0].text.startsWith(QStringLiteral("Some pictures of this map were not loaded")));

  // With the program's own budget the small ones load and the giant is never decoded.
  TestDialogs again;
  again.expectSystemBox();
  EXPECT_EQ(LoadImageLayerFiles(), 1);
  EXPECT_FALSE(pictures.Images[1].Pictures[0]->isNull());
  EXPECT_TRUE(pictures.Images[4].Pictures[0]->isNull());
  EXPECT_EQ(again.asked().size(), 1u);
}

TEST_F(HostileMapFilesTest, RecentListWithAPathBuiltToListAFolderThousandsOfTimes) {
  const QString map = temp.file(QStringLiteral("Maps/Real.qm3"));
  WriteAllBytes(map, "m");
  WriteAllBytes(RecentFileListPath(), Hex("00 00 00 02") + Detour("real.QM3").toLatin1() + '\0' +
                                          map.toLatin1() + '\0');
  const uint64_t before = PathLookupFolderListings();
  LoadRecentFileList();
  EXPECT_LE(PathLookupFolderListings() - before, 1u);
  EXPECT_EQ(RecentMaps, (DynamicArray<QString>{map}));
}

TEST_F(HostileMapFilesTest, RecentListIsTakenOnlyWhenTheFileIsWhole) {
  const QString map = temp.file(QStringLiteral("Maps/Real.qm3"));
  WriteAllBytes(map, "m");
  const QByteArray entry = map.toLatin1() + '\0';
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"empty file", QByteArray()},
      {"cut in the count", Hex("00 00")},
      {"negative count", Hex("FF FF FF FF") + entry},
      {"count beyond the entries", Hex("00 00 00 02") + entry},
      {"absurd count", Hex("7F FF FF FF") + entry},
      {"last path without its end", Hex("00 00 00 01") + map.toLatin1()},
      {"bytes after the last path", Hex("00 00 00 01") + entry + "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecentMaps = {QStringLiteral("/kept/one.qm3"), QStringLiteral("/kept/two.qm3")};
    WriteAllBytes(RecentFileListPath(), c.bytes);
    TestDialogs local;
    local.expectSystemBox();
    LoadRecentFileList();
    EXPECT_EQ(RecentMaps, (DynamicArray<QString>{QStringLiteral("/kept/one.qm3"),
                                                 QStringLiteral("/kept/two.qm3")}));
    ASSERT_EQ(local.asked().size(), 1u);
    EXPECT_TRUE(local.asked()[0].text.startsWith(QStringLiteral("Could not load recent file list")));
  }
  // The whole file replaces the list.
  WriteAllBytes(RecentFileListPath(), Hex("00 00 00 01") + entry);
  LoadRecentFileList();
  EXPECT_EQ(RecentMaps, (DynamicArray<QString>{map}));
}

TEST_F(HostileMapFilesTest, RecentListKeepsItsMostRecentEntriesHoweverManyTheFileHolds) {
  // Every entry is looked up on disk at each start: a list of a few megabytes once held
  // hundreds of thousands of entries and took seconds to read.
  const QString first = temp.file(QStringLiteral("Maps/First.qm3"));
  const QString other = temp.file(QStringLiteral("Maps/Other.qm3"));
  WriteAllBytes(first, "m");
  WriteAllBytes(other, "m");
  const int stored = MaxRecentFiles + 500;
  QByteArray bytes = Hex("00 00 00 00");
  for (int i = 0; i < 4; ++i) bytes[i] = char(uint32_t(stored) >> (24 - 8 * i));
  bytes += first.toLatin1() + '\0';
  bytes += (other.toLatin1() + '\0').repeated(stored - 1);
  WriteAllBytes(RecentFileListPath(), bytes);
  LoadRecentFileList();
  ASSERT_EQ(RecentMaps.size(), size_t(MaxRecentFiles));
  EXPECT_EQ(RecentMaps.front(), first) << "the most recent entry comes first";
  // Saving never writes more than a start reads.
  RecentMaps.insert(RecentMaps.begin(), first);
  ASSERT_EQ(SaveRecentFileList(), 1);
  EXPECT_EQ(RecentMaps.size(), size_t(MaxRecentFiles));
  const QByteArray saved = ReadAllBytes(RecentFileListPath());
  QByteArray count(4, '\0');
  for (int i = 0; i < 4; ++i) count[i] = char(uint32_t(MaxRecentFiles) >> (24 - 8 * i));
  EXPECT_EQ(saved.left(4), count);
}

TEST_F(HostileMapFilesTest, MapsBeyondTheHexAndLevelLimitsAreRefusedAndTheOpenMapStays) {
  const struct {
    const char* what;
    int columns, rows, levels;
    bool opens;
  } cases[] = {
      {"the largest map", 1024, 1024, 4, true},
      {"one row more", 1024, 1025, 4, false},
      {"absurd size", 40000, 40000, 4, false},
      {"the most levels", 2, 2, MaxMapLevels, true},
      {"one level more", 2, 2, MaxMapLevels + 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetMapFileGlobals();
    TheFakeTerrainSet().levels = c.levels;
    SetMapSize(1, c.columns, c.rows);  // no layers: the header alone
    const QString crafted = temp.file(QStringLiteral("crafted.qm3"));
    ASSERT_EQ(WriteMapFileCopy(crafted), 1);
    ResetMapFileGlobals();
    SetMapSize(1, 3, 2);
    AddLayer(LayerSymbols, QStringLiteral("Open map")).Symbols.resize(6);
    TestDialogs local;
    if (!c.opens) local.expectSystemBox();
    EXPECT_EQ(ReadMapFile(crafted, QString(), 'S'), c.opens ? 1 : 0);
    if (c.opens) continue;
    EXPECT_EQ(MapData.HexCount, 6);
    ASSERT_EQ(MapLayers.size(), 1u);
    EXPECT_EQ(MapLayers[0].Name, QStringLiteral("Open map"));
    ASSERT_EQ(local.asked().size(), 1u);
    EXPECT_TRUE(local.asked()[0].text.startsWith(QStringLiteral("The map is too large to open")));
  }
}
