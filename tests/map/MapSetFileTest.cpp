/*
 * Checks that the tile list held in globals survives the trip to disk and back, that damaged or
 * oversized sets leave that list alone, how a stored tile name is looked up on disk, and what is
 * written for a handoff when the builder ends. The set tests fill GeoTiles and MapEcxFile, call
 * the writer or reader on a path in a temporary folder, then compare bytes, globals and the boxes
 * recorded by the test dialogs. One hand-built set of three tiles is the shared reference: the
 * write test expects exactly those bytes, and the damage tests overwrite fields in them by offset.
 * As the state is global, the fixture clears it before and after each test.
 */
#include "TilePlacements.h"
#include "BinaryIO.h"
#include "FileLimits.h"
#include "FileText.h"
#include "Folders.h"
#include "MapModelFixture.h"
#include "MapSetFile.h"
#include "MemoryBudget.h"
#include "TileFolder.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

namespace {

// Grid type 2 is the default, so records built from such tiles start their numbers with 00 00 00
// 02.
geo_maps_struct Tile(const QString& path, int column, int row, int columns, int rows, int flip,
                     int mirror, int gridType = 2) {
  return TilePlacement(path, column, row, columns, rows, flip, mirror, gridType);
}

// One tile record as the file stores it.
QByteArray Record(const char* name, const char* gridColumnRowSizeFlags) {
  // The name ends with a zero byte, followed by seven big-endian 32-bit numbers: grid type, first
  // column, first row, columns, rows, flip and mirror. A record is therefore the name's length
  // plus 1 plus 28 bytes: "Forest.qm3" takes 10 + 1 + 28 = 39. The offsets in the damage tests
  // rest on this layout.
  return QByteArray(name) + QByteArray(1, '\0') + Hex(gridColumnRowSizeFlags);
}

// Points ProgramFolder at a temporary folder, so that the exit file's "system" folder is looked
// for there. The base class is set up first and torn down last, and the folder is a member, so it
// outlives TearDown and ProgramFolder is restored before it goes.
class MapSetFileTest : public MapModelTest {
 protected:
  TempFolder temp;
  QString savedProgramFolder;
  void SetUp() override {
    MapModelTest::SetUp();
    savedProgramFolder = ProgramFolder;
    ProgramFolder = temp.path();
    GeoTiles.clear();
    MapEcxFile.clear();
    MapSetPath.clear();
  }
  void TearDown() override {
    GeoTiles.clear();
    MapEcxFile.clear();
    MapSetPath.clear();
    ProgramFolder = savedProgramFolder;
    MapModelTest::TearDown();
  }

  // Three tiles: placed, flipped and mirrored, and one not yet placed.
  void ThreeTiles() {
    // The three tiles differ in what a save must treat differently: folder parts that are dropped,
    // an upper-case extension that is kept, and NoValue coordinates that go out as 63000 (00 00 F6
    // 18). Only the first tile's symbol set name reaches the file; "ignored.tst" on the second
    // must not show up in the bytes.
    GeoTiles.clear();
    GeoTiles.push_back(Tile("/tiles/Forest.qm3", 0, 0, 41, 31, 0, 0));
    GeoTiles[0].SymbolSetName = "C:\\sets\\riduda horizontal hex.set";
    GeoTiles.push_back(Tile("/other/Hills.QM3", 41, 0, 20, 10, 1, 1));
    GeoTiles[1].SymbolSetName = "ignored.tst";
    GeoTiles.push_back(Tile("Lake.qm3", NoValue, NoValue, 5, 6, 0, 1, 1));
  }

