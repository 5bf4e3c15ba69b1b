/*
 * Checks how line definitions are grouped into families by words in their names, and how symbols
 * are placed in hexes for the lines and sides found there. A definition's index in LineDefinitions
 * is its type, and the family functions, the hex entries and LineSymLinks all refer to it, so the
 * order of the names given to Names decides what the numbers in a test mean.
 */
#include "HexLinesSides.h"
#include "LineFamilies.h"
#include "MapLayers.h"
#include "MapModelFixture.h"
#include "OverlaySymbols.h"

namespace {
class LineFamilies : public MapModelTest {
 protected:
  void Names(std::initializer_list<const char*> names) {
    LineDefinitions.clear();
    for (const char* n : names) {
      LineDefinitions.emplace_back();
      LineDefinitions.back().Name = n;
    }
  }
  using Symbols = std::vector<int32_t>;
  Symbols SymbolsIn(int layer, int hex) {
    const auto& list = MapLayers[size_t(layer)].Symbols[size_t(hex)];
    return Symbols(list.begin(), list.end());
  }
};
}  // namespace

TEST_F(LineFamilies, FamilyIsTheFirstKeywordTested) {
  Names({"Dirt Road", "Stone Wall", "River Road", "Railway", "small stream", "old TRAIL",
         "wooden fence", "Rail Embankment"});
  // Case does not matter, and where two words fit, the one tested first wins: River Road is family
  // 1, not 2. Railway fits none and gives 0, as do the indices 8 and -1 outside the list.
  const int expected[] = {2, 3, 1, 0, 1, 2, 3, 4};
  for (int t = 0; t < 8; ++t) EXPECT_EQ(GetLineKindByKeyword(t), expected[t]) << t;
  EXPECT_EQ(GetLineKindByKeyword(8), 0);
  EXPECT_EQ(GetLineKindByKeyword(-1), 0);
}

TEST_F(LineFamilies, FamilyListStartsWithTheTypeItself) {
  Names({"Dirt Road", "Stone Wall", "River Road", "Railway", "Stream", "Trail"});
  DynamicArray<int> list;
  EXPECT_EQ(ListLineDefsOfKind(5, list), 2);
  // The type asked for leads the list and appears again among the matches, so 5 is there twice.
  EXPECT_EQ(list, (DynamicArray<int>{5, 0, 2, 5}));  // River Road also holds ROAD
  EXPECT_EQ(ListLineDefsOfKind(4, list), 1);
  EXPECT_EQ(list, (DynamicArray<int>{4, 2, 4}));
  EXPECT_EQ(ListLineDefsOfKind(3, list), 0);
  EXPECT_EQ(list, (DynamicArray<int>{3}));
}

TEST_F(LineFamilies, SideOfTheFamilyInAHex) {
  SetMapSize(1, 4, 4);
  Names({"Dirt Road", "Stone Wall", "Trail"});
  const int layer = AllocHexSideLayer();
  RebuildDrawOrder();
  EXPECT_EQ(FindSideOfLineKind(0, 5, layer), -1);
  AddHexSideUnlessPresent(5, 1, 4, layer, 0);
  AddHexSideUnlessPresent(5, 2, 2, layer, 0);
  AddHexSideUnlessPresent(5, 0, 1, layer, 0);
  // The result is a type, not a position. Trail (2) was added before Dirt Road (0) and both are
  // roads, so the first match in the hex is 2.
  EXPECT_EQ(FindSideOfLineKind(0, 5, layer), 2);
  EXPECT_EQ(FindSideOfLineKind(1, 5, layer), 1);
}

TEST_F(LineFamilies, OverlaySymbolsGoToTheLayerThatUsesThemOrANewOverlayLayer) {
  SetMapSize(1, 4, 4);
  TheFakeTerrainSet().names = {"Open", "a", "b", "c", "d", "e", "f", "g", "h", "i"};
  Names({"Road", "River"});
  const int ground = AllocSymbolLayer();
  const int lines = AllocHexLineLayer();
  const int sides = AllocHexSideLayer();
  RebuildDrawOrder();
  // This puts symbol 7 in use on the ground layer, so river side index 1, linked to 7, goes there
  // and not to the overlay.
  MapLayers[size_t(ground)].Symbols[0] = {7};
  // Road: codes 0..8; the line north from hex 5 has code 3 in hex 5 and code 6 in hex 1.
  LineSymLinks = {{9, 9, 9, 3, 9, 9, 2, 9, 9}, {4, 7, 99}};
  ASSERT_EQ(SetHexLineBetween(5, 1, 0, lines), 1);
  AddHexSideUnlessPresent(6, 1, 1 | 2, sides, 0);  // river: side indices 0 and 1
  AddHexSideUnlessPresent(9, 1, 4, sides, 0);      // index 2: link 99 is beyond the set
  // The first list names the hexes whose lines are handled, the second those whose sides are. A
  // wrong line code would show up as symbol 9, the filler in Road's links.
  GenerateOverlaySymbols({5, 1}, {6, 6, 9});
  ASSERT_EQ(LayerDrawOrder.size(), 4u);
  const int overlay = LayerDrawOrder.back();
  EXPECT_EQ(MapLayers[size_t(overlay)].Name, "RivEri Overlay");
  EXPECT_EQ(SymbolsIn(overlay, 5), (Symbols{3}));
  EXPECT_EQ(SymbolsIn(overlay, 1), (Symbols{2}));
  // Symbol 7 is used by the ground layer already; listed twice, hex 6 is handled twice.
  EXPECT_EQ(SymbolsIn(ground, 6), (Symbols{7, 7}));
  EXPECT_EQ(SymbolsIn(overlay, 6), (Symbols{4, 4}));
  EXPECT_TRUE(SymbolsIn(overlay, 9).empty());
  EXPECT_TRUE(SymbolsIn(ground, 9).empty());
}

TEST_F(LineFamilies, NoOverlayWithoutLinksOrSymbolLayers) {
  SetMapSize(1, 4, 4);
  TheFakeTerrainSet().names = {"Open", "a", "b", "c"};
  Names({"Road"});
  const int lines = AllocHexLineLayer();
  RebuildDrawOrder();
  ASSERT_EQ(SetHexLineBetween(5, 1, 0, lines), 1);
  GenerateOverlaySymbols({5}, {});
  EXPECT_EQ(LayerDrawOrder.size(), 1u);
  LineSymLinks = {{1, 1, 1, 1, 1, 1, 1, 1, 1}};
  EXPECT_EQ(FindOverlayLayerForSymbol(1), -1);
  // Links exist now, but the map has no symbol layer, and then no overlay layer is added.
  GenerateOverlaySymbols({5}, {});
  EXPECT_EQ(LayerDrawOrder.size(), 1u);
  const int named = AllocSymbolLayer();
  MapLayers[size_t(named)].Name = "Old RivEri Overlay 2";
  const int first = AllocSymbolLayer();
  // The unnamed layer comes earlier in the draw order, yet the one with "RivEri Overlay" inside
  // its name is chosen.
  LayerDrawOrder = {lines, first, named};
  EXPECT_EQ(FindOverlayLayerForSymbol(1), named);
}
