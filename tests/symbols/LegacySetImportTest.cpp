/*
 * Converts hand-built sets of the old format into terrain and unit sets and checks the result in
 * memory and on disk. A test typically writes a .set with its sheets into the temporary folder,
 * may damage or remove one of them, and then converts directly or through the calls that open a
 * map's sets, choose a unit set or import cards. The outcome is read from shared globals such as
 * TerrainSymbolSets, UnitSymbolSets and GridSidesFlag, from the files left behind and from the
 * recorded dialogs. Expected boxes are announced before the call that raises them.
 */
#include "Folders.h"
#include "LegacyFileBytes.h"
#include "LegacySetImport.h"
#include "MemoryBudget.h"
#include "Paths.h"
#include "SymbolSetOpening.h"
#include "SymbolTestSets.h"
#include "ZoomGeometry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {
constexpr int CellSize[3] = {LegacySetCellSize[0], LegacySetCellSize[1], LegacySetCellSize[2]};
LegacyBytes LegacySet(int first, int version) { return LegacySetFixture(first, version); }

class LegacySetImport : public SymbolTest {
 protected:
  // Writes the .set with its terrain and unit sheets and returns the path of the .set. The check
  // is an EXPECT because the ASSERT macros return without a value and so cannot stand in a
  // function that returns a string.
  QString WriteSet(int first, int version, const char* name = "Woods") {
    const QString base = temp.file(QString::fromLatin1(name));
    EXPECT_TRUE(WriteLegacySetFiles(base, LegacySet(first, version)));
    return base + QStringLiteral(".set");
  }
  // Renames the unit sheets of levels 1 to `levels` of the set as an old game names its card
  // sheets: "<name>-u1.BMP" becomes "<name>1.BMP".
  bool NameAsCardSheets(const char* name, int levels) {
    bool renamed = true;
    for (int k = 1; k <= levels; ++k) {
      const QString from = QStringLiteral("%1-u%2.BMP").arg(QLatin1String(name)).arg(k);
      const QString to = QStringLiteral("%1%2.BMP").arg(QLatin1String(name)).arg(k);
      // The rename stands before the && so that it is tried for every level, even after an earlier
      // one failed.
      renamed = QFile::rename(temp.file(from), temp.file(to)) && renamed;
    }
    return renamed;
  }
};
}  // namespace

TEST_F(LegacySetImport, HandBuiltSetConvertsToTerrainAndUnitSets) {
  const QString path = WriteSet(254, 301);
  int unitSlot = -1;
  ASSERT_EQ(ConvertLegacySymbolSet(path, false, true, &unitSlot), 1);
  ASSERT_EQ(TerrainSymbolSets.size(), 1u);
  const symbol_data& terrain = TerrainSymbolSets[0];
  EXPECT_EQ(terrain.Path, temp.file("Woods.tst"));
  EXPECT_EQ(MapSymbolSetFile, temp.file("Woods.tst"));
  EXPECT_EQ(terrain.GridType, 2);
  EXPECT_EQ(terrain.HexFlag, 1);
  EXPECT_EQ(terrain.LevelCount, 3);
  EXPECT_EQ(terrain.ViewNames, DynamicArray<QString>{"Winter"});
  ASSERT_EQ(terrain.Symbols.size(), 2u);
  EXPECT_EQ(terrain.Symbols[1].Name, QStringLiteral("Forest"));
  // Forest is symbol 1, the second cell in the row, so its left edge is one cell width in: 20, 40
  // and 60 at the three levels. Edges are inclusive, which puts the bottom at the cell size less
  // one.
  EXPECT_EQ(terrain.Symbols[1].Left, (DynamicArray<int>{20, 40, 60}));
  EXPECT_EQ(terrain.Symbols[1].Bottom, (DynamicArray<int>{19, 39, 59}));
  EXPECT_EQ(terrain.Symbols[0].StoredInt, 7);
  ASSERT_EQ(terrain.Symbols[0].GameViews.size(), 1u);
  EXPECT_EQ(terrain.Symbols[0].GameViews[0].AltSymbol, 1);
  EXPECT_EQ(terrain.Symbols[0].GameViews[0].CanRotate, 0);  // before version 302
  EXPECT_EQ(terrain.DisplayOrder, (DynamicArray<int>{1, 0}));
  // The old sheets are used in place, pixel for pixel.
  const QImage sheet(temp.file("Woods-t2.BMP"));
  // Level index 1 has cells of 40 pixels, so symbol 1 is the square at x 40 of the second sheet.
  // The copy is brought to SheetFormat because images of different formats compare as unequal.
  EXPECT_EQ(CellPicture(terrain, 1, 1), sheet.copy(40, 0, 40, 40).convertToFormat(SheetFormat));
  ASSERT_GE(unitSlot, 0);
  EXPECT_EQ(UnitSymbolSets[size_t(unitSlot)].Symbols[0].Name, QStringLiteral("Tank"));
  EXPECT_EQ(UnitSymbolSetFile, temp.file("Woods.ust"));
  // Written without sheets; the ".set" itself moved into the auto-preserve folder, the sheets
  // stay (copied there too).
  EXPECT_TRUE(QFileInfo::exists(temp.file("Woods.tst")));
  EXPECT_TRUE(QFileInfo::exists(temp.file("Woods.ust")));
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_TRUE(QFileInfo::exists(temp.file("QOR3 Auto Preserve/Woods.set")));
  EXPECT_TRUE(QFileInfo::exists(temp.file("Woods-t1.BMP")));
  // The written sets read back as converted.
  symbol_data back;
  ASSERT_EQ(ReadSymbolSetFile(temp.file("Woods.tst"), 1, back), 1);
  ASSERT_EQ(back.Symbols.size(), 2u);
  EXPECT_EQ(back.Symbols[1].Right, terrain.Symbols[1].Right);
  EXPECT_EQ(back.DisplayOrder, terrain.DisplayOrder);
}