  // The file ThreeTiles() gives with MapEcxFile empty beforehand.
  static QByteArray ThreeTileBytes() {
    // The set starts with the tile count and the number 300 (00 00 01 2C), both big-endian, so the
    // first record begins at byte 8. After the records come the symbol set name and its companion
    // .ecx name, each ending in a zero byte, and the end mark FE. In all that is 8 + 39 + 38 + 37
    // + 26 + 26 + 1 = 175 bytes.
    return Hex("00 00 00 03 00 00 01 2C") +
           Record("Forest.qm3", "00 00 00 02 00 00 00 00 00 00 00 00 00 00 00 29 00 00 00 1F "
                                "00 00 00 00 00 00 00 00") +
           Record("Hills.QM3", "00 00 00 02 00 00 00 29 00 00 00 00 00 00 00 14 00 00 00 0A "
                               "00 00 00 01 00 00 00 01") +
           Record("Lake.qm3", "00 00 00 01 00 00 F6 18 00 00 F6 18 00 00 00 05 00 00 00 06 "
                              "00 00 00 00 00 00 00 01") +
           QByteArray("riduda horizontal hex.set") + QByteArray(1, '\0') +
           QByteArray("riduda horizontal hex.ecx") + QByteArray(1, '\0') + Hex("FE");
  }

