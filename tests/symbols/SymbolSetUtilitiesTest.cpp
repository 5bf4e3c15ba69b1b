// Merging, repacking, resizing levels and removing symbols of a whole set.
#include "FileLimits.h"
#include "Paths.h"
#include "SheetPixels.h"
#include "SheetRepacking.h"
#include "SymbolCells.h"
#include "SymbolEdits.h"
#include "SymbolRemoval.h"
#include "SymbolSetFile.h"
#include "SymbolSetMerge.h"
#include "SymbolTestSets.h"
#include "ZoomGeometry.h"
#include "ZoomLevelResize.h"

#include <QSet>

namespace {
// Builds small terrain and unit sets in the global set arrays, runs the whole-set operations on
// them and checks symbol rectangles, sheet pixels and the data kept per level. The operations take
// a set type, 1 for terrain and 2 for units, and work on those globals, so a test first builds its
// set and then reads the result through the same global or a reference to it. Tests that need a
// file set both the global file name and the set's Path before writing, then read the definitions
// back into a separate symbol_data.
QRect Cell(const symbol_data& set, int symbol, int level) {
  const symbol_data_struct& s = set.Symbols[symbol];
  // QRect built from two points counts the second one as inside, so Right and Bottom name the last
  // pixel of the cell. Left 0 and Right 64 make a width of 65.
  return QRect(QPoint(s.Left[level], s.Top[level]), QPoint(s.Right[level], s.Bottom[level]));
}

// A unit set whose symbols have cells of different sizes: symbol i is (8 + i % 4 * 5) wide
// and (6 + i % 3 * 7) high on level 0, twice that on level 1.
symbol_data& MixedUnitSet(int count) {
  // Starts with two levels and no symbols; the sizes given here are only those of the set, as each
  // symbol added below brings its own.
  MakeUnitSet({8, 16}, {6, 12}, 0);
  for (int i = 0; i < count; ++i) {
    // The widths repeat after 4 symbols and the heights after 3, so 12 symbols have 12 different
    // sizes. Symbol 5 is 13 wide and 20 high on level 0.
    const int w = 8 + i % 4 * 5, h = 6 + i % 3 * 7;
    // AddSymbol takes heights before widths, the reverse of MakeUnitSet; swapping them would still
    // compile.
    AddSymbol(2, QStringLiteral("Mixed %1").arg(i), {h, 2 * h}, {w, 2 * w}, false);
    PaintSymbol(UnitSymbolSets[CurrentUnitSet], i);
  }
  return UnitSymbolSets[CurrentUnitSet];
}
}  // namespace

using SymbolSetUtilities = SymbolTest;

TEST_F(SymbolSetUtilities, CellsAreLaidOutInRowsOfTheChosenLength) {
  struct Case {
    DynamicArray<QSize> cells;
    int perRow;
    QSize sheet;
    // Expected top left corner of the final cell, which depends on the heights of all rows above
    // it and the widths of the cells before it in its row.
    QPoint last;
  };
  const DynamicArray<Case> cases = {
      // 120 terrain cells of 64 at 50 a row: rows of 50, 50 and 20.
      {DynamicArray<QSize>(120, QSize(64, 64)), 50, QSize(3200, 192), QPoint(19 * 64, 128)},
      // 500 a row takes all 120 in one row.
      {DynamicArray<QSize>(120, QSize(64, 64)), 500, QSize(120 * 64, 64), QPoint(119 * 64, 0)},
      // 7 cells, 3 a row: the single cell of the last row counts in the height.
      {{{10, 5}, {10, 5}, {10, 5}, {10, 5}, {10, 5}, {10, 5}, {4, 30}}, 3, QSize(30, 40), QPoint(0, 10)},
      // Rows are as high as their tallest cell and the widest row gives the width.
      {{{5, 2}, {20, 9}, {3, 4}, {1, 1}}, 2, QSize(25, 13), QPoint(3, 9)},
      {{}, 10, QSize(0, 0), QPoint()},
  };
  for (const Case& c : cases) {
    const sheet_layout layout = LayOutCells(c.cells, c.perRow);
    EXPECT_EQ(layout.Size, c.sheet) << c.cells.size() << " cells";
    // An empty layout has no last origin, and back() on an empty array is undefined, so only the
    // sheet size is checked for it.
    if (!c.cells.empty()) {
      EXPECT_EQ(layout.Origins.back(), c.last) << c.cells.size() << " cells";
    }
  }
}