// Each conversion here takes over the map's terrain set, so index 0 refers to the set converted
// last and nothing has to be freed in between.
TEST_F(LegacySetImport, OlderVersionsAndTheCanRotateFlag) {
  // First byte 252: no level byte, no views, base-250 flags, no order blocks.
  ASSERT_EQ(ConvertLegacySymbolSet(WriteSet(252, 252), false, false), 1);
  EXPECT_TRUE(TerrainSymbolSets[0].ViewNames.empty());
  EXPECT_TRUE(TerrainSymbolSets[0].Symbols[0].GameViews.empty());
  EXPECT_EQ(TerrainSymbolSets[0].DisplayOrder, (DynamicArray<int>{0, 1}));
  // 253: byte flags.
  ASSERT_EQ(ConvertLegacySymbolSet(WriteSet(253, 253, "Hills"), false, false), 1);
  EXPECT_EQ(TerrainSymbolSets[0].Symbols[1].Name, QStringLiteral("Forest"));
  // 302: every game view carries its can-rotate flag.
  ASSERT_EQ(ConvertLegacySymbolSet(WriteSet(255, 302, "Rivers"), false, false), 1);
  EXPECT_EQ(TerrainSymbolSets[0].Symbols[0].GameViews[0].CanRotate, 1);
  EXPECT_EQ(TerrainSymbolSets[0].DisplayOrder, (DynamicArray<int>{1, 0}));
}

// With true as the second argument only the unit part is taken into use: the terrain part is
// converted and written to Woods.tst, but the set the map already has stays in place.
TEST_F(LegacySetImport, AsAUnitSetTheMapsTerrainSetStays) {
  MakeTerrainSet(1, {10}, 3);
  const QString before = TerrainSymbolSets[0].Symbols[2].Name;
  MapSymbolSetFile = QStringLiteral("kept.tst");
  int unitSlot = -1;
  ASSERT_EQ(ConvertLegacySymbolSet(WriteSet(254, 301), true, false, &unitSlot), 1);
  ASSERT_EQ(TerrainSymbolSets.size(), 1u);
  EXPECT_EQ(TerrainSymbolSets[0].Symbols.size(), 3u);
  EXPECT_EQ(TerrainSymbolSets[0].Symbols[2].Name, before);
  EXPECT_EQ(MapSymbolSetFile, QStringLiteral("kept.tst"));
  EXPECT_TRUE(QFileInfo::exists(temp.file("Woods.tst")));
  EXPECT_GE(unitSlot, 0);
  EXPECT_TRUE(QFileInfo::exists(temp.file("Woods.set")));  // not preserved when not asked
}

