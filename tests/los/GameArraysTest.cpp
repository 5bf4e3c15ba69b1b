// The game arrays: the per-hex digest of the map layers, checked against a plain build that
// scans every list for every hex, on maps of each grid type.
#include "LosTestSupport.h"

#include <vector>

namespace {

// What a build gives one hex, made the plain way.
struct PlainHex {
  game_hex_struct fields;
  std::vector<hex_item_info_struct> added, lines, sides;
};
struct PlainArrays {
  std::vector<PlainHex> hexes;
  std::vector<HexLine_struct> lineList;
  std::vector<HexSide_struct> sideList;
};

// Every hex over every layer in slot order; then the line and side lists; then for each hex a
// scan of the whole of each list.
PlainArrays PlainBuild() {
  PlainArrays out;
  const int hexCount = MapData.HexCount;
  const int S = TerrainSymbolCount();
  const int L = int(LineDefinitions.size());
  out.hexes.resize(size_t(hexCount));
  std::vector<std::pair<int, int>> extra;
  for (int h = 0; h < hexCount; ++h) {
    game_hex_struct& f = out.hexes[size_t(h)].fields;
    for (const layer_struct& layer : MapLayers) {
      if (layer.Kind == LayerSymbols) {
        for (int32_t s : layer.Symbols[size_t(h)]) {
          if (f.firstSymbol == NoValue) f.firstSymbol = s;
          else if (f.secondSymbol == NoValue) f.secondSymbol = s;
          else extra.push_back({h, s});
        }
      }
      if (layer.Kind == LayerElevations) f.gameElevation = layer.Elevations[size_t(h)];
    }
  }
  for (const layer_struct& layer : MapLayers) {
    if (layer.Kind == LayerHexLines)
      for (int h = 0; h < hexCount; ++h)
        for (const hxline_struct& l : layer.HexLines[size_t(h)]) {
          out.lineList.push_back({h, l.Type, l.Bits1, l.Bits2});
          out.hexes[size_t(h)].fields.itemFlags |= HexHasLines;
        }
  }
  for (const layer_struct& layer : MapLayers) {
    if (layer.Kind == LayerHexSides)
      for (int h = 0; h < hexCount; ++h)
        for (const hxside_struct& s : layer.HexSides[size_t(h)]) {
          out.sideList.push_back({h, s.Type, s.Bits});
          out.hexes[size_t(h)].fields.itemFlags |= HexOwnsSides;
        }
  }
  for (int h = 0; h < hexCount; ++h) {
    PlainHex& hex = out.hexes[size_t(h)];
    hex.fields.firstSymbolState = hex.fields.firstSymbol < S ? 0 : -1;
    hex.fields.secondSymbolState = hex.fields.secondSymbol < S ? 0 : -1;
    for (const auto& [eh, s] : extra)
      if (eh == h && s < S) hex.added.push_back({s, s});
    if (hex.fields.itemFlags & HexHasLines)
      for (int j = 0; j < int(out.lineList.size()); ++j)
        if (out.lineList[size_t(j)].Hex == h && out.lineList[size_t(j)].Type < L)
          hex.lines.push_back({j, out.lineList[size_t(j)].Type});
    if (hex.fields.itemFlags & HexOwnsSides)
      for (int j = 0; j < int(out.sideList.size()); ++j)
        if (out.sideList[size_t(j)].Hex == h && out.sideList[size_t(j)].Type < L)
          hex.sides.push_back({j, out.sideList[size_t(j)].Type});
  }
  return out;
}

void ExpectEqualToPlainBuild() {
  const PlainArrays plain = PlainBuild();
  ASSERT_EQ(GameArrays.hexCount(), int(plain.hexes.size()));
  ASSERT_EQ(GameArrays.HexLineList.size(), plain.lineList.size());
  ASSERT_EQ(GameArrays.HexSideList.size(), plain.sideList.size());
  for (size_t j = 0; j < plain.lineList.size(); ++j) {
    const HexLine_struct &a = GameArrays.HexLineList[j], &b = plain.lineList[j];
    EXPECT_TRUE(a.Hex == b.Hex && a.Type == b.Type && a.Bits1 == b.Bits1 && a.Bits2 == b.Bits2) << "line " << j;
  }
  for (size_t j = 0; j < plain.sideList.size(); ++j) {
    const HexSide_struct &a = GameArrays.HexSideList[j], &b = plain.sideList[j];
    EXPECT_TRUE(a.Hex == b.Hex && a.Type == b.Type && a.Bits == b.Bits) << "side " << j;
  }
  auto same = [](std::span<const hex_item_info_struct> a, const std::vector<hex_item_info_struct>& b) {
    return std::vector<hex_item_info_struct>(a.begin(), a.end()) == b;
  };
  for (int h = 0; h < GameArrays.hexCount(); ++h) {
    const PlainHex& p = plain.hexes[size_t(h)];
    EXPECT_EQ(GameArrays.HexTypes[size_t(h)], p.fields) << "hex " << h;
    EXPECT_TRUE(same(GameArrays.addedSymbolsOf(h), p.added)) << "added symbols of hex " << h;
    EXPECT_TRUE(same(GameArrays.lineItemsOf(h), p.lines)) << "line items of hex " << h;
    EXPECT_TRUE(same(GameArrays.sideItemsOf(h), p.sides)) << "side items of hex " << h;
  }
}

class GameArraysTest : public LosTest {
 protected:
  // Two symbol layers, two line layers, two side layers and two elevation layers with a free
  // slot between them, filled from a fixed pseudo-random sequence: hexes with no symbol, with
  // up to five, symbols and line types beyond the set and the definitions.
  void FillBusyMap() {
    UseLineDefinitions(3);
    uint32_t seed = 7;
    auto next = [&seed](uint32_t n) {
      seed = seed * 1103515245u + 12345u;
      return int((seed >> 16) % n);
    };
    for (uint8_t kind : {LayerSymbols, LayerHexLines, LayerHexSides, LayerElevations, LayerFree, LayerSymbols,
                         LayerHexSides, LayerHexLines, LayerElevations}) {
      layer_struct& layer = AddLayer(kind);
      for (int h = 0; h < MapData.HexCount; ++h) {
        const int n = next(4);
        for (int k = 0; k < n; ++k) {
          if (kind == LayerSymbols) layer.Symbols[size_t(h)].push_back(next(5));  // 3 and 4 are beyond the set
          if (kind == LayerHexLines) layer.HexLines[size_t(h)].push_back({uint8_t(next(4)), uint8_t(next(64)), 0});
          if (kind == LayerHexSides) layer.HexSides[size_t(h)].push_back({uint8_t(next(4)), uint8_t(1 + next(255))});
        }
        if (kind == LayerElevations) layer.Elevations[size_t(h)] = next(200);
      }
    }
  }
};

TEST_F(GameArraysTest, EqualToThePlainBuildOnEveryGridType) {
  for (int grid : {1, 2, 3}) {
    SCOPED_TRACE(grid);
    UseMap(grid, 7, 5);
    FillBusyMap();
    EXPECT_EQ(InitGameArrays(0, 0), 1);
    ExpectEqualToPlainBuild();
    // The fixture reaches the interesting cases.
    EXPECT_FALSE(GameArrays.addedSymbols.empty());
    EXPECT_FALSE(GameArrays.lineItems.empty());
    EXPECT_LT(GameArrays.sideItems.size(), GameArrays.HexSideList.size());  // type 3 gets no item
  }
}

TEST_F(GameArraysTest, SymbolsFillTheTwoFieldsFirstAndTheRestGoToTheHexList) {
  layer_struct& symbols = AddLayer(LayerSymbols);
  symbols.Symbols[3] = {2, 0, 1, 2};
  symbols.Symbols[4] = {7};  // beyond the three symbols of the set
  Build();
  const game_hex_struct& four = GameArrays.HexTypes[3];
  EXPECT_EQ(four.firstSymbol, 2);
  EXPECT_EQ(four.secondSymbol, 0);
  EXPECT_EQ(four.firstSymbolState, 0);
  const auto added = GameArrays.addedSymbolsOf(3);
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(added[0], (hex_item_info_struct{1, 1}));
  EXPECT_EQ(added[1], (hex_item_info_struct{2, 2}));
  EXPECT_EQ(GameArrays.HexTypes[4].firstSymbol, 7);
  EXPECT_EQ(GameArrays.HexTypes[4].firstSymbolState, -1);
  EXPECT_EQ(GameArrays.HexTypes[0].firstSymbol, NoValue);
  EXPECT_EQ(GameArrays.HexTypes[0].secondSymbol, NoValue);
  EXPECT_EQ(GameArrays.HexTypes[0].secondSymbolState, -1);
}

TEST_F(GameArraysTest, TheElevationLayerInTheHighestSlotGivesTheGameElevation) {
  AddLayer(LayerElevations).Elevations[5] = 40;
  AddLayer(LayerElevations).Elevations[5] = 70;
  // The draw order puts the higher slot first; the slot decides, not the draw order.
  std::swap(LayerDrawOrder[0], LayerDrawOrder[1]);
  Build();
  EXPECT_EQ(GameArrays.HexTypes[5].gameElevation, 70);
}

TEST_F(GameArraysTest, LinesAndSidesAreListedInLayerOrderAndFlagTheirHexes) {
  UseLineDefinitions(2);
  layer_struct& first = AddLayer(LayerHexSides);
  first.HexSides[9] = {{1, 4}};
  layer_struct& second = AddLayer(LayerHexSides);
  second.HexSides[2] = {{0, 1}};
  second.HexSides[9] = {{5, 2}};  // no such line definition: listed, but no item
  AddLayer(LayerHexLines).HexLines[9] = {{0, 8, 0}};
  Build();
  ASSERT_EQ(GameArrays.HexSideList.size(), 3u);
  EXPECT_EQ(GameArrays.HexSideList[0].Hex, 9);
  EXPECT_EQ(GameArrays.HexSideList[1].Hex, 2);
  const auto sides = GameArrays.sideItemsOf(9);
  ASSERT_EQ(sides.size(), 1u);
  EXPECT_EQ(sides[0], (hex_item_info_struct{0, 1}));
  EXPECT_EQ(GameArrays.HexTypes[9].itemFlags, HexHasLines | HexOwnsSides);
  EXPECT_EQ(GameArrays.HexTypes[2].itemFlags, HexOwnsSides);
  EXPECT_EQ(GameArrays.lineItemsOf(9).size(), 1u);
}
}  // namespace