TEST_F(SymbolSetUtilities, ProjectionUsesTheLastLevelAndAtLeastTenCellsARow) {
  MakeTerrainSet(3, {20, 64}, 120);
  // The last level has cells of 64, so 120 symbols at 50 a row need 50 * 64 by 3 * 64. Level 0
  // with its cells of 20 would have given 1000 by 60.
  EXPECT_EQ(ProjectRepackedSheet(TerrainSymbolSets[0], 50), QSize(3200, 192));
  MakeUnitSet({10}, {10}, 25);
  // With 10 a row, 25 cells of 10 by 10 fill three rows. Taking the 5 literally would give 50 by
  // 50.
  EXPECT_EQ(ProjectRepackedSheet(UnitSymbolSets[0], 5), QSize(100, 30));  // 5 counts as 10
}

TEST_F(SymbolSetUtilities, RepackedSetReopensWithTheSamePicturesInNewPlaces) {
  symbol_data& set = MixedUnitSet(12);
  // Deleted symbols leave hatched cells behind on every sheet.
  DeleteSymbol(2, 3);
  DeleteSymbol(2, 7);
  const int N = int(UnitSymbolSets[0].Symbols.size());
  ASSERT_EQ(N, 10);
  DynamicArray<DynamicArray<QImage>> before(N);
  DynamicArray<DynamicArray<QRect>> oldCells(N);
  for (int i = 0; i < N; ++i)
    for (int level = 0; level < 2; ++level) {
      // Pictures and places are recorded before repacking, because the repack changes both the
      // sheets and the rectangles that locate the symbols on them.
      before[i].push_back(CellPicture(set, i, level));
      oldCells[i].push_back(Cell(set, i, level));
    }

  // Unlike the projection, the repack takes a row length below 10 as it is: the 10 remaining
  // symbols go into rows of 3, 3, 3 and 1, which the layout check below relies on.
  ASSERT_TRUE(RepackSymbolSheets(2, 3));
  UnitSymbolSetFile = set.Path = temp.file("Mixed.ust");
  ASSERT_EQ(WriteSymbolSetFile(UnitSymbolSetFile, 2, -1, true), 1);

  symbol_data reopened;
  ASSERT_EQ(ReadSymbolSetFile(UnitSymbolSetFile, 2, reopened), 1);
  // The sheets are loaded by a second call, after the definitions, and CellPicture needs both.
  ASSERT_EQ(ReadSetSheetsInto(UnitSymbolSetFile, 2, reopened), 1);
  ASSERT_EQ(int(reopened.Symbols.size()), N);
  int moved = 0;
  for (int level = 0; level < 2; ++level) {
    // The expected layout is computed anew for each level from the reopened cell sizes, so the
    // stored rectangles must agree with LayOutCells in size and in order.
    const sheet_layout layout = LayOutCells(LevelCellSizes(reopened, level), 3);
    EXPECT_EQ(reopened.LevelImages[level].Sheet.size(), layout.Size);
    for (int i = 0; i < N; ++i) {
      EXPECT_EQ(CellPicture(reopened, i, level), before[i][level]) << "symbol " << i << " level " << level;
      EXPECT_EQ(Cell(reopened, i, level).topLeft(), layout.Origins[i]);
      if (Cell(reopened, i, level) != oldCells[i][level]) ++moved;
    }
  }
  // Guards against a repack that does nothing: the picture comparison alone would pass if every
  // symbol had stayed where it was.
  EXPECT_GT(moved, 0);
  // The hatched cells of the deleted symbols left no trace: outside the cells all is black.
  for (int level = 0; level < 2; ++level) {
    // QImage shares its pixels until one copy is written to, so blanking the cells in this copy
    // leaves the reopened sheet as it was.
    QImage rest = reopened.LevelImages[level].Sheet;
    for (int i = 0; i < N; ++i) FillPixels(rest, Cell(reopened, i, level), 0);
    int lit = 0;
    for (int y = 0; y < rest.height(); ++y)
      for (int x = 0; x < rest.width(); ++x) lit += IsPureBlack(rest.pixel(x, y)) ? 0 : 1;
    EXPECT_EQ(lit, 0) << "level " << level;
  }
}