  QString SetFile() const { return temp.file(QStringLiteral("set.qg3")); }
};

TEST_F(MapSetFileTest, WritesTheTileListByteForByte) {
  ThreeTiles();
  ASSERT_EQ(WriteMapSetFile(SetFile()), 1);
  EXPECT_EQ(ReadAllBytes(SetFile()), ThreeTileBytes());
  // Saving also changes a global: SetUp left MapEcxFile empty, and the name derived for the file
  // stays in it afterwards.
  EXPECT_EQ(MapEcxFile, QStringLiteral("riduda horizontal hex.ecx")) << "the new name stays";
  EXPECT_TRUE(LeftoverTemporaries(temp.path()).isEmpty());
}

TEST_F(MapSetFileTest, ReadsTheHandBuiltFileAndWritesItBackUnchanged) {
  ThreeTiles();
  // This is a copy, so clearing GeoTiles next leaves the expected values intact and everything
  // compared below must come from the file.
  const DynamicArray<geo_maps_struct> expected = GeoTiles;
  GeoTiles.clear();
  WriteAllBytes(SetFile(), ThreeTileBytes());
  ASSERT_EQ(ReadMapSetFile(SetFile()), 1);
  ASSERT_EQ(GeoTiles.size(), 3u);
  const char* names[] = {"Forest.qm3", "Hills.QM3", "Lake.qm3"};
  for (size_t i = 0; i < 3; ++i) {
    const geo_maps_struct& tile = GeoTiles[i];
    EXPECT_EQ(tile.MapPath, QString::fromLatin1(names[i])) << "only the file name is kept";
    EXPECT_EQ(tile.FirstColumn, expected[i].FirstColumn) << i;
    EXPECT_EQ(tile.FirstRow, expected[i].FirstRow) << i;
    EXPECT_EQ(tile.Columns, expected[i].Columns) << i;
    EXPECT_EQ(tile.Rows, expected[i].Rows) << i;
    EXPECT_EQ(tile.GridType, expected[i].GridType) << i;
    EXPECT_EQ(tile.Flip, expected[i].Flip) << i;
    EXPECT_EQ(tile.Mirror, expected[i].Mirror) << i;
  }
  EXPECT_EQ(GeoTiles[0].SymbolSetName, QStringLiteral("riduda horizontal hex.set"));
  // The file holds one symbol set name for the whole set, and the reader gives it to the first
  // tile; the others stay empty.
  EXPECT_TRUE(GeoTiles[1].SymbolSetName.isEmpty());
  EXPECT_TRUE(GeoTiles[2].SymbolSetName.isEmpty());
  EXPECT_EQ(MapEcxFile, QStringLiteral("riduda horizontal hex.ecx"));

  const QString again = temp.file(QStringLiteral("again.qg3"));
  ASSERT_EQ(WriteMapSetFile(again), 1);
  // The read restored MapEcxFile to a name that is neither empty nor "generic.ecx", so the second
  // save keeps it and the bytes match in full.
  EXPECT_EQ(ReadAllBytes(again), ThreeTileBytes());
}

TEST_F(MapSetFileTest, CompanionNameRule) {
  // The first tile's symbol set name and the previous companion name together decide what is
  // written. An empty or "generic.ecx" companion is replaced by the one belonging to the set, or
  // by "generic.ecx" when the set has none of its own. Any other name, such as "own.ecx", wins
  // over the set. With no symbol set name at all, the previous companion is kept.
  struct Case {
    const char* set;
    const char* before;
    const char* written;
  };
  const Case cases[] = {
      {"riduda horizontal hex.set", "", "riduda horizontal hex.ecx"},
      {"riduda horizontal hex.set", "generic.ecx", "riduda horizontal hex.ecx"},
      {"riduda horizontal hex.set", "own.ecx", "own.ecx"},
      {"Riduda Horizontal Hex.set", "", "generic.ecx"},  // the name is matched with its case
      {"riduda horizontal hex.tst", "", "generic.ecx"},
      {"", "kept.ecx", "kept.ecx"},
  };
  for (const Case& c : cases) {
    GeoTiles.assign(1, Tile("a.qm3", 0, 0, 1, 1, 0, 0));
    GeoTiles[0].SymbolSetName = c.set;
    MapEcxFile = QString::fromLatin1(c.before);
    ASSERT_EQ(WriteMapSetFile(SetFile()), 1) << c.set;
    EXPECT_EQ(MapEcxFile, QString::fromLatin1(c.written)) << c.set << " / " << c.before;
    const QByteArray bytes = ReadAllBytes(SetFile());
    EXPECT_TRUE(bytes.endsWith(QByteArray(c.written) + QByteArray(1, '\0') + Hex("FE")))
        << c.set << " / " << c.before;
  }
}

TEST_F(MapSetFileTest, EmptyTileListWritesNothing) {
  // An empty list is refused before a file is created, which matches the reader's -1 for a set
  // that lists no tiles.
  EXPECT_EQ(WriteMapSetFile(SetFile()), -1);
  EXPECT_FALSE(QFile::exists(SetFile()));
}

TEST_F(MapSetFileTest, FailedWriteKeepsThePreviousSetAndSaysSo) {
  ThreeTiles();
  WriteAllBytes(SetFile(), "previous set");
  // The answer has to be queued before the write, because the failing save puts up a box that
  // waits for one.
  dialogs.answerStandard(StandardButton::Ok);
  {
    // The device fills after the first bytes of the new set.
    FileSizeLimit full(20);
    EXPECT_EQ(WriteMapSetFile(SetFile()), -1);
  }
  // The limit ended with the block above, and the full 175 bytes could not fit in its 20. That the
  // old content is still whole and no temporary is left shows that a save which breaks off part
  // way does not touch the existing set.
  EXPECT_EQ(ReadAllBytes(SetFile()), QByteArray("previous set"));
  EXPECT_TRUE(LeftoverTemporaries(temp.path()).isEmpty());
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("Could not open selected file for write: ") + SetFile() +
                                          QStringLiteral("\nThe file could not be written: ") + QString::fromLocal8Bit(std::strerror(EFBIG)) + QLatin1Char('.'));
  EXPECT_EQ(GeoTiles.size(), 3u);

  // The second failure has another cause: the target's folder does not exist, so the save cannot
  // even start. It shows a box too and needs its own answer.
  dialogs.answerStandard(StandardButton::Ok);
  EXPECT_EQ(WriteMapSetFile(temp.file(QStringLiteral("no folder/set.qg3"))), -1);
}