TEST_F(LegacySetImport, FirstVersionAndDamagedSetsAreRefusedAndNothingIsWritten) {
  struct Case {
    const char* what;
    QByteArray bytes;
    QString caption, text;
  };
  const QByteArray good = LegacySet(254, 301).data;
  // A header that gives a count of 62000 while the data stops just after the first name, so the
  // reader has to notice the end of the data and refuse the file.
  LegacyBytes absurd;
  absurd.bytes({254, 2, 1, 0, 3}).b250(301).b250(62000);
  for (int k = 0; k < 6; ++k) absurd.be32(k);
  absurd.b250(0).b250(0);
  for (int k = 0; k < 6; ++k) absurd.be32(k);
  absurd.b250(0).b250(0);
  for (int k = 0; k < 6; ++k) absurd.be32(k);
  absurd.text("Open").b250(0);
  // "Forest" with a cell 5000 pixels wide on its first level: no sheet this program opens
  // holds it, and its pictures would cost hundreds of megabytes.
  QByteArray wideCell = good;
  // The name with its closing byte takes 7 bytes, the flag 2, left and top 4 each, so the right
  // edge starts 17 bytes after the F. It is overwritten, high byte first, with 5019, which with
  // the left edge at 20 makes the cell 5000 pixels wide.
  const qsizetype forestRight = good.indexOf("Forest") + 7 + 2 + 8;  // name, flag, left, top
  for (int i = 0; i < 4; ++i) wideCell[forestRight + i] = char(uint32_t(20 + 5000 - 1) >> (24 - 8 * i));
  // The cut in a symbol keeps the name, the flag and one byte of the left edge. The cut in the
  // order drops the last 6 bytes, which are the end marker and half of the unit block's only
  // entry.
  const Case cases[] = {
      {"first version", QByteArray("\x05\x02", 2), "Warning", "This Symbol Set appears to be in QOR-1 Format."},
      {"a cell no sheet can hold", wideCell, "File Error",
       "The QOR2 symbol set holds a symbol cell no sheet can hold"},
      {"absurd count", absurd.data, "File Error", "The QOR2 symbol set is damaged or cut short in its symbols"},
      {"cut in a symbol", good.left(good.indexOf("Forest") + 10), "File Error",
       "The QOR2 symbol set is damaged or cut short in its symbols"},
      {"cut in the order", good.left(good.size() - 6), "File Error",
       "The QOR2 symbol set is damaged or cut short in its symbol order"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Good sheets are written along with the set and only the .set is then replaced, so a refusal
    // can only come from its bytes.
    const QString path = WriteSet(254, 301, "Bad");
    LegacyBytes bytes;
    bytes.data = c.bytes;
    ASSERT_TRUE(bytes.save(path));
    dialogs().expectSystemBox();
    EXPECT_EQ(ConvertLegacySymbolSet(path, false, true), 0);
    EXPECT_EQ(dialogs().asked().back().caption, c.caption);
    EXPECT_TRUE(dialogs().asked().back().text.startsWith(c.text)) << dialogs().asked().back().text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(temp.file("Bad.tst")));
    EXPECT_FALSE(QFileInfo::exists(temp.file("Bad.ust")));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(TerrainSymbolSets.empty());
  }
}

// A sheet that is there but cannot be read refuses the whole conversion, unlike a missing one,
// which only leaves its level empty. The terrain part is sound here, so the test shows that
// neither part is taken up or written without the other.
TEST_F(LegacySetImport, UnreadableUnitSheetLeavesTheTerrainSetInUseAndWritesNothing) {
  for (const bool temporarySlot : {false, true}) {
    SCOPED_TRACE(temporarySlot ? "as a unit set" : "as the map's set");
    MakeTerrainSet(1, {10}, 3);
    MapSymbolSetFile = QStringLiteral("kept.tst");
    GridSidesFlag = 1;  // the fixture's set has it off
    const QString path = WriteSet(254, 301);
    WriteAllBytes(temp.file("Woods-u2.BMP"), QByteArray("not a picture"));
    dialogs().expectSystemBox();
    EXPECT_EQ(ConvertLegacySymbolSet(path, temporarySlot, true), 0);
    EXPECT_EQ(dialogs().asked().back().text, QStringLiteral("Unit File Load Error."));
    ASSERT_EQ(TerrainSymbolSets.size(), 1u);
    EXPECT_EQ(TerrainSymbolSets[0].Symbols.size(), 3u);
    EXPECT_EQ(MapSymbolSetFile, QStringLiteral("kept.tst"));
    EXPECT_TRUE(UnitSymbolSets.empty());
    EXPECT_EQ(GridSidesFlag, 1);
    EXPECT_FALSE(QFileInfo::exists(temp.file("Woods.tst")));
    EXPECT_FALSE(QFileInfo::exists(temp.file("Woods.ust")));
    EXPECT_TRUE(QFileInfo::exists(path));
  }
}

