/*
 * Checks edits to what map cells hold: symbols, lines, sides and texts are erased, appended,
 * swapped or merged, one layer at a time or across several. Tests write cell contents straight
 * into freshly allocated layers, make the call and read the layers back. Where the layer argument
 * is -1, the edit covers the slots listed in the shared LayerDrawOrder, so a slot has to be
 * entered there before such a call can reach it.
 */
#include "HexEdits.h"
#include "MapLayers.h"
#include "MapModelFixture.h"

namespace {
using Ints = DynamicArray<int>;

class HexEditsTest : public MapModelTest {
 protected:
  // The base set-up has to run before the map is sized. The 4 by 4 map has cells 0 to 15, which
  // makes 16 the smallest index past its end.
  void SetUp() override {
    MapModelTest::SetUp();
    SetMapSize(1, 4, 4);
  }
  int Add(int slot) {
    LayerDrawOrder.push_back(slot);
    return slot;
  }
  // Looks the slot up on every call, so no test keeps a reference to a layer while further layers
  // are allocated.
  layer_struct& L(int slot) { return MapLayers[size_t(slot)]; }
};
}  // namespace

TEST_F(HexEditsTest, ClearHexInAllLayers) {
  const int s1 = Add(AllocSymbolLayer());
  const int s2 = Add(AllocSymbolLayer());
  const int lines = Add(AllocHexLineLayer());
  const int sides = Add(AllocHexSideLayer());
  const int text = Add(AllocTextLayer());
  const int hidden = AllocSymbolLayer();  // not in the draw order: left alone by -1
  for (int s : {s1, s2, hidden}) L(s).Symbols[5] = {1, 2};
  // A control: clearing hex 5 must leave the cell beside it alone.
  L(s1).Symbols[6] = {3};
  L(lines).HexLines[5] = {{1, 1, 0}};
  L(sides).HexSides[5] = {{1, 4}};
  L(text).Texts[5] = {text_struct{}};
  EraseHex(5, -1);
  EXPECT_TRUE(L(s1).Symbols[5].empty());
  EXPECT_TRUE(L(s2).Symbols[5].empty());
  EXPECT_TRUE(L(lines).HexLines[5].empty());
  EXPECT_TRUE(L(sides).HexSides[5].empty());
  EXPECT_TRUE(L(text).Texts[5].empty());
  EXPECT_EQ(L(hidden).Symbols[5], (Ints{1, 2}));
  EXPECT_EQ(L(s1).Symbols[6], (Ints{3}));
  EraseHex(16, -1);  // past the map: nothing
  EraseHex(-1, -1);
}

TEST_F(HexEditsTest, EraseInOneLayerOnly) {
  const int s1 = Add(AllocSymbolLayer());
  const int s2 = Add(AllocSymbolLayer());
  L(s1).Symbols[0] = {1};
  L(s2).Symbols[0] = {2};
  EraseHexSymbols(0, s2);
  EXPECT_EQ(L(s1).Symbols[0], (Ints{1}));
  EXPECT_TRUE(L(s2).Symbols[0].empty());
  EraseHexLines(0, s1);  // a layer of another kind is not touched
  EXPECT_EQ(L(s1).Symbols[0], (Ints{1}));
}

TEST_F(HexEditsTest, EraseSidesFromEveryOwner) {
  SetMapSize(1, 4, 4);
  const int sides = Add(AllocHexSideLayer());
  // Hex 5 (column 1, odd): N, SW, NW on itself; NE on 6 (bit 1), SE on 10 (bit 2), S on 9
  // (bit 4). Other sides of those neighbours must stay.
  L(sides).HexSides[5] = {{1, 4}, {1, 1}, {2, 2}};
  L(sides).HexSides[6] = {{1, 1}, {1, 4}};
  L(sides).HexSides[10] = {{3, 2}, {3, 1}};
  L(sides).HexSides[9] = {{1, 4}, {1, 2}};
  // Three entries of hex 5 itself plus one each from hexes 6, 10 and 9 make 6.
  EXPECT_EQ(EraseHexSides(5, -1), 6);
  EXPECT_TRUE(L(sides).HexSides[5].empty());
  EXPECT_EQ(L(sides).HexSides[6], (map_hexside_type_struct{{1, 4}}));
  EXPECT_EQ(L(sides).HexSides[10], (map_hexside_type_struct{{3, 1}}));
  EXPECT_EQ(L(sides).HexSides[9], (map_hexside_type_struct{{1, 2}}));
  // Bottom-right corner: the missing neighbours are skipped.
  L(sides).HexSides[15] = {{1, 7}};
  // The result counts entries, not sides: {1, 7} carries the bits 1, 2 and 4 but counts once.
  EXPECT_EQ(EraseHexSides(15, sides), 1);
  EXPECT_EQ(EraseHexSides(16, sides), 0);
}

