/*
 * Checks that a hex's symbols, gathered over its shown layers, are listed once each in ascending
 * order, and that stepping through them wraps round.
 */
#include "HexSymbols.h"
#include "SymbolTestSets.h"

using HexSymbols = SymbolTest;

TEST_F(HexSymbols, NextSymbolWalksTheCombinationAndWraps) {
  MakeMapWithSymbolLayer(3, 1, {{9, 3, 7, 3}, {7}, {}});
  // A second shown layer adds to the combination; a hidden one does not.
  layer_struct extra = MapLayers[0];
  extra.Symbols = {{1}, {}, {}};
  extra.On = 0;
  MapLayers.push_back(extra);
  LayerDrawOrder.push_back(1);
  struct Case { int hex, after, expected; };
  // After 5, which hex 0 does not hold, the walk restarts at 3 rather than going up to 7.
  for (const Case& c : {Case{0, 3, 7}, Case{0, 9, 3}, Case{0, 5, 3}, Case{0, -1, 3}, Case{1, 7, 7},
                        Case{2, -1, -1}})
    EXPECT_EQ(NextSymbolInHex(c.hex, c.after), c.expected) << c.hex << " after " << c.after;
  MapLayers[1].On = 1;
  EXPECT_EQ(NextSymbolInHex(0, 9), 1);
  DynamicArray<int> list;
  ListHexSymbols(0, list);
  EXPECT_EQ(list, (DynamicArray<int>{1, 3, 7, 9}));
}