// A set stores its tiles by name: a tile from a folder the file cannot keep is stored by its
// name like any other; a tile whose name it cannot keep stops the save with a box naming it,
// and nothing is written.
TEST_F(MapSetFileTest, ATileNameTheFileCannotKeepIsRefused) {
  GeoTiles.assign(1, Tile("/tiles/\u5730\u56F3/Forest.qm3", 0, 0, 41, 31, 0, 0));
  GeoTiles[0].SymbolSetName = "/sets/\u5730\u56F3/riduda horizontal hex.set";
  ASSERT_EQ(WriteMapSetFile(SetFile()), 1);
  // The reference shortened to its header and first record, 8 + 39 = 47 bytes, with the low byte
  // of the count at offset 3 changed from 3 to 1. The folder names outside the file's character
  // set are gone from both the tile path and the symbol set path, so they do not hinder the save.
  EXPECT_EQ(ReadAllBytes(SetFile()), ThreeTileBytes().left(8 + 39).replace(3, 1, Hex("01")) +
                                         QByteArray("riduda horizontal hex.set") + QByteArray(1, '\0') +
                                         QByteArray("riduda horizontal hex.ecx") + QByteArray(1, '\0') + Hex("FE"));

  const QString other = temp.file(QStringLiteral("other.qg3"));
  GeoTiles.push_back(Tile("/tiles/\u4E00go.qm3", 41, 0, 20, 10, 0, 0));
  dialogs.answerStandard(StandardButton::Ok);
  EXPECT_EQ(WriteMapSetFile(other), -1);
  // One box in total also shows that the first save, with only the folders out of range, raised
  // none.
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("Could not open selected file for write: ") + other +
                                         QStringLiteral("\n") + RefusedTextNote(QStringLiteral("\u4E00go.qm3")));
  EXPECT_FALSE(QFile::exists(other));
  EXPECT_TRUE(LeftoverTemporaries(temp.path()).isEmpty());
}

// A tile stored by its name is found beside the set first, in whatever folder the set lies.
TEST_F(MapSetFileTest, ATileStoredByNameIsFoundBesideTheSet) {
  const QString folder = temp.file(QStringLiteral("\u5730\u56F3/"));
  ASSERT_TRUE(QDir().mkpath(folder));
  WriteAllBytes(folder + QStringLiteral("Forest.QM3"), "tile");
  TileFolder = temp.path();
  // The result carries the spelling found on disk, "Forest.QM3", not the "forest.qm3" that was
  // asked for.
  EXPECT_EQ(FindMapSetTile(QStringLiteral("forest.qm3"), folder + QStringLiteral("set.qg3")),
            folder + QStringLiteral("Forest.QM3"));
  EXPECT_EQ(FindMapSetTile(QStringLiteral("Lake.qm3"), folder + QStringLiteral("set.qg3")),
            QStringLiteral("Lake.qm3"))
      << "left to the map opener's own search";
  // The fixture's own SetUp and TearDown do not touch TileFolder, so a test that sets it clears it
  // again, or the value would stay for later tests.
  TileFolder.clear();
}

TEST_F(MapSetFileTest, FindsTheSetWhateverItsLetterCase) {
  WriteAllBytes(temp.file(QStringLiteral("Big Set.QG3")), ThreeTileBytes());
  EXPECT_EQ(ReadMapSetFile(temp.file(QStringLiteral("big set.qg3"))), 1);
  EXPECT_EQ(GeoTiles.size(), 3u);
}

TEST_F(MapSetFileTest, MissingOrEmptySetsReadAsMinusOneAndChangeNothing) {
  ThreeTiles();
  MapEcxFile = QStringLiteral("mine.ecx");
  EXPECT_EQ(ReadMapSetFile(temp.file(QStringLiteral("none.qg3"))), -1);
  EXPECT_EQ(ReadMapSetFile(QString()), -1);
  QDir().mkpath(temp.file(QStringLiteral("folder.qg3")));
  EXPECT_EQ(ReadMapSetFile(temp.file(QStringLiteral("folder.qg3"))), -1);
  // A well-formed set with a count of 0, two empty names and the end mark. It counts as empty and
  // gives -1 without a box, unlike a damaged set, which gives -3 and shows one.
  WriteAllBytes(SetFile(), Hex("00 00 00 00 00 00 01 2C 00 00 FE"));
  EXPECT_EQ(ReadMapSetFile(SetFile()), -1);
  EXPECT_EQ(GeoTiles.size(), 3u);
  EXPECT_EQ(MapEcxFile, QStringLiteral("mine.ecx"));
}