// Parsing runs in a child process with 64 MiB to spend, so a count or length taken from a cut file
// cannot lead to a huge allocation unnoticed. Version 302 is used because it carries the views,
// the can-rotate flags and the order blocks as well.
TEST_F(LegacySetImport, EveryCutIsReadOrRefusedWithinAFewMegabytes) {
  SKIP_WITHOUT_MEMORY_BUDGET();
  const QByteArray good = LegacySet(255, 302).data;
  const QString file = temp.file("cut.set");
  const BudgetRun run = RunWithinMemoryBudget(64 * MiB, [&] {
    // The lengths run from 0 to the size less one, so the complete file is not among them and a
    // result of 1 is a failure for each.
    for (int n = 0; n < good.size(); ++n) {
      LegacyBytes bytes;
      bytes.data = good.left(n);
      if (!bytes.save(file)) return false;
      FILE* f = std::fopen(file.toLocal8Bit().constData(), "rb");
      legacy_set_struct set;
      QString refusal;
      const int read = ParseLegacySetStream(f, set, refusal);
      std::fclose(f);
      if (read == 1) return false;
      if (read == 0 && refusal.isEmpty()) return false;
    }
    return true;
  });
  EXPECT_EQ(run, BudgetRun::Passed);
}

// The map keeps naming the .set, which the first open converts and moves away. The second open
// gets the same path and has to find Woods.tst beside it.
TEST_F(LegacySetImport, AMapNamingAPreviousVersionSetOpensIt) {
  const QString path = WriteSet(254, 301);
  MapPath = temp.file("Map.qm3");
  dialogs().expectNote();
  ASSERT_EQ(OpenMapSymbolSets(path, false, true), 1);
  EXPECT_EQ(dialogs().asked()[0].text, QStringLiteral("Symbol Set Converted to QOR3 Format."));
  EXPECT_EQ(MapSymbolSetFile, temp.file("Woods.tst"));
  // The next open finds the converted set and converts nothing.
  FreeAllSymbolSets();
  ASSERT_EQ(OpenMapSymbolSets(path, false, true), 1);
  EXPECT_EQ(TerrainSymbolSets[0].Symbols.size(), 2u);
  EXPECT_EQ(dialogs().asked().size(), 1u);
  MapPath.clear();
}

TEST_F(LegacySetImport, ASetChosenAsCardsIsConvertedWithThatKind) {
  const QString path = WriteSet(254, 301);
  // The answer is queued before the call, which asks for the file itself. The 3 passed to that
  // call becomes the kind of the new unit set.
  dialogs().answerOpen(path);
  ASSERT_EQ(ChooseAndAddUnitSet(3), 1);
  ASSERT_FALSE(UnitSymbolSets.empty());
  EXPECT_EQ(UnitSymbolSets.back().UnitSetKind, 3);
  EXPECT_EQ(UnitSymbolSets.back().Symbols[0].Name, QStringLiteral("Tank"));
  EXPECT_TRUE(TerrainSymbolSets.empty());  // the terrain part is only written
  EXPECT_TRUE(QFileInfo::exists(temp.file("Woods.tst")));
}

