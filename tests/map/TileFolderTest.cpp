// The picker's view of a tile folder: which map files are tiles it may offer.
#include "Folders.h"
#include "MapFile.h"
#include "MapFileTestMap.h"
#include "MapSetFile.h"
#include "Paths.h"
#include "TileFolder.h"

#include <QDir>

namespace {

// Checks which files of a folder count as tiles and what is listed for them. SetUp writes good,
// foreign and damaged files into a temporary folder; the tests then either read one header through
// ReadTileHeader and compare its answer code, or run ScanTileFolder and compare the lists it
// fills. TileFilePaths, TileSizeTexts and TileDescriptions are parallel globals, one entry per
// tile. MapSetPath and GeoTiles are globals too and narrow the offer, so a test sets them before
// it reads or scans.
class TileFolderTest : public MapFileModelTest {
 protected:
  void SetUp() override {
    MapFileModelTest::SetUp();
    // A set path left here would hide the tile that shares its base name, as the test with
    // forest.qg3 shows.
    MapSetPath.clear();
    TileFolder = temp.file(QStringLiteral("tiles/"));
    QDir().mkpath(TileFolder);
    // The set is stored with a folder here and without one in the next file; both must match the
    // same placed tile, so only the file name may count.
    WriteMap(QStringLiteral("Forest.qm3"), 3, QStringLiteral("C:\\Sets\\riduda horizontal hex.tst"),
             QStringLiteral("Woods and a road"), 12, 9);
    WriteMap(QStringLiteral("HILLS.QM3"), 3, QStringLiteral("riduda horizontal hex.tst"),
             QString(), 6, 5);
    WriteMap(QStringLiteral("Desert.qm3"), 3, QStringLiteral("Other.tst"), QStringLiteral("Sand"), 4, 4);
    WriteMap(QStringLiteral("Whole Map.qm3"), 1, QStringLiteral("riduda horizontal hex.tst"),
             QStringLiteral("A map, not a tile"), 4, 4);
    // A tile saved before descriptions were stored: version 303, 5 x 4 hexes.
    WriteAllBytes(TileFolder + QStringLiteral("Old.qm3"),
                  Hex("00 00 01 2C 00 00 01 2F") + QByteArray("riduda horizontal hex.tst") +
                      QByteArray(1, '\0') + QByteArray("generic.ecx") + QByteArray(1, '\0') +
                      Hex("03 02 00 00 00 05 00 00 00 04 00 00 00 02 FE"));
    // Its header's end mark is not 0xFE.
    QByteArray wrongMark = ReadAllBytes(TileFolder + QStringLiteral("Old.qm3"));
    // Only the last byte changes, so the fields before it still parse: the header reports 5 x 4
    // and yet answers -3.
    wrongMark[wrongMark.size() - 1] = char(0x00);
    WriteAllBytes(TileFolder + QStringLiteral("Broken.qm3"), wrongMark);
    // The set name starts after 8 bytes and has 25 characters, so 30 bytes end inside it. The
    // sizes are never reached and stay 0.
    WriteAllBytes(TileFolder + QStringLiteral("Cut.qm3"), wrongMark.left(30));
    WriteAllBytes(TileFolder + QStringLiteral("notes.txt"), "not a map");
    // The model still holds the last map written; the tests must start without it.
    ResetMapFileGlobals();
  }
  void TearDown() override {
    MapSetPath.clear();
    TileFolder.clear();
    TileFilePaths.clear();
    TileSizeTexts.clear();
    TileDescriptions.clear();
    MapFileModelTest::TearDown();
  }

  // A map of the given kind written by the program's own writer.
  void WriteMap(const QString& name, uint8_t kind, const QString& set, const QString& description,
                int columns, int rows) {
    // Without the reset, AddLayer would add to the layers of the map written before.
    ResetMapFileGlobals();
    SetMapSize(2, columns, rows);
    MapKind = kind;
    MapSymbolSetFile = set;
    MapDescription = description;
    AddLayer(LayerSymbols, QStringLiteral("Surface Terrain")).Symbols.assign(size_t(columns * rows), {1});
    ASSERT_EQ(WriteMapFile(TileFolder + name), 1);
  }