TEST_F(MapSetFileTest, DamagedSetsReadAsMinusThreeAndKeepTheTileList) {
  const QByteArray good = ThreeTileBytes();
  QByteArray wrongMark = good;
  wrongMark[wrongMark.size() - 1] = char(0xFD);
  QByteArray farTile = good;
  // The first tile placed at column 2,000,000,000.
  farTile.replace(8 + 11 + 4, 4, Hex("77 35 94 00"));
  QByteArray farCorner = farTile;
  // ... and at row 2,000,000,000 too.
  farCorner.replace(8 + 11 + 8, 4, Hex("77 35 94 00"));
  // Placed by one coordinate only, the other 63000: the map's width (or height) still counts it.
  QByteArray farColumnOnly = farTile;
  farColumnOnly.replace(8 + 11 + 8, 4, Hex("00 00 F6 18"));
  QByteArray farRowOnly = good;
  farRowOnly.replace(8 + 11 + 4, 4, Hex("00 00 F6 18"));
  farRowOnly.replace(8 + 11 + 8, 4, Hex("77 35 94 00"));
  // Each start inside the largest map, together beyond it: column 2,000 and row 2,000.
  QByteArray farApart = good;
  // The first tile now starts at column 2,000 and the second at row 2,000. A map holding both
  // would need 2,000 + 41 = 2,041 columns and 2,000 + 10 = 2,010 rows, over four million cells.
  // The second offset skips the header (8), the whole first record (11 + 28), the second name (10)
  // and two numbers (8).
  farApart.replace(8 + 11 + 4, 4, Hex("00 00 07 D0"));
  farApart.replace(8 + 11 + 28 + 10 + 8, 4, Hex("00 00 07 D0"));
  QByteArray negativeSize = good;
  // Offset 12 within the numbers is the column count; FF FF FF FF reads as -1 when signed.
  negativeSize.replace(8 + 11 + 12, 4, Hex("FF FF FF FF"));
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  // Cutting at 40 bytes ends inside the first record, which runs from byte 8 to byte 46. With a
  // count of 4, the symbol set name would be taken for a fourth tile name; after it only 27 bytes
  // are left, one short of the 28 a record's numbers need.
  const std::vector<Case> cases = {
      {"wrong end mark", wrongMark},
      {"no end mark", good.left(good.size() - 1)},
      {"cut inside a record", good.left(40)},
      {"cut before the version", Hex("00 00 00 01")},
      {"a count of 2^31 - 1", Hex("7F FF FF FF 00 00 01 2C") + good.mid(8)},
      {"a negative count", Hex("FF FF FF FE 00 00 01 2C") + good.mid(8)},
      {"one tile more than stored", Hex("00 00 00 04") + good.mid(4)},
      {"a tile beyond any map", farTile},
      {"a tile beyond any map both ways", farCorner},
      {"a tile beyond any map by its column, its row not placed", farColumnOnly},
      {"a tile beyond any map by its row, its column not placed", farRowOnly},
      {"two tiles starting beyond any map together", farApart},
      {"a tile of negative size", negativeSize},
      {"empty file", QByteArray()},
  };
  for (const Case& c : cases) {
    // Both globals are reset for each case, so the checks below show that this very read left them
    // alone: a set must be accepted as a whole before it replaces the current one.
    GeoTiles.assign(1, Tile("kept.qm3", 0, 0, 2, 2, 0, 0));
    MapEcxFile = QStringLiteral("mine.ecx");
    WriteAllBytes(SetFile(), c.bytes);
    // A fresh recorder per case keeps the count of boxes at one; a shared one would add them up
    // over the loop.
    TestDialogs local;
    local.expectSystemBox();
    EXPECT_EQ(ReadMapSetFile(SetFile()), -3) << c.name;
    ASSERT_EQ(GeoTiles.size(), 1u) << c.name;
    EXPECT_EQ(GeoTiles[0].MapPath, QStringLiteral("kept.qm3")) << c.name;
    EXPECT_EQ(MapEcxFile, QStringLiteral("mine.ecx")) << c.name;
    ASSERT_EQ(local.asked().size(), 1u) << c.name;
    EXPECT_EQ(local.asked()[0].caption, QStringLiteral("File Error")) << c.name;
    EXPECT_TRUE(local.asked()[0].text.contains(SetFile())) << c.name;
  }
}