// The set's name is made from the game's file name and the card set number: Battle.ops with 2
// gives Battle-C2. The conversion renames the card sheets to the "-U" form, so the second import
// finds none under the old names and has to load the .ust.
TEST_F(LegacySetImport, CardSetsOfAnOldGameConvertOnceAndThenLoad) {
  WriteSet(254, 301, "Battle-C2");
  // Card sheets are named without "-u": Battle-C21.BMP ...
  ASSERT_TRUE(NameAsCardSheets("Battle-C2", 3));
  const QString game = temp.file("Battle.ops");
  ASSERT_EQ(ImportLegacyCardSet(game, temp.path(), 2), 1);
  ASSERT_EQ(UnitSymbolSets.size(), 1u);
  EXPECT_EQ(UnitSymbolSets[0].UnitSetKind, 3);
  EXPECT_TRUE(QFileInfo::exists(temp.file("Battle-C2.ust")));
  EXPECT_TRUE(QFileInfo::exists(temp.file("Battle-C2-U1.BMP")));
  EXPECT_FALSE(QFileInfo::exists(temp.file("Battle-C21.BMP")));
  FreeAllSymbolSets();
  ASSERT_EQ(ImportLegacyCardSet(game, temp.path(), 2), 1);
  EXPECT_EQ(UnitSymbolSets[0].UnitSetKind, 3);
  EXPECT_EQ(UnitSymbolSets[0].Path, temp.file("Battle-C2.ust"));
  EXPECT_EQ(ImportLegacyCardSet(game, temp.path(), 5), 0);  // neither converted nor present
}

TEST_F(LegacySetImport, LeftoversBesideTheDefaultGeomorphicSetAreDeleted) {
  const QString set = temp.file("RIDUDA HORIZONTAL HEX.tst");
  EXPECT_TRUE(IsDefaultGeomorphicSet(set));
  EXPECT_FALSE(IsDefaultGeomorphicSet(temp.file("Woods.tst")));
  // Name and extension decide what goes: the files all hold the same single byte, yet "-t2.bak" is
  // deleted and "-t1.BMP" stays. One name is in lower case because the match ignores case.
  const QStringList leftovers = {"RIDUDA HORIZONTAL HEX.set", "riduda horizontal hex.SDX", "RIDUDA HORIZONTAL HEX.ust",
                                 "RIDUDA HORIZONTAL HEX-m1.BMP", "RIDUDA HORIZONTAL HEX-u3.BMP",
                                 "RIDUDA HORIZONTAL HEX-t2.bak"};
  for (const QString& f : leftovers) ASSERT_TRUE(LegacyBytes().byte(1).save(temp.file(f.toUtf8())));
  ASSERT_TRUE(LegacyBytes().byte(1).save(temp.file("RIDUDA HORIZONTAL HEX-t1.BMP")));
  MakeUnitSet({10}, {10}, 1);
  UnitSymbolSetFile = QStringLiteral("x.ust");
  DeleteLeftoverSetFiles(set);
  for (const QString& f : leftovers) EXPECT_FALSE(QFileInfo::exists(temp.file(f.toUtf8()))) << f.toStdString();
  EXPECT_TRUE(QFileInfo::exists(temp.file("RIDUDA HORIZONTAL HEX-t1.BMP")));  // its own sheet
  // The unit set in use is dropped as well, though x.ust is not one of the deleted files: its slot
  // stays in UnitSymbolSets, but with no symbols.
  EXPECT_TRUE(UnitSymbolSetFile.isEmpty());
  EXPECT_TRUE(UnitSymbolSets[0].Symbols.empty());
}

TEST_F(LegacySetImport, TheGridSidesFlagOfAReadSetIsKept) {
  LegacyBytes flagged = LegacySet(254, 301);
  flagged.data[3] = 1;  // the header's grid-sides byte
  const QString path = WriteSet(254, 301);
  ASSERT_TRUE(flagged.save(path));
  ASSERT_EQ(ConvertLegacySymbolSet(path, false, false), 1);
  EXPECT_EQ(GridSidesFlag, 1);
  // A set without the flag turns it off again.
  ASSERT_EQ(ConvertLegacySymbolSet(WriteSet(254, 301, "Hills"), false, false), 1);
  EXPECT_EQ(GridSidesFlag, 0);
  // A refused file leaves it as it was.
  GridSidesFlag = 1;
  LegacyBytes cut;
  cut.data = flagged.data.left(20);
  // Set to 0 on purpose: with the global at 1, a reader that stored the flag before noticing the
  // cut would show up as a 0 below.
  cut.data[3] = 0;
  ASSERT_TRUE(cut.save(path));
  dialogs().expectSystemBox();
  EXPECT_EQ(ConvertLegacySymbolSet(path, false, false), 0);
  EXPECT_EQ(GridSidesFlag, 1);
}

