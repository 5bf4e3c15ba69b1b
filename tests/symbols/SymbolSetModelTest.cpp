/*
 * Exercises adding, deleting, duplicating, mirroring, flipping, loading, storing and saving
 * symbols, and checks the results in the sheets, on disk and in the data that refers to symbols by
 * index. The tests build small sets in the global arrays TerrainSymbolSets and UnitSymbolSets,
 * call an editing function, then read those globals back. Set type 1 selects the terrain set and 2
 * a unit set, with CurrentUnitSet choosing among several. Symbols are identified by position, so a
 * deletion must renumber map layers, twins, links, units and players together.
 */
#include "FileLimits.h"
#include "SheetPixels.h"
#include "SymbolSetFile.h"
#include "SymbolEdits.h"
#include "SymbolOrder.h"
#include "SymbolTestSets.h"
#include "ZoomGeometry.h"

#include <functional>

namespace {
// Edges are inclusive: a 10 pixel wide cell at the left edge runs from 0 to 9. The defaulted
// comparison lets one expectation check all four edges.
struct Cell {
  int left, right, top, bottom;
  bool operator==(const Cell&) const = default;
};
Cell CellOf(int setType, int level, int symbol) {
  Cell c{};
  GetSymbolCellRect(setType, level, symbol, c.left, c.right, c.top, c.bottom);
  return c;
}
}  // namespace

using SymbolSetModel = SymbolTest;

// Symbol i lies in column i % 50 and row i / 50. Symbol 49 starts at 49 * 10 = 490, and symbol 100
// opens the third row at 2 * 8 = 16, which gives a sheet of 500 x 24.
TEST_F(SymbolSetModel, EqualCellsFillFiftyPerRowThenWrap) {
  // MakeUnitSet takes widths before heights, while AddSymbol takes heights before widths, so {10},
  // {8} here and {8}, {10} below describe the same cell.
  MakeUnitSet({10}, {8}, 0);
  for (int i = 0; i < 101; ++i) ASSERT_EQ(AddSymbol(2, QStringLiteral("u"), {8}, {10}, false), i);
  EXPECT_EQ(CellOf(2, 0, 0), (Cell{0, 9, 0, 7}));
  EXPECT_EQ(CellOf(2, 0, 49), (Cell{490, 499, 0, 7}));
  EXPECT_EQ(CellOf(2, 0, 50), (Cell{0, 9, 8, 15}));    // the 51st starts row 1
  EXPECT_EQ(CellOf(2, 0, 99), (Cell{490, 499, 8, 15})); // row 1 takes 50 more
  EXPECT_EQ(CellOf(2, 0, 100), (Cell{0, 9, 16, 23}));
  const QImage& sheet = UnitSymbolSets[0].LevelImages[0].Sheet;
  EXPECT_EQ(sheet.size(), QSize(500, 24));
  EXPECT_EQ(CountSheetRows(2), 3);
  EXPECT_EQ(LastCellSymbol(2), 100);
}

TEST_F(SymbolSetModel, LargerCellWidensSheetAndNextRowStartsUnderTallest) {
  MakeUnitSet({10}, {8}, 2);
  AddSymbol(2, QStringLiteral("tall"), {20}, {12}, false);
  // Two cells 10 wide take x 0 to 19, so the 12 wide cell runs from 20 to 31 and the sheet becomes
  // 32 wide. Its height of 20 also sets the bottom of the whole row, 19.
  EXPECT_EQ(CellOf(2, 0, 2), (Cell{20, 31, 0, 19}));
  EXPECT_EQ(UnitSymbolSets[0].LevelImages[0].Sheet.size(), QSize(32, 20));
  EXPECT_EQ(GetRowBottom(2, 0, 0, 3), 19);
  // Forty-eight more fill the first row to fifty; the next one goes below the tall cell.
  for (int i = 0; i < 47; ++i) AddSymbol(2, QStringLiteral("u"), {8}, {10}, false);
  const int next = AddSymbol(2, QStringLiteral("u"), {8}, {10}, false);
  // The two first symbols, the tall one and the 47 from the loop fill indexes 0 to 49. This one is
  // index 50 and starts a row, at 20 rather than 8, or it would overlap the tall cell.
  EXPECT_EQ(CellOf(2, 0, next).top, 20);
  EXPECT_EQ(CellOf(2, 0, next).left, 0);
}