TEST_F(SymbolSetUtilities, MergeRefusesOtherLevelCountsAndOtherCellSizes) {
  MakeTerrainSet(3, {20, 40, 60}, 2);
  MapSymbolSetFile = TerrainSymbolSets[0].Path = temp.file("Three.tst");
  ASSERT_EQ(WriteSymbolSetFile(MapSymbolSetFile, 1, -1, true), 1);
  MakeTerrainSet(3, {20, 40, 60, 64}, 2);
  MapSymbolSetFile = TerrainSymbolSets[0].Path = temp.file("Four60.tst");
  ASSERT_EQ(WriteSymbolSetFile(MapSymbolSetFile, 1, -1, true), 1);

  // The open set has four levels, so Three.tst fails on the count. Four60.tst has the right count
  // but 60 against 64 on level 2, which reaches the second refusal.
  MakeTerrainSet(3, {20, 40, 64, 64}, 1);
  symbol_data other;
  QString refusal;
  EXPECT_EQ(ReadMergeSet(temp.file("Three.tst"), 1, other, refusal), MergeCheck::Refused);
  EXPECT_EQ(refusal, QStringLiteral("Sets cannot be merged. Zoom Levels Differ."));
  EXPECT_EQ(ReadMergeSet(temp.file("Four60.tst"), 1, other, refusal), MergeCheck::Refused);
  EXPECT_EQ(refusal, QStringLiteral("Sets cannot be merged. Zoom Sizes Differ."));
  // A refused merge leaves the open set with its single symbol.
  EXPECT_EQ(TerrainSymbolSets[0].Symbols.size(), 1u);
}

TEST_F(SymbolSetUtilities, MergeAppendsEverySymbolWithItsNameAndPixels) {
  MakeTerrainSet(3, {16, 32}, 10);
  TerrainSymbolSets[0].Symbols[4].Name = QStringLiteral("Forest");
  MapSymbolSetFile = TerrainSymbolSets[0].Path = temp.file("Ten.tst");
  ASSERT_EQ(WriteSymbolSetFile(MapSymbolSetFile, 1, -1, true), 1);
  DynamicArray<QImage> pictures;
  // Taken now because the set of 40 built next takes the place of this one at index 0.
  for (int i = 0; i < 10; ++i) pictures.push_back(CellPicture(TerrainSymbolSets[0], i, 1));

  symbol_data& set = MakeTerrainSet(3, {16, 32}, 40);
  set.Symbols[2].Name = QStringLiteral("Forest");
  symbol_data other;
  QString refusal;
  ASSERT_EQ(ReadMergeSet(temp.file("Ten.tst"), 1, other, refusal), MergeCheck::Ready);
  QStringList progress;
  // The callback gets a zero-based index and the total, so the last of 10 symbols reports "9 of
  // 10". The return value is the number of symbols added.
  EXPECT_EQ(MergeSymbolSet(1, other, [&](int i, int m) { progress << QStringLiteral("%1 of %2").arg(i).arg(m); }), 10);
  const symbol_data& merged = TerrainSymbolSets[0];
  ASSERT_EQ(merged.Symbols.size(), 50u);
  EXPECT_EQ(progress.last(), QStringLiteral("9 of 10"));
  for (int i = 0; i < 10; ++i) {
    // Merged symbols follow the existing 40 in their old order, so symbol i of the other set
    // becomes 40 + i.
    EXPECT_EQ(merged.Symbols[40 + i].Name, other.Symbols[i].Name);
    EXPECT_EQ(CellPicture(merged, 40 + i, 1), pictures[i]) << i;
    EXPECT_EQ(Cell(merged, 40 + i, 0).size(), QSize(16, 16));
  }
  // A name already in the set is added again: the two are variants of one terrain.
  EXPECT_EQ(merged.Symbols[44].Name, QStringLiteral("Forest"));
  // The display order and the symbol count are kept apart from the Symbols array, and all three
  // have to grow together.
  EXPECT_EQ(merged.DisplayOrder.size(), 50u);
  EXPECT_EQ(merged.SymbolCount, 50);
}

