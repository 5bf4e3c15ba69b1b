// Edition 3's batch build: a "BUILD" hand-off names a map set; the program builds the map from
// the shipped tiles without showing anything, writes it beside the set, answers through the exit
// file and closes half a second later.
#include "BinaryIO.h"
#include "Folders.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "MapSetFile.h"
#include "TestSupport.h"
#include "TilePlacements.h"
#include "TileFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each tile is placed as 20 columns by 15 rows, so a second tile at column 20, row 2 ends at
// column 20 + 20 = 40 and row 2 + 15 = 17, the size the built map must have.
geo_maps_struct PlacedTile(const char* name, int column, int row, int flip, int mirror) {
  geo_maps_struct tile = TilePlacement(name, column, row, 20, 15, flip, mirror, 2);
  tile.SymbolSetName = "riduda horizontal hex.tst";
  return tile;
}

class HandoffBuildTest : public ::testing::Test {
 protected:
  // GTEST_SKIP and a failed ASSERT here skip the test body, but gtest still runs TearDown, which
  // therefore has to cope with a form that was not created.
  void SetUp() override {
    if (!QFileInfo::exists(QStringLiteral(QOR3_DATA "/Tessaron/Tiles/Crossroads.qm3")))
      GTEST_SKIP() << "no geomorphic tiles shipped";
    // The folder names end in a slash because the paths below are made by plain joining.
    shared = temp.file(QStringLiteral("MARN Shared/"));
    program = shared + QStringLiteral("Tessaron/");
    // The symbol sets and tiles go into the shared folder and "system" into the program folder
    // inside it, where the hand-off and exit files are exchanged.
    CopyShippedData(shared, {QStringLiteral("Tessaron/Symbol Set"), QStringLiteral("Tessaron/Tiles")});
    CopyShippedData(program, {QStringLiteral("system")});
    QDir().mkpath(shared + QStringLiteral("Maps"));
    set = shared + QStringLiteral("Maps/Two Tiles.qg3");
    builtMap = shared + QStringLiteral("Maps/Two Tiles.QM3");
    // The second tile lies right of the first, two rows lower, turned top to bottom.
    GeoTiles = {PlacedTile("Crossroads.qm3", 0, 0, 0, 0), PlacedTile("river bend.QM3", 20, 2, 1, 0)};
    // The set is written from the global GeoTiles. The list is cleared afterwards, so that the
    // program starts with no tiles in memory and must take them from the file.
    ASSERT_EQ(WriteMapSetFile(set), 1);
    GeoTiles.clear();
  }
  // The window goes first, while the globals it works on still hold their data. They outlive a
  // test, so each is put back to its empty state for the next one.
  void TearDown() override {
    form.reset();
    qunsetenv("QOR3_EDITION");
    MapData = map_data_struct();
    MapPath.clear();
    MapChanged = 0;
    GeoTiles.clear();
    GeoBuildTiles.clear();
    MapSetPath.clear();
    TileFolder.clear();
    HandoffCommand = 0;
  }

  void WriteHandoff(const QByteArray& command, const QByteArray& setPath) {
    // Every field ends in a zero byte, the last one too. The zeros are added as single characters
    // because a C string would be cut off at the first of them.
    QByteArray bytes = QByteArray("Scenario 12") + '\0' + QByteArray("second") + '\0' + command + '\0';
    // A null path leaves the fourth field out altogether, whereas an empty but non-null one would
    // still write its zero byte.
    if (!setPath.isNull()) bytes += setPath + '\0';
    WriteAllBytes(program + QStringLiteral("system/GM_Process.txt"), bytes);
  }