TEST_F(SymbolSetModel, NewCellsAreTransparentColourAndOldPixelsStay) {
  symbol_data& set = MakeTerrainSet(3, {10, 20}, 2);
  const QImage before = CellPicture(set, 1, 1);
  // With no heights or widths given, the new cell takes the set's own size at each level, 20 x 20
  // at level 1.
  AddSymbol(1, QStringLiteral("new"), {}, {}, false);
  EXPECT_EQ(CellPicture(set, 1, 1), before);
  const QImage added = CellPicture(set, 2, 1);
  EXPECT_EQ(added.size(), QSize(20, 20));
  // The mask drops the alpha byte, so only the colour itself is compared.
  EXPECT_EQ(added.pixel(5, 5) & 0xFFFFFF, TColorToRgb(TransparentColor) & 0xFFFFFF);
  EXPECT_EQ(set.Symbols[2].Left.size(), 3u);  // own levels plus the display level's entry
  // A new symbol goes to the end of the saved order.
  EXPECT_EQ(set.SavedOrder, (DynamicArray<int>{0, 1, 2}));
}

TEST_F(SymbolSetModel, HexTerrainCellIsHexInTransparentColourBlackOutside) {
  MakeTerrainSet(1, {40}, 0);
  BuildGridOverlayImages(1);
  AddSymbol(1, QStringLiteral("hex"), {}, {}, false);
  const QImage cell = CellPicture(TerrainSymbolSets[0], 0, 0);
  // In a 40 pixel cell, (20, 20) is well inside the hex, while the two corners checked below lie
  // outside it.
  EXPECT_EQ(cell.pixel(20, 20) & 0xFFFFFF, TColorToRgb(TransparentColor) & 0xFFFFFF);
  EXPECT_EQ(cell.pixel(0, 0) & 0xFFFFFF, 0u);    // corner outside the hex
  EXPECT_EQ(cell.pixel(0, 39) & 0xFFFFFF, 0u);
}

TEST_F(SymbolSetModel, CellRectForNoSymbolIsEmpty) {
  MakeTerrainSet(3, {10}, 2);
  // A negative index and indexes past the end give -1 on all four edges, so callers can tell "no
  // cell" from a real cell at 0. A set type without cells, 3 below, gives the same.
  for (int symbol : {-1, 63000, 70000}) EXPECT_EQ(CellOf(1, 0, symbol), (Cell{-1, -1, -1, -1}));
  EXPECT_EQ(CellOf(3, 0, 0), (Cell{-1, -1, -1, -1}));
  EXPECT_EQ(CellOf(1, 0, 1), (Cell{10, 19, 0, 9}));
  int dx = 0, dy = 0;
  GetSymbolCellExtent(1, 0, 1, 0, dx, dy);
  // The extent is the distance between inclusive edges, 19 - 10 = 9, one less than the cell's
  // width. A missing symbol gives -1.
  EXPECT_EQ(dx, 9);
  EXPECT_EQ(dy, 9);
  GetSymbolCellExtent(1, 0, 5, 0, dx, dy);
  EXPECT_EQ(dx, -1);
}

TEST_F(SymbolSetModel, MaskMarksExactlyPureBlack) {
  // Pixel 0 keeps the black fill. The pixel beside it differs from black by a single step of blue,
  // which is enough to leave it out of the mask.
  QImage sheet = NewSheetImage(3, 1, 0);
  sheet.setPixel(1, 0, qRgb(0, 0, 1));
  sheet.setPixel(2, 0, qRgb(255, 255, 255));
  const QImage mask = BuildMaskFor(sheet);
  EXPECT_EQ(mask.constScanLine(0)[0], 255);
  EXPECT_EQ(mask.constScanLine(0)[1], 0);
  EXPECT_EQ(mask.constScanLine(0)[2], 0);
}