TEST_F(SymbolSetUtilities, UnitSetsOfOtherCellSizesMergeKeepingEachSize) {
  MakeUnitSet({30}, {20}, 3);
  UnitSymbolSetFile = UnitSymbolSets[0].Path = temp.file("Big.ust");
  ASSERT_EQ(WriteSymbolSetFile(UnitSymbolSetFile, 2, -1, true), 1);
  const QImage picture = CellPicture(UnitSymbolSets[0], 2, 0);
  // Once the sets are freed, the small set made next is at index 0, where the checks below look.
  FreeAllSymbolSets();
  MakeUnitSet({10}, {10}, 2);
  symbol_data other;
  QString refusal;
  // Terrain sets with differing cell sizes are refused, but unit symbols carry their own cell
  // sizes, so 30 by 20 may join 10 by 10.
  ASSERT_EQ(ReadMergeSet(temp.file("Big.ust"), 2, other, refusal), MergeCheck::Ready);
  EXPECT_EQ(MergeSymbolSet(2, other), 3);
  ASSERT_EQ(UnitSymbolSets[0].Symbols.size(), 5u);
  EXPECT_EQ(Cell(UnitSymbolSets[0], 1, 0).size(), QSize(10, 10));
  // Symbol 4 is symbol 2 of the other set, placed after the two that were already there.
  EXPECT_EQ(Cell(UnitSymbolSets[0], 4, 0).size(), QSize(30, 20));
  EXPECT_EQ(CellPicture(UnitSymbolSets[0], 4, 0), picture);
}

TEST_F(SymbolSetUtilities, MergeWithAMissingSheetSaysSoAndMergesNothing) {
  MakeUnitSet({10, 20}, {10, 20}, 3);
  UnitSymbolSetFile = UnitSymbolSets[0].Path = temp.file("Other.ust");
  ASSERT_EQ(WriteSymbolSetFile(UnitSymbolSetFile, 2, -1, true), 1);
  // Only one sheet goes; the set file itself stays readable. ReadMergeSet therefore still answers
  // Ready, and the loss comes to light in MergeSymbolSet.
  ASSERT_TRUE(QFile::remove(FindPathNoCase(SheetFileName(UnitSymbolSetFile, 2, 2))));
  FreeAllSymbolSets();
  MakeUnitSet({10, 20}, {10, 20}, 2);
  symbol_data other;
  QString refusal;
  ASSERT_EQ(ReadMergeSet(temp.file("Other.ust"), 2, other, refusal), MergeCheck::Ready);
  // The box has to be announced before the call that raises it.
  dialogs().expectSystemBox();
  EXPECT_EQ(MergeSymbolSet(2, other), 0);
  EXPECT_EQ(dialogs().asked().back().text, QStringLiteral("Merge symbol file not found."));
  EXPECT_EQ(UnitSymbolSets[0].Symbols.size(), 2u);
}

TEST_F(SymbolSetUtilities, NewCellSizesStayWithinFiveAnd120) {
  struct Case {
    int old;
    bool increase;
    int amount;
    int expected;
  };
  // The limits apply to the result, not to the amount: 60 - 100 = -40 becomes 5, 60 + 100 = 160
  // becomes 120, and 3 + 1 = 4 is raised to 5.
  for (const Case& c : DynamicArray<Case>{{60, true, 5, 65}, {60, false, 100, 5}, {60, true, 100, 120},
                                          {40, false, 10, 30}, {3, true, 1, 5}})
    EXPECT_EQ(NewCellSize(c.old, c.increase, c.amount), c.expected) << c.old << " " << c.amount;
}

TEST_F(SymbolSetUtilities, ResizedTerrainLevelIsResampledWithoutBlending) {
  symbol_data& set = MakeTerrainSet(3, {20, 60}, 120);
  // The argument is the set's number of levels. Each terrain test that resizes or removes a level
  // sets up this geometry first; the unit tests do without it.
  SetUpZoomGeometry(2);
  LineDefinitions.assign(1, linedefs_struct{});
  LineDefinitions[0].Widths = {2, 10};
  const QImage old7 = CellPicture(set, 7, 1);
  // Level 1 grows by 5 in place, as the last argument asks for no new level, and the return value
  // is the index of the level written.
  ASSERT_EQ(ResizeZoomLevel(1, 1, true, 5, false), 1);
  EXPECT_EQ(set.LevelCount, 2);
  EXPECT_EQ(set.LevelImages[1].Sheet.size(), QSize(3250, 195));
  EXPECT_EQ(set.CellSizes[1], 65);
  EXPECT_EQ(Cell(set, 50, 1), QRect(0, 65, 65, 65));
  // Symbol 119 is in column 19 of the third row, as 119 = 2 * 50 + 19, so it starts at 19 * 65 and
  // 2 * 65.
  EXPECT_EQ(Cell(set, 119, 1), QRect(19 * 65, 130, 65, 65));
  EXPECT_EQ(LineDefinitions[0].Widths[1], 10);  // 10 * 65 / 60, truncated
  // Every new pixel is one of the old cell's pixels; the transparent corner stays pure black.
  const QImage new7 = CellPicture(set, 7, 1);
  // Blending neighbouring pixels would produce colours that the old cell does not hold, so a
  // lookup in this set is enough to detect it.
  QSet<QRgb> oldColours;
  for (int y = 0; y < old7.height(); ++y)
    for (int x = 0; x < old7.width(); ++x) oldColours.insert(old7.pixel(x, y));
  for (int y = 0; y < new7.height(); ++y)
    for (int x = 0; x < new7.width(); ++x) ASSERT_TRUE(oldColours.contains(new7.pixel(x, y)));
  // The mask drops the alpha byte, leaving red, green and blue to compare.
  EXPECT_EQ(new7.pixel(0, 0) & 0xFFFFFF, 0u);
  EXPECT_EQ(new7.pixel(64, 64), old7.pixel(59, 59));
  // Level 0 is untouched.
  EXPECT_EQ(Cell(set, 7, 0).size(), QSize(20, 20));
}

