// Flipping and mirroring a tile's layers: where hexes go, how hex-line directions are
// rewritten and where hex sides are re-homed, directly and through a build.
#include "TileAssembly.h"
#include "TileAssemblyTestSupport.h"
#include "TileTransforms.h"

namespace {

// A merge-source layer of the kind (state -1) of columns x rows hexes.
int SourceLayer(uint8_t kind, int columns, int rows) {
  // Answers the slot rather than a reference, because the next call can move the elements of
  // MapLayers.
  MapLayers.emplace_back();
  layer_struct& layer = MapLayers.back();
  layer.Kind = kind;
  // The turning functions take a state and touch only layers that carry it; the tests pass -1 to
  // reach these.
  layer.State = -1;
  const size_t n = size_t(columns * rows);
  // Only the array of the layer's own kind gets one entry per hex. An object layer gets none here,
  // so its test fills Objects itself.
  layer.Symbols.resize(kind == LayerSymbols ? n : 0);
  layer.HexLines.resize(kind == LayerHexLines ? n : 0);
  layer.HexSides.resize(kind == LayerHexSides ? n : 0);
  layer.Elevations.resize(kind == LayerElevations ? n : 0);
  layer.Texts.resize(kind == LayerText ? n : 0);
  return int(MapLayers.size()) - 1;
}

// Every (hex, bits) of a side layer.
std::vector<std::pair<int, int>> SidesOf(int slot) {
  // Pairs come out in rising hex order with the whole bit mask, so an empty result means that the
  // side was dropped.
  std::vector<std::pair<int, int>> all;
  const auto& hexes = MapLayers[size_t(slot)].HexSides;
  for (size_t h = 0; h < hexes.size(); ++h)
    for (const hxside_struct& side : hexes[h]) all.push_back({int(h), side.Bits});
  return all;
}

struct SideCase {
  int hex, bits;        // where the side stands in the tile
  int newHex, newBits;  // where it is stored afterwards; newHex -1: dropped
};

using TileTransforms = TileAssemblyTest;

}  // namespace

TEST(TileLineDirections, FlipSwapsTheListedPairsOnly) {
  // Each row gives the two direction bytes before and after. The pairs are (1,0) with (0,128),
  // (4,0) with (64,0) and (0,2) with (0,32). The two bytes are matched as a whole, not bit by bit:
  // 5 contains 1 and 4, both of which would be swapped alone, yet it stays 5.
  const int cases[][4] = {{1, 0, 0, 128}, {0, 128, 1, 0}, {4, 0, 64, 0},  {64, 0, 4, 0},
                          {0, 2, 0, 32},  {0, 32, 0, 2},  {2, 0, 2, 0},   {0, 1, 0, 1},
                          {1, 128, 1, 128}, {5, 0, 5, 0}, {0, 0, 0, 0},   {128, 0, 128, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c[0] << "," << c[1]);
    // The type, 7 here, must pass through unchanged.
    const hxline_struct out = FlippedHexLine({7, uint8_t(c[0]), uint8_t(c[1])});
    EXPECT_EQ(out, (hxline_struct{7, uint8_t(c[2]), uint8_t(c[3])}));
  }
}

TEST(TileLineDirections, MirrorSwapsTheListedPairsOnly) {
  // A value v from 4 to 64 in the first byte pairs with v / 2 in the second, so (16,0) becomes
  // (0,8) and back. Lines with more than one bit, such as (4,2) or (12,0), are left as they are.
  const int cases[][4] = {{4, 0, 0, 2},    {8, 0, 0, 4},    {16, 0, 0, 8},  {32, 0, 0, 16},
                          {64, 0, 0, 32},  {0, 2, 4, 0},    {0, 4, 8, 0},   {0, 8, 16, 0},
                          {0, 16, 32, 0},  {0, 32, 64, 0},  {1, 0, 1, 0},   {2, 0, 2, 0},
                          {128, 0, 128, 0}, {0, 1, 0, 1},   {0, 64, 0, 64}, {0, 128, 0, 128},
                          {4, 2, 4, 2},    {12, 0, 12, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c[0] << "," << c[1]);
    const hxline_struct out = MirroredHexLine({3, uint8_t(c[0]), uint8_t(c[1])});
    EXPECT_EQ(out, (hxline_struct{3, uint8_t(c[2]), uint8_t(c[3])}));
  }
}