TEST_F(MapSetFileTest, ASetListsAtMostTheTileLimit) {
  // Unplaced tiles of no size fit any map, so only the tile limit stands in their way.
  auto setOf = [](int32_t count) {
    QByteArray bytes;
    // Writes the count high byte first, as the file does: 1000 becomes 00 00 03 E8.
    for (int shift : {24, 16, 8, 0}) bytes += char((count >> shift) & 0xFF);
    bytes += Hex("00 00 01 2C");
    for (int32_t i = 0; i < count; ++i)
      bytes += Record("t.qm3", "00 00 00 02 00 00 F6 18 00 00 F6 18 00 00 00 00 00 00 00 00 "
                               "00 00 00 00 00 00 00 00");
    return bytes + QByteArray("s.tst") + QByteArray(1, '\0') + QByteArray(1, '\0') + Hex("FE");
  };
  // Both sides of the limit are tried: exactly the limit loads, one more is refused with -3 and
  // the old list stays.
  WriteAllBytes(SetFile(), setOf(MaxMapSetTiles));
  EXPECT_EQ(ReadMapSetFile(SetFile()), 1);
  EXPECT_EQ(GeoTiles.size(), size_t(MaxMapSetTiles));

  GeoTiles.assign(1, Tile("kept.qm3", 0, 0, 2, 2, 0, 0));
  WriteAllBytes(SetFile(), setOf(MaxMapSetTiles + 1));
  TestDialogs local;
  local.expectSystemBox();
  EXPECT_EQ(ReadMapSetFile(SetFile()), -3);
  ASSERT_EQ(GeoTiles.size(), 1u);
  EXPECT_EQ(GeoTiles[0].MapPath, QStringLiteral("kept.qm3"));
  ASSERT_EQ(local.asked().size(), 1u);
  EXPECT_TRUE(local.asked()[0].text.contains(QStringLiteral("a map set holds at most 1000")));
}

TEST_F(MapSetFileTest, AbsurdTileCountIsRefusedBeforeAnythingIsAllocated) {
  SKIP_WITHOUT_MEMORY_BUDGET();
  // Room for one record only; the count claims 2^31 - 1, which as a list would need over 100 GB.
  WriteAllBytes(SetFile(), Hex("7F FF FF FF 00 00 01 2C") + ThreeTileBytes().mid(8));
  const QString path = SetFile();
  // The result is checked inside the budgeted run. A reader that sized its list from the count
  // before looking at the records would go far past 64 MiB and not come back as Passed.
  const BudgetRun run = RunWithinMemoryBudget(64 * MiB, [&path] {
    TestDialogs local;
    local.expectSystemBox();
    return ReadMapSetFile(path) == -3 && GeoTiles.empty();
  });
  EXPECT_EQ(run, BudgetRun::Passed);
}