TEST_F(SymbolSetUtilities, ResizedUnitLevelPutsFiftyCellsInARow) {
  symbol_data& set = MakeUnitSet({40}, {60}, 51);
  // The amount is added to width and height alike, not in proportion: 40 by 60 becomes 50 by 70.
  // The 51 symbols need a second row for just one cell.
  ASSERT_EQ(ResizeZoomLevel(2, 0, true, 10, false), 0);
  EXPECT_EQ(set.LevelImages[0].Sheet.size(), QSize(2500, 140));
  EXPECT_EQ(Cell(set, 50, 0), QRect(0, 70, 50, 70));
  EXPECT_EQ(Cell(set, 49, 0), QRect(49 * 50, 0, 50, 70));
}

TEST_F(SymbolSetUtilities, ResizeToANewLevelKeepsTheSourceLevel) {
  symbol_data& set = MakeTerrainSet(3, {20, 30, 40}, 3);
  SetUpZoomGeometry(3);
  const QImage level1 = set.LevelImages[1].Sheet;
  // Level 1 has cells of 30; shrinking by 10 into a new level appends cells of 20 as level 3.
  // Levels are not sorted by size, and a size may occur twice.
  ASSERT_EQ(ResizeZoomLevel(1, 1, false, 10, true), 3);
  EXPECT_EQ(set.LevelCount, 4);
  EXPECT_EQ(set.LevelImages.size(), 4u);
  EXPECT_EQ(set.LevelImages[1].Sheet, level1);
  EXPECT_EQ(set.CellSizes, (DynamicArray<int>{20, 30, 40, 20}));
  EXPECT_EQ(Cell(set, 2, 3), QRect(40, 0, 20, 20));
  // Nothing happens for an amount below 1 or a level that is not there.
  EXPECT_EQ(ResizeZoomLevel(1, 1, true, 0, false), -1);
  // With four levels the valid indexes are 0 to 3, so 4 is the first one refused.
  EXPECT_EQ(ResizeZoomLevel(1, 4, true, 5, false), -1);
  EXPECT_EQ(set.LevelCount, 4);
}

// Resizing into a new level never gives a set more levels than its reader opens: on a set that
// has them all, one box says so and the set keeps its levels and their pictures.
TEST_F(SymbolSetUtilities, ResizeToANewLevelStopsAtTheZoomLevelLimit) {
  const DynamicArray<int> sizes(MaxMapLevels, 20);
  for (const int setType : {1, 2}) {
    SCOPED_TRACE(setType == 1 ? "terrain" : "units");
    symbol_data& set = setType == 1 ? MakeTerrainSet(3, sizes, 2) : MakeUnitSet(sizes, sizes, 2);
    if (setType == 1) SetUpZoomGeometry(MaxMapLevels);
    const QImage last = set.LevelImages[MaxMapLevels - 1].Sheet;
    // The list of boxes keeps growing through both rounds of the loop, so the check is for one
    // more than before rather than for a fixed number.
    const size_t asked = dialogs().asked().size();
    dialogs().expectSystemBox();
    EXPECT_EQ(ResizeZoomLevel(setType, 0, true, 5, true), -1);
    ASSERT_EQ(dialogs().asked().size(), asked + 1);
    EXPECT_TRUE(dialogs().asked().back().text.contains(QStringLiteral("at most 32 zoom levels")));
    EXPECT_EQ(set.LevelCount, MaxMapLevels);
    EXPECT_EQ(set.LevelImages.size(), size_t(MaxMapLevels));
    EXPECT_EQ(set.LevelImages[MaxMapLevels - 1].Sheet, last);
    // Resizing a level in place still works.
    EXPECT_EQ(ResizeZoomLevel(setType, 0, true, 5, false), 0);
    EXPECT_EQ(SymbolCellSize(set.Symbols[0], 0), QSize(25, 25));
  }
}