  // What reading the header of a file of the tile folder answers.
  static int HeaderResult(const char* name) {
    int columns = 0;
    int rows = 0;
    QString description;
    return ReadTileHeader(TileFolder + QLatin1String(name), columns, rows, description);
  }
  QStringList ListedNames() const {
    QStringList names;
    for (const QString& path : TileFilePaths) names << ExtractFileName(path);
    return names;
  }
};

TEST_F(TileFolderTest, HeaderAnswersPerFile) {
  struct Case {
    const char* name;
    int result;
    int columns;
    int rows;
    const char* description;
  };
  const Case cases[] = {
      {"Forest.qm3", 1, 12, 9, "Woods and a road"},
      {"hills.qm3", 1, 6, 5, ""},
      {"Old.qm3", 1, 5, 4, "-"},
      {"Whole Map.qm3", -1, 4, 4, "A map, not a tile"},
      {"Broken.qm3", -3, 5, 4, "-"},
      {"Cut.qm3", -3, 0, 0, "-"},
      {"notes.txt", -3, 0, 0, ""},
      {"missing.qm3", -1, 0, 0, ""},
  };
  for (const Case& c : cases) {
    int columns = 0;
    int rows = 0;
    QString description;
    EXPECT_EQ(ReadTileHeader(TileFolder + QLatin1String(c.name), columns, rows, description), c.result)
        << c.name;
    // The code -1 is shared with a map of the wrong kind, so the missing file is told apart by
    // name; nothing but its answer is checked.
    if (c.result == -1 && QByteArray(c.name) == "missing.qm3") continue;
    EXPECT_EQ(columns, c.columns) << c.name;
    EXPECT_EQ(rows, c.rows) << c.name;
    // After -3 the description is not compared, so the texts given for those rows of the table
    // have no effect.
    if (c.result != -3) {
      EXPECT_EQ(description, QLatin1String(c.description)) << c.name;
    }
  }
}

TEST_F(TileFolderTest, EveryUsableTileIsListedWithItsSizeAndDescription) {
  ScanTileFolder();
  EXPECT_EQ(ListedNames(), (QStringList{"Desert.qm3", "Forest.qm3", "HILLS.QM3", "Old.qm3"}));
  EXPECT_EQ(TileSizeTexts, (QStringList{"(4,4)", "(12,9)", "(6,5)", "(5,4)"}));
  EXPECT_EQ(TileDescriptions, (QStringList{"Sand", "Woods and a road", "", "-"}));
  EXPECT_EQ(TileFilePaths[1], TileFolder + QStringLiteral("Forest.qm3"));
}

TEST_F(TileFolderTest, OnlyTilesOfTheFirstTilesSetAreOffered) {
  // One placed tile is enough to switch the set filter on. With none placed, Desert.qm3 is listed
  // as well.
  GeoTiles.resize(1);
  GeoTiles[0].SymbolSetName = "D:\\Tessaron\\Symbol Set\\riduda horizontal hex.tst";
  EXPECT_EQ(HeaderResult("Desert.qm3"), -4);
  ScanTileFolder();
  EXPECT_EQ(ListedNames(), (QStringList{"Forest.qm3", "HILLS.QM3", "Old.qm3"}));

  // The set file name is compared with its letter case.
  GeoTiles[0].SymbolSetName = "Riduda Horizontal Hex.tst";
  ScanTileFolder();
  EXPECT_TRUE(TileFilePaths.isEmpty());
}

TEST_F(TileFolderTest, TheMapBuiltFromTheCurrentSetIsNotOffered) {
  // The match ignores folder, extension and letter case: sets/forest.qg3 rules out Forest.qm3.
  MapSetPath = temp.file(QStringLiteral("sets/forest.qg3"));
  EXPECT_EQ(HeaderResult("Forest.qm3"), -9);
  ScanTileFolder();
  EXPECT_EQ(ListedNames(), (QStringList{"Desert.qm3", "HILLS.QM3", "Old.qm3"}));
}

TEST_F(TileFolderTest, AFolderThatIsGoneListsNothing) {
  // The first scan fills the lists; otherwise their being empty after the second would not prove
  // that a scan clears old entries.
  ScanTileFolder();
  ASSERT_FALSE(TileFilePaths.isEmpty());
  TileFolder = temp.file(QStringLiteral("gone/"));
  ScanTileFolder();
  EXPECT_TRUE(TileFilePaths.isEmpty());
  EXPECT_TRUE(TileSizeTexts.isEmpty());
  EXPECT_TRUE(TileDescriptions.isEmpty());
}

}  // namespace
