// Hexes numbered by the terrain they show, and placed symbols swapped for random variants.
#include "ProgramRandom.h"
#include "SymbolTestSets.h"
#include "TerrainCombinations.h"

#include <QSet>

namespace {
// A second symbol layer over the one MakeMapWithSymbolLayer made.
void AddSymbolLayer(const DynamicArray<map_ter_sym_struct>& hexes, bool shown) {
  layer_struct layer;
  layer.Kind = LayerSymbols;
  layer.On = shown ? 1 : 0;
  layer.Symbols = hexes;
  layer.Symbols.resize(MapData.HexCount);
  MapLayers.push_back(layer);
  LayerDrawOrder.push_back(int(MapLayers.size()) - 1);
}
}  // namespace

using TerrainCombinations = SymbolTest;

TEST_F(TerrainCombinations, HexesShowingTheSameTerrainShareAnId) {
  symbol_data& set = MakeTerrainSet(3, {10}, 8);
  set.Symbols[6].Name = set.Symbols[7].Name = QStringLiteral("Forest");  // two variants
  // Hex 0: 5 and 2 in one layer, 5 in the other. Hex 1: 2 and 5 split over the layers.
  // Hex 2: nothing. Hex 3: only in the hidden layer. Hexes 4 and 5: the two variants.
  // Hex 6: 1, 4. Hex 7: 4, 1.
  MakeMapWithSymbolLayer(8, 1, {{5, 2}, {2}, {}, {}, {6}, {7}, {1, 4}, {4, 1}});
  AddSymbolLayer({{5}, {5}, {}, {}, {}, {}, {}, {}}, true);
  AddSymbolLayer({{}, {}, {}, {3}, {}, {}, {}, {}}, false);
  NumberHexTerrainCombinations();
  ASSERT_EQ(HexTerrainIds.size(), 8u);
  EXPECT_EQ(HexTerrainIds, (DynamicArray<int>{1, 1, 0, 0, 2, 2, 3, 3}));
}

TEST_F(TerrainCombinations, RandomVariantsReplacePlacedSymbolsOfOneName) {
  symbol_data& set = MakeTerrainSet(3, {10}, 6);
  for (int i : {1, 3, 5}) set.Symbols[i].Name = QStringLiteral("Woods");
  MakeMapWithSymbolLayer(40, 1, {});
  for (map_ter_sym_struct& hex : MapLayers[0].Symbols) hex = {1, 2, -1};
  AddSymbolLayer(DynamicArray<map_ter_sym_struct>(40, map_ter_sym_struct{3}), false);
  SeedProgramRandom(7);
  RandomizeTerrainSymbols(2, -1);  // shown layers only: the second layer stays
  QSet<int> seen;
  for (const map_ter_sym_struct& hex : MapLayers[0].Symbols) {
    ASSERT_EQ(hex.size(), 3u);
    EXPECT_TRUE(hex[0] == 1 || hex[0] == 3 || hex[0] == 5) << hex[0];
    EXPECT_EQ(hex[1], 2);   // no other variant: unchanged
    EXPECT_EQ(hex[2], -1);  // an emptied entry has no variants
    seen.insert(hex[0]);
  }
  EXPECT_EQ(seen.size(), 3u);
  for (const map_ter_sym_struct& hex : MapLayers[1].Symbols) EXPECT_EQ(hex, (map_ter_sym_struct{3}));
  // Every layer of the draw order, and only the placements of the one symbol asked for.
  for (map_ter_sym_struct& hex : MapLayers[0].Symbols) hex = {2};
  RandomizeTerrainSymbols(3, 3);
  QSet<int> second;
  for (const map_ter_sym_struct& hex : MapLayers[1].Symbols) second.insert(hex[0]);
  EXPECT_EQ(second, (QSet<int>{1, 3, 5}));
  for (const map_ter_sym_struct& hex : MapLayers[0].Symbols) EXPECT_EQ(hex, (map_ter_sym_struct{2}));
}