TEST_F(MapSetFileTest, ExitFileNamesTheBuiltMapBesideTheSet) {
  QDir().mkpath(temp.file(QStringLiteral("system")));
  WriteAllBytes(temp.file(QStringLiteral("Castle.QG3")), "set");
  WriteAllBytes(temp.file(QStringLiteral("plain.qm3")), "map");
  struct Case {
    QString setPath;
    QString text;
  };
  // An existing set gives its own path with the extension changed to ".QM3". It is found whatever
  // its letter case, but the text keeps the spelling in MapSetPath, as "castle.QM3" shows. A path
  // that is already a map is passed on unchanged, and a missing or empty one gives "XCREATE".
  const std::vector<Case> cases = {
      {temp.file(QStringLiteral("Castle.QG3")), temp.file(QStringLiteral("Castle.QM3"))},
      {temp.file(QStringLiteral("castle.qg3")), temp.file(QStringLiteral("castle.QM3"))},
      {temp.file(QStringLiteral("plain.qm3")), temp.file(QStringLiteral("plain.qm3"))},
      {temp.file(QStringLiteral("gone.qg3")), QStringLiteral("XCREATE")},
      {QString(), QStringLiteral("XCREATE")},
  };
  for (const Case& c : cases) {
    MapSetPath = c.setPath;
    EXPECT_EQ(BuilderExitText(), c.text) << c.setPath.toStdString();
    ASSERT_TRUE(WriteBuilderExitFile(2));
    // The text is followed by a zero byte and 0D 0D 0A. Each round overwrites the file, so a
    // shorter text must not leave the end of a longer one behind.
    EXPECT_EQ(ReadAllBytes(temp.file(QStringLiteral("system/GM_Exit.txt"))),
              c.text.toLatin1() + Hex("00 0D 0D 0A"))
        << c.setPath.toStdString();
  }
}

TEST_F(MapSetFileTest, ExitFileIsWrittenOnlyForAHandoff) {
  QDir().mkpath(temp.file(QStringLiteral("system")));
  // With 0 there is no handoff and no file may appear; the tests use 1, 2 and 3 as values that do
  // call for a write.
  EXPECT_FALSE(WriteBuilderExitFile(0));
  EXPECT_FALSE(QFile::exists(temp.file(QStringLiteral("system/GM_Exit.txt"))));
  EXPECT_TRUE(WriteBuilderExitFile(3));
  EXPECT_EQ(ReadAllBytes(temp.file(QStringLiteral("system/GM_Exit.txt"))),
            QByteArray("XCREATE") + Hex("00 0D 0D 0A"));
}

TEST_F(MapSetFileTest, ExitFileThatCannotBeWrittenShowsNothing) {
  // No system folder: the write fails quietly (the test dialogs fail on any box).
  EXPECT_FALSE(WriteBuilderExitFile(1));
  EXPECT_FALSE(QFile::exists(temp.file(QStringLiteral("system/GM_Exit.txt"))));
}

}  // namespace

namespace {

TEST_F(MapSetFileTest, TilesNamedBySetAreFoundBesideItThenInTheTileFolder) {
  QDir().mkpath(temp.file(QStringLiteral("sets")));
  QDir().mkpath(temp.file(QStringLiteral("tiles")));
  WriteAllBytes(temp.file(QStringLiteral("sets/Both.qm3")), "beside");
  WriteAllBytes(temp.file(QStringLiteral("tiles/both.qm3")), "in tiles");
  WriteAllBytes(temp.file(QStringLiteral("tiles/Only Here.QM3")), "in tiles");
  TileFolder = temp.file(QStringLiteral("tiles/"));
  const QString setPath = temp.file(QStringLiteral("sets/set.qg3"));
  struct Case {
    QString stored;
    QString found;
  };
  // "both.qm3" lies in both folders, and the one beside the set wins. A name found in neither
  // folder comes back as stored, and so does "..", which is a folder and not a tile name.
  const std::vector<Case> cases = {
      {QStringLiteral("both.qm3"), temp.file(QStringLiteral("sets/Both.qm3"))},
      {QStringLiteral("only here.qm3"), temp.file(QStringLiteral("tiles/Only Here.QM3"))},
      // A stored folder part is never followed; only the name is looked up.
      {QStringLiteral("..\\elsewhere\\Only Here.qm3"), temp.file(QStringLiteral("tiles/Only Here.QM3"))},
      {QStringLiteral("nowhere.qm3"), QStringLiteral("nowhere.qm3")},
      {QStringLiteral(".."), QStringLiteral("..")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindMapSetTile(c.stored, setPath), c.found) << c.stored.toStdString();
  TileFolder.clear();
}

}  // namespace