  // Starts edition 3 as the calling program would and waits until the window has closed itself.
  void RunToClose() {
    // The edition has to be in the environment before the window is constructed.
    qputenv("QOR3_EDITION", "3");
    MainFormOptions options;
    options.programFolder = program;
    form = std::make_unique<TMainForm>(options);
    // A failed ASSERT returns from this helper alone, and the calling test goes on with its own
    // checks.
    ASSERT_FALSE(StartupFailed);
    form->show();
    QElapsedTimer clock;
    clock.start();
    while (form->isVisible() && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(form->isVisible()) << "the program closes after the build";
    // The clock starts after show() returns, so the limit of 400 leaves 100 ms of slack below the
    // half second.
    EXPECT_GE(clock.elapsed(), 400) << "it closes half a second after the build";
  }

  QByteArray ExitBytes() const { return ReadAllBytes(program + QStringLiteral("system/GM_Exit.txt")); }

  TempFolder temp;
  TestDialogs dialogs;
  QString shared;
  QString program;
  QString set;
  QString builtMap;
  std::unique_ptr<TMainForm> form;
};

TEST_F(HandoffBuildTest, BuildsTheSetsMapBesideItAndNamesItInTheExitFile) {
  WriteHandoff("BUILD", set.toLatin1());
  RunToClose();
  ASSERT_TRUE(QFileInfo::exists(builtMap));
  // The answer is compared byte for byte: the path, a zero byte, then CR, CR, LF.
  EXPECT_EQ(ExitBytes(), builtMap.toLatin1() + Hex("00 0D 0D 0A"));
  EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("system/GM_Process.txt")))
      << "the hand-off file goes when the program closes";

  // The built map: both tiles at their saved places (40 columns, 2 + 15 rows), saved as a map.
  FILE* stream = OpenFileStream(builtMap, "rb");
  ASSERT_NE(stream, nullptr);
  map_file_header_struct header;
  const bool read = ReadMapFileHeader(stream, header);
  // The layer count is read straight after the header, so this read depends on ReadMapFileHeader
  // leaving the stream at the header's end.
  const int32_t layers = ReadBigEndianInt(stream);
  // The stream is closed before the first ASSERT on its contents, so that a failure does not leave
  // it open.
  std::fclose(stream);
  ASSERT_TRUE(read);
  EXPECT_EQ(header.Columns, 40);
  EXPECT_EQ(header.Rows, 17);
  EXPECT_EQ(header.Kind, 1);
  EXPECT_TRUE(header.SymbolSetFile.endsWith(QStringLiteral("/riduda horizontal hex.tst")))
      << header.SymbolSetFile.toStdString();
  EXPECT_GE(layers, 2);
}

TEST_F(HandoffBuildTest, NothingBuiltAnswersXCreate) {
  QByteArray damaged = ReadAllBytes(set);
  // Changing the last byte keeps the file's length, so the damage cannot be told from the size.
  damaged[damaged.size() - 1] = char(0);
  const QString damagedSet = shared + QStringLiteral("Maps/Damaged.qg3");
  WriteAllBytes(damagedSet, damaged);
  GeoTiles = {PlacedTile("Crossroads.qm3", 0, 0, 0, 0), PlacedTile("Nowhere.qm3", 20, 0, 0, 0)};
  const QString missingTile = shared + QStringLiteral("Maps/Missing Tile.qg3");
  // The set itself is written without complaint though one tile's file does not exist; the missing
  // tile must come to light in the build.
  ASSERT_EQ(WriteMapSetFile(missingTile), 1);
  GeoTiles.clear();

  struct Case {
    const char* name;
    QByteArray setPath;
    bool damagedBox;
  };
  const Case cases[] = {
      {"no set file", (shared + QStringLiteral("Maps/None.qg3")).toLatin1(), false},
      {"no fourth field", QByteArray(), false},
      {"a damaged set", damagedSet.toLatin1(), true},
      {"a tile that is not there", missingTile.toLatin1(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDialogs local;
    if (c.damagedBox) local.expectSystemBox();
    // An older answer lies in the exit file, so the check below also shows that the new answer
    // replaces it whole.
    WriteAllBytes(program + QStringLiteral("system/GM_Exit.txt"), "from before");
    WriteHandoff("BUILD", c.setPath);
    RunToClose();
    EXPECT_EQ(ExitBytes(), QByteArray("XCREATE") + Hex("00 0D 0D 0A"));
    // QDir matches name filters without regard to case unless told otherwise, so this would also
    // find a map ending in ".QM3".
    EXPECT_EQ(QDir(shared + QStringLiteral("Maps")).entryList({QStringLiteral("*.qm3")}, QDir::Files),
              QStringList()) << "no map is written";
    // RunToClose constructs the new window before its assignment would destroy the old one;
    // without this reset two windows would exist at once.
    form.reset();
  }
}

}  // namespace