TEST_F(TileTransforms, FlipReHomesEverySideBit) {
  // 4 x 3 tile; hex 5 (row 1) stays in row 1, hex 2 (row 0) goes to hex 10 (row 2).
  const SideCase cases[] = {{5, 1, 5, 2},    {5, 2, 5, 1},     {5, 4, 9, 4},   {5, 8, 5, 32},
                            {5, 32, 5, 8},   {5, 128, 9, 128}, {5, 16, 5, 16}, {5, 64, 5, 64},
                            {2, 1, 10, 2},   {2, 4, -1, 0},    {2, 128, -1, 0}, {9, 4, 5, 4}};
  // A side is stored with one owning hex, so turning can change the owner. Bit 4 is the upper
  // side: once hex 5 is flipped it lies at the bottom, which is the upper side of hex 9 below. For
  // hex 2, which lands in the last row, there is no hex below to own it, and the side is dropped.
  // Bits 1 and 2, or 8 and 32, just trade places within the hex.
  for (const SideCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hex << " bits " << c.bits);
    // Starting from no layers keeps the sides of earlier cases out of this one.
    MapLayers.clear();
    const int slot = SourceLayer(LayerHexSides, 4, 3);
    MapLayers[size_t(slot)].HexSides[size_t(c.hex)].push_back({6, uint8_t(c.bits)});
    FlipTileLayers(-1, 4, 3, 0);
    const auto expected = c.newHex < 0 ? std::vector<std::pair<int, int>>{}
                                       : std::vector<std::pair<int, int>>{{c.newHex, c.newBits}};
    EXPECT_EQ(SidesOf(slot), expected);
    if (!SidesOf(slot).empty()) {
      EXPECT_EQ(MapLayers[size_t(slot)].HexSides[size_t(c.newHex)][0].Type, 6);
    }
  }
}

TEST_F(TileTransforms, MirrorReHomesEverySideBitByRowAndColumn) {
  // 5 x 4 tile. Hex 6 (row 1, column 1) lands on hex 7 (odd row, even column); hex 11
  // (row 2, column 1) on hex 13 (even row, odd column); hex 3 on hex 1; hex 15 on hex 18.
  const SideCase cases[] = {
      {6, 16, 8, 16},  {6, 8, 13, 32},  {6, 32, 3, 8},   {6, 1, 13, 2},  {6, 2, 8, 1},
      {6, 64, 8, 64},  {6, 4, 7, 4},    {6, 128, 7, 128},
      {11, 8, 18, 32}, {11, 32, 8, 8},  {11, 1, 14, 2},  {11, 2, 9, 1},  {11, 16, 14, 16},
      {3, 32, -1, 0},  {3, 2, -1, 0},   {3, 1, 2, 2},
      {15, 8, -1, 0},  {15, 1, 19, 2},  {15, 16, 19, 16},
      {4, 4, -1, 0},   {19, 4, -1, 0}};  // the last column is dropped
  // Odd rows lie half a hex further right, so the new owner depends on the row. Hex 6 lands on hex
  // 7 in row 1; its lower left side, bit 8, becomes the lower right one and is stored as bit 32 of
  // hex 13 in row 2, column 3. Bit 16, the left side, becomes the right one, owned by hex 8. Where
  // the new owner would lie above the first row or below the last, as for hex 3 with bit 32 or hex
  // 15 with bit 8, the side is dropped.
  for (const SideCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hex << " bits " << c.bits);
    MapLayers.clear();
    const int slot = SourceLayer(LayerHexSides, 5, 4);
    MapLayers[size_t(slot)].HexSides[size_t(c.hex)].push_back({6, uint8_t(c.bits)});
    MirrorTileLayers(-1, 5, 4);
    const auto expected = c.newHex < 0 ? std::vector<std::pair<int, int>>{}
                                       : std::vector<std::pair<int, int>>{{c.newHex, c.newBits}};
    EXPECT_EQ(SidesOf(slot), expected);
  }
}

TEST_F(TileTransforms, FlipAndMirrorMoveLinesAndRewriteThem) {
  const int lines = SourceLayer(LayerHexLines, 4, 3);
  // The flip sends row 0 to row 2, hex 1 to hex 9, and turns (1,0) into (0,128), while (2,0) is in
  // no pair and stays.
  MapLayers[size_t(lines)].HexLines[1] = {{2, 1, 0}, {2, 2, 0}};  // row 0, column 1
  FlipTileLayers(-1, 4, 3, 0);
  EXPECT_EQ(MapLayers[size_t(lines)].HexLines[9], (map_hexline_type_struct{{2, 0, 128}, {2, 2, 0}}));
  EXPECT_TRUE(MapLayers[size_t(lines)].HexLines[1].empty());
  MirrorTileLayers(-1, 4, 3);  // row 2 is even: column 1 goes to column 2
  EXPECT_EQ(MapLayers[size_t(lines)].HexLines[10], (map_hexline_type_struct{{2, 0, 128}, {2, 2, 0}}));
  // Neither of the lines so far is changed by mirroring, so two that are take their place: (4,0)
  // must become (0,2) and (0,32) must become (64,0), while hex 10 goes back to hex 9.
  MapLayers[size_t(lines)].HexLines[10] = {{2, 4, 0}, {2, 0, 32}};
  MirrorTileLayers(-1, 4, 3);
  EXPECT_EQ(MapLayers[size_t(lines)].HexLines[9], (map_hexline_type_struct{{2, 0, 2}, {2, 64, 0}}));
}