TEST_F(SymbolSetModel, ValidateSetIndexCases) {
  int slot = 5;
  // Without a terrain set there is nothing to resolve to, so even type 1 fails.
  EXPECT_FALSE(ValidateSetIndex(1, slot));
  MakeTerrainSet(3, {10}, 1);
  for (int i = 0; i < 3; ++i) MakeUnitSet({10}, {10}, 1);
  // Set to 1 so that resolving -1 to the current unit set cannot be mistaken for a fall back to
  // slot 0.
  CurrentUnitSet = 1;
  struct Case { int type, slot; bool ok; int after; };
  // Type 1 turns any slot into 0, as slot 5 shows here. For type 2, -1 means the current set, a
  // valid slot is kept, and one out of range fails and is reset to -1.
  for (const Case& c : {Case{1, 5, true, 0}, Case{2, -1, true, 1}, Case{2, 7, false, -1},
                        Case{2, 2, true, 2}}) {
    int s = c.slot;
    EXPECT_EQ(ValidateSetIndex(c.type, s), c.ok) << c.type << "," << c.slot;
    EXPECT_EQ(s, c.after) << c.type << "," << c.slot;
  }
}

// Deleting index 3 lowers each higher index by one and clears references to 3 itself. Lists drop
// the entry, so {3, 9, 2} becomes {8, 2}, while fixed positions keep their place and get an empty
// value.
TEST_F(SymbolSetModel, DeletingTerrainSymbolRenumbersEveryReference) {
  symbol_data& set = MakeTerrainSet(3, {10, 20}, 10);
  set.SavedOrder = {9, 3, 0, 1, 2, 4, 5, 6, 7, 8};
  // Taken before the deletion, since afterwards this symbol is found at index 8.
  const QImage ninth = CellPicture(set, 9, 1);
  MakeMapWithSymbolLayer(3, 1, {{0, 3}, {7}, {3, 9, 2}});
  AltSymbols.assign(10, rotated_syms_struct{});
  AltSymbols[1] = {3, 7, -1};
  // Both the row and its contents shift: row 9 becomes row 8, and its 8 and 9 become 7 and 8.
  AltSymbols[9] = {8, 9, 2};
  // In a link row the position counts, so the deleted 3 turns into NoLinkSymbol instead of closing
  // the gap, and 4 becomes 3.
  LineSymLinks = {{3, 4, NoLinkSymbol}, {2}};
  set.Symbols[5].GameViews = {{3, 1}, {6, 0}};

  DeleteSymbol(1, 3);

  ASSERT_EQ(set.Symbols.size(), 9u);
  EXPECT_EQ(set.Symbols[8].Name, QStringLiteral("Sym 9"));
  EXPECT_EQ(CellPicture(set, 8, 1), ninth);  // moved down with its cell
  EXPECT_EQ(set.SavedOrder, (DynamicArray<int>{8, 0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(MapLayers[0].Symbols[0], (map_ter_sym_struct{0}));
  EXPECT_EQ(MapLayers[0].Symbols[1], (map_ter_sym_struct{6}));
  EXPECT_EQ(MapLayers[0].Symbols[2], (map_ter_sym_struct{8, 2}));
  ASSERT_EQ(AltSymbols.size(), 9u);
  EXPECT_EQ(AltSymbols[1].Flipped, -1);
  EXPECT_EQ(AltSymbols[1].Mirrored, 6);
  EXPECT_EQ(AltSymbols[8].Flipped, 7);
  EXPECT_EQ(AltSymbols[8].Mirrored, 8);
  EXPECT_EQ(LineSymLinks[0], (line_to_sym_link_struct{NoLinkSymbol, 3, NoLinkSymbol}));
  EXPECT_EQ(LineSymLinks[1], (line_to_sym_link_struct{2}));
  EXPECT_EQ(set.Symbols[4].GameViews[0].AltSymbol, -1);
  EXPECT_EQ(set.Symbols[4].GameViews[1].AltSymbol, 5);
}

TEST_F(SymbolSetModel, DeletedCellIsHatchedAndSheetKeepsItsSize) {
  symbol_data& set = MakeTerrainSet(3, {20}, 3);
  const QSize size = set.LevelImages[0].Sheet.size();
  // The place symbol 1 has before the deletion. The freed cell stays on the sheet; the remaining
  // cells are not packed together.
  const QRect cell(20, 0, 20, 20);
  DeleteSymbol(1, 1);
  EXPECT_EQ(set.LevelImages[0].Sheet.size(), size);
  int black = 0, other = 0;
  // QRect's bottom and right are inclusive, so these loops visit all 400 pixels of the cell.
  for (int y = cell.top(); y <= cell.bottom(); ++y)
    for (int x = cell.left(); x <= cell.right(); ++x)
      (IsPureBlack(set.LevelImages[0].Sheet.pixel(x, y)) ? black : other)++;
  EXPECT_GT(black, 10);  // hatch lines
  EXPECT_GT(other, 10);  // pixels between them keep their colour
}

TEST_F(SymbolSetModel, DeletingUnitSymbolRenumbersUnitsAndPlayersOfThatSetOnly) {
  MakeUnitSet({10}, {10}, 3);
  MakeUnitSet({10}, {10}, 6);
  // DeleteSymbol gets no slot, so this decides that the second set loses its symbol 3.
  CurrentUnitSet = 1;
  Units.resize(4);
  Units[0].symbolSet = 1; Units[0].symbol = 3;
  Units[1].symbolSet = 1; Units[1].symbol = 5;
  // Index 5 again, but in the other set, so it must not become 4.
  Units[2].symbolSet = 0; Units[2].symbol = 5;
  Units[3].symbolSet = 1; Units[3].symbol = 1; Units[3].hiddenSymbolSet = 1; Units[3].hiddenSymbol = 4;
  Players.resize(1);
  Players[0].hiddenSymbolSet = 1;
  Players[0].hiddenSymbol = 3;
  Players[0].stackSymbols = {5, 2};
  Players[0].stackSymbolSets = {1, 0};

  DeleteSymbol(2, 3);

  // A unit that showed the deleted symbol loses its set as well as its index, so no half reference
  // remains.
  EXPECT_EQ(Units[0].symbol, -1);
  EXPECT_EQ(Units[0].symbolSet, -1);
  EXPECT_EQ(Units[1].symbol, 4);
  EXPECT_EQ(Units[2].symbol, 5);
  EXPECT_EQ(Units[3].symbol, 1);
  EXPECT_EQ(Units[3].hiddenSymbol, 3);
  EXPECT_EQ(Players[0].hiddenSymbol, -1);
  EXPECT_EQ(Players[0].stackSymbols, (DynamicArray<int>{4, 2}));
  EXPECT_EQ(UnitSymbolSets[1].Symbols.size(), 5u);
  EXPECT_EQ(UnitSymbolSets[0].Symbols.size(), 3u);
}

TEST_F(SymbolSetModel, MirrorAndFlipReverseOnlyTheCellOnEveryLevel) {
  symbol_data& set = MakeTerrainSet(3, {8, 16}, 3);
  for (int level = 0; level < 2; ++level) {
    const QImage before = CellPicture(set, 1, level);
    const QImage neighbour = CellPicture(set, 2, level);
    MirrorSymbol(1, 1);
    EXPECT_EQ(CellPicture(set, 1, level), before.mirrored(true, false));
    EXPECT_EQ(FlipSymbol(1, 1), 1);
    EXPECT_EQ(CellPicture(set, 1, level), before.mirrored(true, true));
    EXPECT_EQ(CellPicture(set, 2, level), neighbour);
    // Each edit changes both levels at once. Applying both again undoes them, so the next pass
    // starts from the original picture.
    MirrorSymbol(1, 1);
    FlipSymbol(1, 1);
  }
  EXPECT_EQ(FlipSymbol(3, 1), -1);
  // The mask follows the moved black corner pixel.
  MirrorSymbol(1, 1);
  const QRect cell(8, 0, 8, 8);
  // The cell spans x 8 to 15, so a black pixel at its left edge lands on 15, and the mask must
  // have been rebuilt to show it there.
  EXPECT_EQ(set.LevelImages[0].Mask.constScanLine(0)[cell.right()], 255);
}

TEST_F(SymbolSetModel, DuplicateCopiesPixelsIntoANewCell) {
  symbol_data& unit = MakeUnitSet({12, 24}, {10, 20}, 2);
  const int copy = DuplicateSymbol(2, 1, QStringLiteral("New Sym"));
  ASSERT_EQ(copy, 2);
  for (int level = 0; level < 2; ++level)
    EXPECT_EQ(CellPicture(unit, copy, level), CellPicture(unit, 1, level));
  EXPECT_EQ(DuplicateSymbol(3, 0, QStringLiteral("x")), -1);
}

TEST_F(SymbolSetModel, FreeAllEmptiesBothArrays) {
  MakeTerrainSet(3, {10}, 1);
  MakeUnitSet({10}, {10}, 1);
  FreeAllSymbolSets();
  EXPECT_TRUE(TerrainSymbolSets.empty());
  EXPECT_TRUE(UnitSymbolSets.empty());
}

TEST_F(SymbolSetModel, EditImagesRoundTripThroughTheSheets) {
  symbol_data& unit = MakeUnitSet({6}, {5}, 2);
  int flag = -1;
  LoadSymbolIntoEditImages(2, 1, flag, false);
  EXPECT_EQ(flag, 1);
  ASSERT_EQ(SymEdLevelImages.size(), 1u);
  // The black corner shows in the transparent colour while editing ...
  EXPECT_EQ(SymEdLevelImages[0].pixel(0, 0) & 0xFFFFFF, TColorToRgb(TransparentColor) & 0xFFFFFF);
  SymEdLevelImages[0].setPixel(3, 3, qRgb(1, 2, 3));
  // Must come before the store, which would otherwise have the transparent colour in the corner to
  // work with.
  ReplaceColorInEditImages(2, 0);  // ... and is black again before storing.
  EXPECT_TRUE(StoreEditImagesInSheets(2, 1));
  const QImage cell = CellPicture(unit, 1, 0);
  EXPECT_EQ(cell.pixel(3, 3) & 0xFFFFFF, qRgb(1, 2, 3) & 0xFFFFFF);
  EXPECT_EQ(cell.pixel(0, 0) & 0xFFFFFF, 0u);
}

TEST_F(SymbolSetModel, UnitCellSizesAreThoseOfTheLastSymbol) {
  MakeUnitSet({10, 20}, {8, 16}, 1);
  AddSymbol(2, QStringLiteral("wide"), {9, 18}, {30, 60}, false);
  DynamicArray<int> widths, heights;
  GetUnitCellSizes(0, widths, heights);
  EXPECT_EQ(widths, (DynamicArray<int>{30, 60}));
  EXPECT_EQ(heights, (DynamicArray<int>{9, 18}));
  // Emptying only the symbols leaves the set and its two levels, so one zero per level comes back.
  // An unknown slot gives empty arrays instead.
  UnitSymbolSets[0].Symbols.clear();
  GetUnitCellSizes(0, widths, heights);
  EXPECT_EQ(widths, (DynamicArray<int>{0, 0}));
  GetUnitCellSizes(5, widths, heights);
  EXPECT_TRUE(widths.empty());
  // An empty set still counts as one row, although it has no last symbol.
  EXPECT_EQ(CountSheetRows(2), 1);
  EXPECT_EQ(LastCellSymbol(2), -1);
  EXPECT_EQ(AddSymbol(4, QStringLiteral("x"), {}, {}, false), -1);
}

TEST_F(SymbolSetModel, AddWithSaveWritesTheSetAndMirrorSavesItsSheets) {
  symbol_data& set = MakeUnitSet({6}, {4}, 1);
  set.Path = UnitSymbolSetFile = temp.file("Saved.ust");
  AddSymbol(2, QStringLiteral("second"), {4}, {6}, true);
  // Read into a separate struct, so the checks see what reached the disk and not the set in
  // memory.
  symbol_data read;
  ASSERT_EQ(ReadSymbolSetFile(UnitSymbolSetFile, 2, read), 1);
  EXPECT_EQ(read.Symbols.size(), 2u);
  PaintSymbol(set, 1);
  MirrorSymbol(2, 1);
  ASSERT_EQ(ReadSetSheetsInto(UnitSymbolSetFile, 2, read), 1);
  EXPECT_EQ(read.LevelImages[0].Sheet, set.LevelImages[0].Sheet);
}

TEST_F(SymbolSetModel, SymbolEditsThatWriteSheetsReportAWriteThatFailsPartWay) {
  struct Case {
    const char* name;
    std::function<int()> edit;
    // Also gives the result of the retry. A failed mirror returns 0 and then succeeds with 1. A
    // failed duplicate still leaves its copy in memory as index 2, so the next one returns 3.
    int failedResult;  // what the edit returns when its sheets could not be written
  };
  const Case cases[] = {
      {"duplicate", [] { return DuplicateSymbol(2, 1, QStringLiteral("copy")); }, 2},
      {"mirror", [] { return MirrorSymbol(2, 1); }, 0},
      {"flip", [] { return FlipSymbol(2, 1); }, 0},
  };
  for (const Case& c : cases) {
    FreeAllSymbolSets();
    // Taken anew in each pass, because freeing the sets ends the life of the previous reference.
    symbol_data& set = MakeUnitSet({6}, {4}, 2);
    PaintSymbol(set, 1);
    set.Path = UnitSymbolSetFile = temp.file(QStringLiteral("%1.ust").arg(c.name));
    ASSERT_EQ(WriteSymbolSetFile(UnitSymbolSetFile, 2, -1, true), 1) << c.name;
    const QString sheet = SheetFileName(UnitSymbolSetFile, 2, 1);
    const QByteArray before = ReadAllBytes(sheet);
    // The old sheet must be longer than the 40 byte limit below, so that writing a similar one
    // breaks off part way.
    ASSERT_GT(before.size(), 80);
    const size_t askedBefore = dialogs().asked().size();
    dialogs().expectSystemBox();
    int result = -2;
    {
      // The limit lasts only for this block, so the checks and the retry after it run with normal
      // writing.
      FileSizeLimit full(40);  // the new sheet's first bytes are written, then the device is full
      result = c.edit();
    }
    EXPECT_EQ(result, c.failedResult) << c.name;
    ASSERT_EQ(dialogs().asked().size(), askedBefore + 1) << c.name;
    EXPECT_TRUE(dialogs().asked().back().text.startsWith(QStringLiteral("Error: Could not"))) << c.name;
    // A failed write must leave the old sheet byte for byte as it was.
    EXPECT_EQ(ReadAllBytes(sheet), before) << c.name;
    EXPECT_TRUE(LeftoverTemporaries(temp.path()).isEmpty()) << c.name;
    // With room again the same edit writes without a word.
    EXPECT_EQ(c.edit(), c.failedResult == 0 ? 1 : c.failedResult + 1) << c.name;
    EXPECT_EQ(dialogs().asked().size(), askedBefore + 1) << c.name;
  }
}

TEST_F(SymbolSetModel, HexTerrainEditImagesAreBlackOutsideTheHex) {
  symbol_data& set = MakeTerrainSet(1, {40}, 0);
  BuildGridOverlayImages(1);
  AddSymbol(1, QStringLiteral("hex"), {}, {}, false);
  // Fills the corners too, so black corners in the edit image can only come from loading. The
  // colour is a TColor, hence the conversion when it is compared.
  FillPixels(set.LevelImages[0].Sheet, QRect(0, 0, 40, 40), 0x336699);
  int flag = -1;
  LoadSymbolIntoEditImages(1, 0, flag, false);
  EXPECT_EQ(flag, 0);  // loaded hex terrain symbols report 0
  EXPECT_EQ(SymEdLevelImages[0].pixel(0, 0) & 0xFFFFFF, 0u);
  EXPECT_EQ(SymEdLevelImages[0].pixel(20, 20) & 0xFFFFFF, TColorToRgb(0x336699) & 0xFFFFFF);
  LoadSymbolIntoEditImages(1, 0, flag, true);  // raw: the cell as it is
  EXPECT_EQ(SymEdLevelImages[0].pixel(0, 0) & 0xFFFFFF, TColorToRgb(0x336699) & 0xFFFFFF);
}

// A set is saved as cells and sheets its reader opens again: a symbol whose cell would be larger
// than a cell may be, or that would grow a sheet past what a sheet may hold, is refused with one
// box, and the set stays as it was.
TEST_F(SymbolSetModel, NoSymbolGrowsASheetPastWhatTheReaderOpens) {
  // A full first row of the widest cells: the sheet is as wide as a sheet may be, and a second
  // row of the highest cells would take it past the pixels a sheet may hold.
  constexpr int firstRow = 409;
  MakeUnitSet({MaxSymbolCellSize}, {firstRow}, CellsPerFirstRow);
  const QSize before = UnitSymbolSets[0].LevelImages[0].Sheet.size();
  ASSERT_EQ(before, QSize(MaxSheetSide, firstRow));
  // Sizes are listed height first, as AddSymbol takes them, but the message gives width first. The
  // last case adds 640 to the 409 rows in use, making 1049.
  const struct {
    const char* what;
    int height, width;
    const char* told;
  } refused[] = {{"cell too wide", 1, MaxSymbolCellSize + 1, "641 x 1 pixels"},
                 {"cell too high", MaxSymbolCellSize + 1, 1, "1 x 641 pixels"},
                 {"sheet of too many pixels", MaxSymbolCellSize, MaxSymbolCellSize, "32000 x 1049 pixels"}};
  for (const auto& c : refused) {
    dialogs().expectSystemBox();
    EXPECT_EQ(AddSymbol(2, QStringLiteral("big"), {c.height}, {c.width}, false), NoRoomForSymbol)
        << c.what;
    ASSERT_FALSE(dialogs().asked().empty()) << c.what;
    EXPECT_TRUE(dialogs().asked().back().text.contains(QLatin1String(c.told)))
        << c.what << ": " << dialogs().asked().back().text.toStdString();
    // A refusal must come before anything is changed: neither the symbol list nor the sheet may
    // have grown.
    EXPECT_EQ(UnitSymbolSets[0].Symbols.size(), size_t(CellsPerFirstRow)) << c.what;
    EXPECT_EQ(UnitSymbolSets[0].LevelImages[0].Sheet.size(), before) << c.what;
  }
  // Right up to the limit is taken: a second row one pixel lower fills the sheet's pixels.
  const int fits = int(MaxSheetPixels / MaxSheetSide) - firstRow;
  // The refused symbols used up no index, so this one directly follows the full first row. It is a
  // single cell, yet its height counts across the sheet's whole width.
  EXPECT_EQ(AddSymbol(2, QStringLiteral("tall"), {fits}, {MaxSymbolCellSize}, false), CellsPerFirstRow);
  EXPECT_EQ(UnitSymbolSets[0].LevelImages[0].Sheet.size(), QSize(MaxSheetSide, firstRow + fits));
}