TEST_F(SymbolSetUtilities, RemovedLevelTakesEverythingKeptPerLevelWithIt) {
  symbol_data& set = MakeTerrainSet(1, {20, 30, 40, 50}, 3);
  SetUpZoomGeometry(4);
  BuildGridOverlayImages(4);
  LineDefinitions.assign(1, linedefs_struct{});
  LineDefinitions[0].Widths = {1, 2, 3, 4};
  // Copies taken before the removal; the names count levels from 1, so sheet3 and sheet4 belong to
  // indexes 2 and 3.
  const QImage sheet3 = set.LevelImages[2].Sheet, sheet4 = set.LevelImages[3].Sheet;
  const int pitch4 = HexPitchX[3];
  // Removing index 1 moves each later level down by one. Sheets, cell sizes, hex pitches, grid
  // overlays, line widths and symbol rectangles must all shift together, or one index would mean
  // different levels in different arrays.
  ASSERT_TRUE(RemoveZoomLevel(1, 1));
  EXPECT_EQ(set.LevelCount, 3);
  EXPECT_EQ(set.LevelImages[1].Sheet, sheet3);
  EXPECT_EQ(set.LevelImages[2].Sheet, sheet4);
  EXPECT_EQ(set.CellSizes, (DynamicArray<int>{20, 40, 50}));
  EXPECT_EQ(HexPitchX[2], pitch4);
  EXPECT_EQ(GridOverlayImages[1].width(), 40);
  EXPECT_EQ(LineDefinitions[0].Widths, (DynamicArray<int32_t>{1, 3, 4}));
  EXPECT_EQ(set.Symbols[2].Left.size(), 3u);
  EXPECT_EQ(Cell(set, 2, 2).size(), QSize(50, 50));
  // A set keeps at least one level.
  ASSERT_TRUE(RemoveZoomLevel(1, 0));
  // Three levels are left after the first removal, so two more succeed and the next one is
  // refused.
  ASSERT_TRUE(RemoveZoomLevel(1, 0));
  EXPECT_FALSE(RemoveZoomLevel(1, 0));
  EXPECT_EQ(set.LevelCount, 1);
}

TEST_F(SymbolSetUtilities, AFullHexKeepsCoveringItsHexWhenResized) {
  symbol_data& set = MakeTerrainSet(1, {20}, 2);
  SetUpZoomGeometry(1);
  QImage& sheet = set.LevelImages[0].Sheet;
  const QRect full = Cell(set, 0, 0), corner = Cell(set, 1, 0);
  FillPixels(sheet, full, MakeColor(200, 0, 0));
  // The hole is away from the edge, so the symbol still counts as a full hex. At double size it
  // would cover 12 to 13 in both directions, which is why pixel (12, 12) is read below.
  sheet.setPixel(full.left() + 6, full.top() + 6, qRgb(0, 0, 0));  // a hole inside the hex
  FillPixels(sheet, corner, MakeColor(0, 0, 200));
  // One black point on the edge is enough for the symbol not to count as a full hex, although the
  // rest of its cell is coloured.
  sheet.setPixel(corner.left() + 4, corner.top(), qRgb(0, 0, 0));  // first point of an edge
  ASSERT_EQ(ResizeZoomLevel(1, 0, true, 20, false), 0);
  const QImage fullNew = CellPicture(set, 0, 0), cornerNew = CellPicture(set, 1, 0);
  QImage mask = NewSheetImage(40, 40);
  // In the mask the pixels outside the hex are the ones that are not black; the resized full hex
  // has to be black exactly there.
  DrawHexMask(40, 1, mask);
  EXPECT_EQ(RgbToTColor(fullNew.pixel(12, 12)), MakeColor(200, 0, 0));  // the hole is filled
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      if (!IsPureBlack(mask.pixel(x, y))) {
        ASSERT_TRUE(IsPureBlack(fullNew.pixel(x, y))) << x << "," << y;
      }
  // Without the corner point the picture is only resampled: its outside corner keeps colour.
  EXPECT_EQ(RgbToTColor(cornerNew.pixel(0, 39)), MakeColor(0, 0, 200));
  // The black point at (4, 0) lands at (8, 0) when the cell doubles from 20 to 40.
  EXPECT_TRUE(IsPureBlack(cornerNew.pixel(8, 0)));
}