TEST_F(TileTransforms, OnlyLayersOfTheStateAndOfKindsOneToFiveAreTurned) {
  const int source = SourceLayer(LayerElevations, 2, 2);
  const int built = SourceLayer(LayerElevations, 2, 2);
  MapLayers[size_t(built)].State = 1;
  // This layer has the matching state -1 but a kind that is not turned, so its object must
  // survive.
  const int objects = SourceLayer(LayerObjects, 2, 2);
  MapLayers[size_t(objects)].Objects.resize(1);
  for (int slot : {source, built}) MapLayers[size_t(slot)].Elevations = {1, 2, 3, 4};
  FlipTileLayers(-1, 2, 2, 0);
  EXPECT_EQ(MapLayers[size_t(source)].Elevations, (DynamicArray<int32_t>{3, 4, 1, 2}));
  EXPECT_EQ(MapLayers[size_t(built)].Elevations, (DynamicArray<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(MapLayers[size_t(objects)].Objects.size(), 1u);
  // Now the state is 1, so the built layer turns and the source layer must keep its flipped
  // values.
  MirrorTileLayers(1, 2, 2);
  // In row 0 the 1 moves to column 1 and the 2, in the last column, is lost; in row 1 the 3 stays
  // in column 0 and the 4 is lost. Hexes left without a source get 0.
  EXPECT_EQ(MapLayers[size_t(built)].Elevations, (DynamicArray<int32_t>{0, 1, 3, 0}));
  EXPECT_EQ(MapLayers[size_t(source)].Elevations, (DynamicArray<int32_t>{3, 4, 1, 2}));
}

TEST_F(TileTransforms, ShiftMovesEvenColumnsOneRowDown) {
  const int slot = SourceLayer(LayerElevations, 3, 2);
  MapLayers[size_t(slot)].Elevations = {1, 2, 3, 4, 5, 6};
  ShiftEvenColumnsDown(slot, 3, 2);
  // The layer grows from 2 rows to 3. Columns 0 and 2 move down one row, so 1 goes from hex 0 to
  // hex 3, while column 1 keeps 2 and 5 in place. The vacated hexes hold 0.
  EXPECT_EQ(MapLayers[size_t(slot)].Elevations, (DynamicArray<int32_t>{0, 2, 0, 1, 5, 3, 4, 0, 6}));
  const int texts = SourceLayer(LayerText, 2, 1);
  MapLayers[size_t(texts)].Texts[0].push_back({});
  ShiftEvenColumnsDown(texts, 2, 1);
  ASSERT_EQ(MapLayers[size_t(texts)].Texts.size(), 4u);
  EXPECT_TRUE(MapLayers[size_t(texts)].Texts[0].empty());
  // The text of hex 0 moves to row 1, which is index 2 in a layer 2 columns wide.
  EXPECT_EQ(MapLayers[size_t(texts)].Texts[2].size(), 1u);
}

// Builds one 4 x 3 tile of numbered symbols (100 + tile hex) placed at (0, 0) with the flags
// and answers where each tile hex's symbol ended up (-1 for dropped) and what it became.
struct Placed {
  int hex, symbol;
};

// Takes a tile through writing, turning and building, and follows each hex by the number of its
// symbol.
class TurnedTile : public TileAssemblyTest {
 protected:
  std::vector<Placed> Build(int grid, int flip, int mirror) {
    const QString path = WriteTile("T.qm3", grid, 4, 3, [] {
      layer_struct& layer = AddLayer(LayerSymbols, QStringLiteral("Terrain"));
      layer.Symbols.resize(12);
      for (int k = 0; k < 12; ++k) layer.Symbols[size_t(k)] = {100 + k};
    });
    // Twins: flipped +100, mirrored +200, flipped and mirrored +300.
    AltSymbols.assign(112, {});
    // The offsets are multiples of 100 so that the last two digits still name the tile hex after a
    // swap, and the hundreds tell which twin was taken.
    for (int s = 100; s < 112; ++s) AltSymbols[size_t(s)] = {s + 100, s + 200, s + 300};
    AddTile(path, 0, 0, 4, 3, flip, mirror);
    EXPECT_EQ(BuildMapFromTiles(0, 0, 0), 1);
    std::vector<Placed> where(12, {-1, -1});
    const layer_struct& layer = MapLayers[size_t(LayerDrawOrder.at(0))];
    for (int h = 0; h < MapData.HexCount; ++h) {
      for (int32_t s : layer.Symbols[size_t(h)]) {
        // Undoes any twin offset: symbol 307 gives 207 % 100 = 7, the same tile hex as 107.
        const int k = (s - 100) % 100;
        EXPECT_EQ(where[size_t(k)].hex, -1) << "tile hex " << k << " placed twice";
        where[size_t(k)] = {h, s};
      }
    }
    return where;
  }
};

TEST_F(TurnedTile, FlipOnVerticalHexesAddsARowAndLowersEvenColumns) {
  const auto where = Build(1, 1, 0);
  ASSERT_EQ(MapData.Rows, 4);
  for (int k = 0; k < 12; ++k) {
    const int r = k / 4, c = k % 4;
    // Flipping turns row r into 2 - r, and even columns then drop one more row, which is why a
    // fourth row is needed. Tile hex 0 goes to row 3, hex 12; tile hex 1 goes to row 2, hex 9.
    const int row = 2 - r + (c % 2 == 0 ? 1 : 0);
    EXPECT_EQ(where[size_t(k)].hex, row * 4 + c) << k;
    EXPECT_EQ(where[size_t(k)].symbol, 200 + k) << "the flipped twin";
  }
}

TEST_F(TurnedTile, FlipOnSquaresAndHorizontalHexesTurnsRowsOnly) {
  for (int grid : {2, 3}) {
    SCOPED_TRACE(grid);
    const auto where = Build(grid, 1, 0);
    ASSERT_EQ(MapData.Rows, 3);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(where[size_t(k)].hex, (2 - k / 4) * 4 + k % 4) << k;
  }
}

TEST_F(TurnedTile, MirrorDropsTheLastColumnAndMovesEvenRowsRight) {
  // The same layout is expected on all three grids, squares and vertical hexes included.
  for (int grid : {1, 2, 3}) {
    SCOPED_TRACE(grid);
    const auto where = Build(grid, 0, 1);
    ASSERT_EQ(MapData.Columns, 4);
    for (int k = 0; k < 12; ++k) {
      const int r = k / 4, c = k % 4;
      if (c == 3) {
        EXPECT_EQ(where[size_t(k)].hex, -1) << k;
        continue;
      }
      // Tile hex 0 in even row 0 goes to column 3, while hex 4 in odd row 1 goes to column 2, hex
      // 6. Column 0 of even rows and column 3 of odd rows are left without a symbol.
      EXPECT_EQ(where[size_t(k)].hex, r * 4 + (r % 2 == 0 ? 3 - c : 2 - c)) << k;
      EXPECT_EQ(where[size_t(k)].symbol, 300 + k) << "the mirrored twin";
    }
  }
}

TEST_F(TurnedTile, FlipAndMirrorKeepTheLayoutExceptOnHorizontalHexes) {
  // On these grids a tile with both flags keeps its hexes in place, all 12 of them and without an
  // extra row; only the symbols are exchanged for their third twin.
  for (int grid : {1, 3}) {
    SCOPED_TRACE(grid);
    const auto where = Build(grid, 1, 1);
    ASSERT_EQ(MapData.Rows, 3);
    for (int k = 0; k < 12; ++k) {
      EXPECT_EQ(where[size_t(k)].hex, k);
      EXPECT_EQ(where[size_t(k)].symbol, 400 + k) << "the flipped-and-mirrored twin";
    }
  }
  const auto where = Build(2, 1, 1);
  for (int k = 0; k < 12; ++k) {
    const int row = 2 - k / 4, c = k % 4;
    // Horizontal hexes really are turned both ways: tile hex 0 goes to row 2, column 3, hex 11,
    // and the last column is lost as in a plain mirror. The row tested for being even is the one
    // after the flip.
    const int expected = c == 3 ? -1 : row * 4 + (row % 2 == 0 ? 3 - c : 2 - c);
    EXPECT_EQ(where[size_t(k)].hex, expected) << k;
  }
}

TEST_F(TurnedTile, UnturnedTileKeepsItsSymbols) {
  const auto where = Build(1, 0, 0);
  // The twins are defined here too, so this shows that they are used only when a flag is set.
  for (int k = 0; k < 12; ++k) EXPECT_EQ(where[size_t(k)].symbol, 100 + k);
}