TEST_F(LegacySetImport, MissingOldSheetsLeaveTheirLevelsEmpty) {
  const QString path = WriteSet(254, 301);
  ASSERT_TRUE(QFile::remove(temp.file("Woods-t2.BMP")));
  ASSERT_TRUE(QFile::remove(temp.file("Woods-u3.BMP")));
  int unitSlot = -1;
  ASSERT_EQ(ConvertLegacySymbolSet(path, false, false, &unitSlot), 1);
  EXPECT_TRUE(dialogs().asked().empty());
  ASSERT_EQ(TerrainSymbolSets.size(), 1u);
  const symbol_data& terrain = TerrainSymbolSets[0];
  // The empty level still holds every cell, all transparent; the others are the old sheets.
  const QImage blank = CellPicture(terrain, 1, 1);
  ASSERT_EQ(blank.size(), QSize(CellSize[1], CellSize[1]));
  EXPECT_EQ(blank.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(blank.pixel(CellSize[1] - 1, CellSize[1] - 1), qRgb(0, 0, 0));
  const QImage kept(temp.file("Woods-t3.BMP"));
  EXPECT_EQ(CellPicture(terrain, 1, 2), kept.copy(CellSize[2], 0, CellSize[2], CellSize[2]).convertToFormat(SheetFormat));
  EXPECT_EQ(NoGridOverlay, 1);
  ASSERT_GE(unitSlot, 0);
  const symbol_data& units = UnitSymbolSets[size_t(unitSlot)];
  EXPECT_EQ(CellPicture(units, 0, 2).pixel(1, 1), qRgb(0, 0, 0));
  EXPECT_EQ(CellPicture(units, 0, 0).pixel(1, 1), qRgb(90, 60, 40));
  EXPECT_TRUE(QFileInfo::exists(temp.file("Woods.tst")));
  EXPECT_TRUE(QFileInfo::exists(temp.file("Woods.ust")));
  // Nothing is made up on disk for the missing sheets.
  EXPECT_FALSE(QFileInfo::exists(temp.file("Woods-t2.BMP")));
}

// The reader of the .tst has to tolerate the missing sheet too, otherwise the written set could
// not be opened again after the old one has been moved away.
TEST_F(LegacySetImport, ASetConvertedWithASheetMissingReopensAsItsTst) {
  const QString path = WriteSet(254, 301);
  ASSERT_TRUE(QFile::remove(temp.file("Woods-t2.BMP")));
  MapPath = temp.file("Map.qm3");
  dialogs().expectNote();
  ASSERT_EQ(OpenMapSymbolSets(path, false, true), 1);
  ASSERT_TRUE(QFileInfo::exists(temp.file("QOR3 Auto Preserve/Woods.set")));
  // Every later open takes the converted set, with its level still empty, and converts nothing.
  for (int open = 0; open < 2; ++open) {
    FreeAllSymbolSets();
    ASSERT_EQ(OpenMapSymbolSets(path, false, true), 1) << open;
    EXPECT_EQ(MapSymbolSetFile, temp.file("Woods.tst"));
    ASSERT_EQ(TerrainSymbolSets.size(), 1u);
    EXPECT_EQ(CellPicture(TerrainSymbolSets[0], 1, 1).pixel(3, 3), qRgb(0, 0, 0));
  }
  EXPECT_EQ(dialogs().asked().size(), 1u);  // only the first conversion's note
  EXPECT_TRUE(QFileInfo::exists(temp.file("QOR3 Auto Preserve/Woods.set")));
  // A preserved set that was found and converted again would have been preserved a second time,
  // one folder deeper.
  EXPECT_FALSE(QFileInfo::exists(temp.file("QOR3 Auto Preserve/QOR3 Auto Preserve")));
  MapPath.clear();
}

// The levels keep their stored order 60, 20, 40 instead of being sorted, in the written file as in
// memory.
TEST_F(LegacySetImport, ASetWhoseLevelsAreNotSmallestFirstConvertsToATstThatReopens) {
  const LegacyLevelSizes sizes = {60, 20, 40};
  const QString base = temp.file("Woods");
  ASSERT_TRUE(WriteLegacySetFiles(base, LegacySetFixture(254, 301, sizes), sizes));
  ASSERT_EQ(ConvertLegacySymbolSet(base + QStringLiteral(".set"), false, false), 1);
  DynamicArray<QImage> converted;
  for (int level = 0; level < 3; ++level) converted.push_back(CellPicture(TerrainSymbolSets[0], 1, level));
  FreeAllSymbolSets();
  ASSERT_EQ(OpenMapSymbolSets(temp.file("Woods.tst"), false, false), 1);
  EXPECT_TRUE(dialogs().asked().empty());
  const symbol_data& terrain = TerrainSymbolSets[0];
  // The right edge of symbol 1 is twice the cell size less one: 2 * 60 - 1 = 119, 2 * 20 - 1 = 39
  // and 2 * 40 - 1 = 79.
  EXPECT_EQ(terrain.Symbols[1].Right, (DynamicArray<int>{119, 39, 79}));
  for (int level = 0; level < 3; ++level) {
    EXPECT_EQ(CellPicture(terrain, 1, level), converted[size_t(level)]) << level;
    EXPECT_EQ(CellPicture(terrain, 1, level).size(), QSize(sizes[size_t(level)], sizes[size_t(level)]));
  }
  ASSERT_EQ(UnitSymbolSets.size(), 0u);
  QString units = temp.file("Woods.ust");
  ASSERT_EQ(LoadSymbolSetFile(units, 2), 1);
  EXPECT_EQ(UnitSymbolSets[0].Symbols[0].Right, (DynamicArray<int>{59, 19, 39}));
}

// Renaming card sheets is all or nothing. Levels 1 and 2 have their sheets under the card names,
// yet with the third missing they keep those names and all three levels come out empty.
TEST_F(LegacySetImport, CardSetWithASheetMissingRenamesNoneAndLoadsEmptyLevels) {
  WriteSet(254, 301, "Battle-C1");
  ASSERT_TRUE(NameAsCardSheets("Battle-C1", 2));
  ASSERT_TRUE(QFile::remove(temp.file("Battle-C1-u3.BMP")));
  ASSERT_EQ(ImportLegacyCardSet(temp.file("Battle.ops"), temp.path(), 1), 1);
  EXPECT_TRUE(QFileInfo::exists(temp.file("Battle-C11.BMP")));
  EXPECT_FALSE(QFileInfo::exists(temp.file("Battle-C1-U1.BMP")));
  ASSERT_EQ(UnitSymbolSets.size(), 1u);
  EXPECT_EQ(UnitSymbolSets[0].UnitSetKind, 3);
  for (int level = 0; level < 3; ++level)
    EXPECT_EQ(CellPicture(UnitSymbolSets[0], 0, level).pixel(1, 1), qRgb(0, 0, 0)) << level;
  EXPECT_TRUE(QFileInfo::exists(temp.file("Battle-C1.ust")));
}

// A valid index runs from 0 to the count less one, so 2 is outside for two terrain symbols and 1
// is outside for the single unit. One bad entry discards the whole block of its kind, while the
// terrain order 1, 0 survives a bad unit block.
TEST_F(LegacySetImport, OrderBlocksNamingSymbolsOutsideTheKindFallBackToListOrder) {
  struct Case {
    const char* what;
    int terrainEntry;  // replaces the terrain block's first entry (1)
    int unitEntry;     // replaces the unit block's only entry (0)
    DynamicArray<int> terrain, units;
  };
  for (const Case& c : {Case{"as written", 1, 0, {1, 0}, {0}},
                        Case{"terrain index equal to the count", 2, 0, {0, 1}, {0}},
                        Case{"negative terrain index", -1, 0, {0, 1}, {0}},
                        Case{"unit index equal to the count", 1, 1, {1, 0}, {0}},
                        Case{"negative unit index", 1, -5, {1, 0}, {0}}}) {
    SCOPED_TRACE(c.what);
    LegacyBytes set = LegacySet(254, 301);
    // The file ends with the terrain block (2, 1, 0, 64000) and the unit block (1, 0, 64000).
    LegacyBytes terrainEntry, unitEntry;
    terrainEntry.be32(c.terrainEntry);
    unitEntry.be32(c.unitEntry);
    // Counted back in 4-byte numbers, the unit block takes 12 bytes and the terrain block 16. The
    // terrain block therefore starts 28 bytes before the end and its first entry, after the count,
    // 24 before it. The unit entry follows its own count in the same way, 8 bytes before the end.
    set.data.replace(set.data.size() - 24, 4, terrainEntry.data);
    set.data.replace(set.data.size() - 8, 4, unitEntry.data);
    const QString path = WriteSet(254, 301);
    ASSERT_TRUE(set.save(path));
    int unitSlot = -1;
    ASSERT_EQ(ConvertLegacySymbolSet(path, false, false, &unitSlot), 1);
    EXPECT_EQ(TerrainSymbolSets[0].DisplayOrder, c.terrain);
    ASSERT_GE(unitSlot, 0);
    EXPECT_EQ(UnitSymbolSets[size_t(unitSlot)].DisplayOrder, c.units);
    FreeAllSymbolSets();
  }
}

// A converted unit set (or card set) is written with an order block that holds every symbol it
// kept, in the order the old set stored: the .ust ends with the count, the entries, 64000 and
// the signature, byte for byte, and opens again in that order.
TEST_F(LegacySetImport, AConvertedUnitSetsOrderBlockHoldsEverySymbol) {
  struct Case {
    const char* what;
    bool cards;
    std::vector<int> stored;      // the old set's unit order block
    bool impossibleLast;          // its last unit symbol has a cell that cannot be
    std::vector<int> written;     // the order block of the .ust
  };
  // In the second case the old set holds five unit symbols and the last, index 4, is dropped. The
  // others have lower indices and need no renumbering, so 3, 0, 2, 4, 1 is written as 3, 0, 2, 1.
  for (const Case& c : {Case{"unit set", false, {2, 0, 3, 1}, false, {2, 0, 3, 1}},
                        Case{"unit set, impossible last symbol", false, {3, 0, 2, 4, 1}, true, {3, 0, 2, 1}},
                        Case{"card set", true, {1, 3, 2, 0}, false, {1, 3, 2, 0}}}) {
    SCOPED_TRACE(c.what);
    const QString name = c.cards ? QStringLiteral("Battle-C1") : QStringLiteral("Woods");
    const QString base = temp.file(name);
    ASSERT_TRUE(WriteLegacySetFiles(base, LegacySetFixture(254, 301, LegacySetSizes, c.stored, c.impossibleLast)));
    int slot = -1;
    if (c.cards) {
      ASSERT_TRUE(NameAsCardSheets("Battle-C1", 3));
      ASSERT_EQ(ImportLegacyCardSet(temp.file("Battle.ops"), temp.path(), 1), 1);
      // The card import hands back no slot; with the sets freed after each pass, its set is the
      // first one.
      slot = 0;
    } else {
      ASSERT_EQ(ConvertLegacySymbolSet(base + QStringLiteral(".set"), false, false, &slot), 1);
    }
    ASSERT_GE(slot, 0);
    EXPECT_EQ(UnitSymbolSets[size_t(slot)].Symbols.size(), c.written.size());

    LegacyBytes tail;
    tail.be32(int32_t(c.written.size()));
    for (int entry : c.written) tail.be32(entry);
    tail.be32(64000).text("QOR 3 SymSet");
    QFile ust(base + QStringLiteral(".ust"));
    ASSERT_TRUE(ust.open(QIODevice::ReadOnly));
    const QByteArray bytes = ust.readAll();
    EXPECT_EQ(bytes.right(tail.data.size()).toHex(' '), tail.data.toHex(' '));

    // Empties the lists so that index 0 below is the set read from the file, not the converted
    // one.
    FreeAllSymbolSets();
    QString path = base + QStringLiteral(".ust");
    ASSERT_EQ(LoadSymbolSetFile(path, 2), 1);
    EXPECT_EQ(UnitSymbolSets[0].DisplayOrder, c.written);
    FreeAllSymbolSets();
  }
}