TEST_F(SymbolSetUtilities, RemovingSeveralSymbolsRenumbersLayersTwinsAndViews) {
  symbol_data& set = MakeTerrainSet(3, {10}, 10);
  // Each symbol refers to the next one, and the last to symbol 0, so references to both removed
  // and surviving symbols occur.
  for (int i = 0; i < 10; ++i) set.Symbols[i].GameViews = {GameViewSyms_struct{(i + 1) % 10, 0}};
  AltSymbols.assign(10, rotated_syms_struct{});
  AltSymbols[2] = {5, 8, 7};
  MakeMapWithSymbolLayer(2, 1, {{3, 4}, {8, 0}});
  // The list may be unsorted, hold duplicates and name symbols that do not exist: 5 counts once
  // and 42 is ignored. Survivors drop by the number of removed symbols below them, so 4 becomes 3,
  // 6 becomes 4, 8 becomes 5 and 9 becomes 6.
  EXPECT_EQ(RemoveSymbols(1, {3, 7, 5, 5, 42}), 3);
  ASSERT_EQ(set.Symbols.size(), 7u);
  EXPECT_EQ(set.Symbols[3].Name, QStringLiteral("Sym 4"));
  EXPECT_EQ(set.Symbols[4].Name, QStringLiteral("Sym 6"));
  EXPECT_EQ(set.Symbols[5].Name, QStringLiteral("Sym 8"));
  // A map cell loses the removed symbol from its list, so {3, 4} shrinks to {3}. Twins and game
  // views keep their slot instead and get -1.
  EXPECT_EQ(MapLayers[0].Symbols[0], (map_ter_sym_struct{3}));
  EXPECT_EQ(MapLayers[0].Symbols[1], (map_ter_sym_struct{5, 0}));
  ASSERT_EQ(AltSymbols.size(), 7u);
  EXPECT_EQ(AltSymbols[2].Flipped, -1);
  EXPECT_EQ(AltSymbols[2].Mirrored, 5);
  EXPECT_EQ(AltSymbols[2].FlippedMirrored, -1);
  EXPECT_EQ(set.Symbols[2].GameViews[0].AltSymbol, -1);  // showed 3
  EXPECT_EQ(set.Symbols[3].GameViews[0].AltSymbol, -1);  // "Sym 4" showed 5
  EXPECT_EQ(set.Symbols[4].GameViews[0].AltSymbol, -1);  // "Sym 6" showed 7
  EXPECT_EQ(set.Symbols[5].GameViews[0].AltSymbol, 6);   // "Sym 8" showed 9, now 6
}

TEST_F(SymbolSetUtilities, RemovingEverySymbolKeepsOneTerrainSymbol) {
  symbol_data& terrain = MakeTerrainSet(3, {10}, 40);
  AltSymbols.assign(40, rotated_syms_struct{});
  // One terrain symbol has to remain, so 39 of 40 go, and the twin table is emptied rather than
  // cut down to one entry.
  EXPECT_EQ(RemoveAllSymbols(1), 39);
  ASSERT_EQ(terrain.Symbols.size(), 1u);
  EXPECT_EQ(terrain.Symbols[0].Name, QStringLiteral("Sym 0"));
  EXPECT_TRUE(AltSymbols.empty());
  // Checking every symbol of the terrain set also keeps the lowest.
  MakeTerrainSet(3, {10}, 3);
  EXPECT_EQ(RemoveSymbols(1, {0, 1, 2}), 2);
  EXPECT_EQ(TerrainSymbolSets[0].Symbols[0].Name, QStringLiteral("Sym 0"));
  symbol_data& units = MakeUnitSet({10}, {10}, 5);
  // Unit sets have no such minimum and can end up empty.
  EXPECT_EQ(RemoveAllSymbols(2), 5);
  EXPECT_TRUE(units.Symbols.empty());
}