TEST_F(HexEditsTest, SymbolsAppendRemoveAndTest) {
  const int s = Add(AllocSymbolLayer());
  ASSERT_NE(AppendSymbolToHex(4, 2, s), nullptr);
  AppendSymbolToHex(7, 2, s);
  AppendSymbolToHex(4, 2, s);
  // Symbols stay in the order they were appended, and a repeated symbol is stored again.
  EXPECT_EQ(L(s).Symbols[2], (Ints{4, 7, 4}));
  EXPECT_TRUE(HexHasSymbol(7, 2, s));
  RemoveSymbolFromHex(4, 2, s);  // both copies go
  EXPECT_EQ(L(s).Symbols[2], (Ints{7}));
  EXPECT_FALSE(HexHasSymbol(4, 2, s));
  EXPECT_FALSE(HexHasSymbol(7, 16, s));
  EXPECT_EQ(AppendSymbolToHex(1, 16, s), nullptr);
  EXPECT_EQ(AppendSymbolToHex(1, 0, 42), nullptr);
}

TEST_F(HexEditsTest, SwapToRotationTwins) {
  const int s = Add(AllocSymbolLayer());
  // The row is the symbol and the columns are its twins for flip, mirror and both; -1 means no
  // twin, so the symbol stays. With flip, {0, 1, 2, 9} becomes {1, 1, 4, 9}: 0 turns into 1, 1 has
  // no twin, 2 turns into 4.
  AltSymbols = {{1, 2, 3}, {-1, -1, -1}, {4, -1, 5}};
  struct Case {
    bool flip, mirror;
    Ints expected;
  };
  for (const Case& c : {Case{true, false, {1, 1, 4, 9}}, Case{false, true, {2, 1, 2, 9}},
                        Case{true, true, {3, 1, 5, 9}}, Case{false, false, {0, 1, 2, 9}}}) {
    // The swap works in place, so the hex is filled again for each case.
    L(s).Symbols[0] = {0, 1, 2, 9};  // 9 lies past the twin table
    // Flip changes two symbols here yet the result is 1, so it is no count of symbols.
    EXPECT_EQ(SwapToAlternateSymbols(s, 0, c.flip, c.mirror), c.flip || c.mirror ? 1 : 0);
    EXPECT_EQ(L(s).Symbols[0], c.expected) << c.flip << c.mirror;
  }
  AltSymbols.clear();
  EXPECT_EQ(SwapToAlternateSymbols(s, 0, true, false), 0);
}

TEST_F(HexEditsTest, CountAndMergeLayers) {
  const int a = Add(AllocSymbolLayer());
  const int b = Add(AllocSymbolLayer());
  const int lines = Add(AllocHexLineLayer());
  AllocSymbolLayer();  // not in the draw order
  EXPECT_EQ(CountLayersOfKind(LayerSymbols), 2);
  EXPECT_EQ(CountLayersOfKind(LayerText), 0);

  L(a).Symbols[3] = {1, 2};
  L(b).Symbols[3] = {2};
  EXPECT_EQ(MergeLayerInto(a, b), 1);
  // The source's symbols go after those already there, and the 2 held by both layers is not folded
  // into one.
  EXPECT_EQ(L(b).Symbols[3], (Ints{2, 1, 2}));
  EXPECT_EQ(L(a).Symbols[3], (Ints{1, 2}));
  EXPECT_EQ(MergeLayerInto(a, lines), -1);
  EXPECT_TRUE(L(lines).HexLines[3].empty());

  const int t1 = Add(AllocTextLayer());
  const int t2 = Add(AllocTextLayer());
  text_struct item;
  item.Text = "X";
  item.Sizes = {9};
  L(t1).Texts[0] = {item};
  EXPECT_EQ(MergeLayerInto(t1, t2), 1);
  // Changing the source after the merge shows that the target holds its own copy of the sizes.
  L(t1).Texts[0][0].Sizes[0] = 1;
  EXPECT_EQ(L(t2).Texts[0][0].Sizes, (Ints{9}));
  const int g1 = Add(AllocGridLayer());
  const int g2 = Add(AllocGridLayer());
  EXPECT_EQ(MergeLayerInto(g1, g2), 1);
}

TEST_F(HexEditsTest, ElevationLayersByName) {
  const int madeNow = Add(AllocSymbolLayer());
  L(madeNow).Name = QStringLiteral("Elevation Shading");
  EXPECT_EQ(FindElevationLayerByName(1), -1);  // made in this run
  const int fromFile = Add(AllocSymbolLayer());
  L(fromFile).Name = QStringLiteral("Elevation Shading");
  // The state is what sets this layer apart from the first one, which bears the same name and is
  // passed over.
  L(fromFile).State = 1;
  EXPECT_EQ(FindElevationLayerByName(1), fromFile);
  const int elevation = Add(AllocElevationLayer());
  L(elevation).Name = QStringLiteral("Elevation");
  L(elevation).State = 1;
  EXPECT_EQ(FindElevationLayerByName(2), elevation);
  // The number 3 gives 0, whereas a search that finds no layer gives -1.
  EXPECT_EQ(FindElevationLayerByName(3), 0);
}
