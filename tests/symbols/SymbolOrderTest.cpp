/*
 * Checks how the symbol order functions fill two index lists of a set: SavedOrder, the stored
 * arrangement, and DisplayOrder, the one shown. Tests name the symbols of a fresh terrain set in
 * the global TerrainSymbolSets, call one function and compare indices, so a symbol's place in the
 * names list is its expected number. Default symbol and terrain code lookups by name are checked
 * as well.
 */
#include "SymbolEdits.h"
#include "SymbolOrder.h"
#include "SymbolTestSets.h"

namespace {
void NameTerrainSymbols(const QStringList& names) {
  // The set must be made first, with one symbol per name, since the loop writes into existing
  // symbols.
  MakeTerrainSet(3, {10}, int(names.size()));
  for (int i = 0; i < names.size(); ++i) TerrainSymbolSets[0].Symbols[i].Name = names[i];
}
}  // namespace

using SymbolOrder = SymbolTest;

TEST_F(SymbolOrder, SortByNameLeavesTheSavedOrderInSetOrder) {
  NameTerrainSymbols({"b", "A", "a", "B"});
  // Starts reversed, so the check below fails if a sort by name leaves SavedOrder alone.
  TerrainSymbolSets[0].SavedOrder = {3, 2, 1, 0};
  SortSymbolOrder(1, 1);
  const symbol_data& set = TerrainSymbolSets[0];
  EXPECT_EQ(set.SavedOrder, (DynamicArray<int>{0, 1, 2, 3}));
  // Whatever the locale's case order, the names come out in its non-decreasing order.
  for (int i = 1; i < 4; ++i)
    EXPECT_LE(QString::localeAwareCompare(set.Symbols[set.DisplayOrder[i - 1]].Name,
                                          set.Symbols[set.DisplayOrder[i]].Name), 0);
  SortSymbolOrder(0, 1);
  EXPECT_EQ(set.DisplayOrder, (DynamicArray<int>{0, 1, 2, 3}));
}

TEST_F(SymbolOrder, SetOrderGivesUpAStoredArrangement) {
  NameTerrainSymbols({"x", "y", "z"});
  TerrainSymbolSets[0].SavedOrder = {2, 0, 1};
  TerrainSymbolSets[0].DisplayOrder = {2, 0, 1};
  SortSymbolOrder(0, 1);
  EXPECT_EQ(TerrainSymbolSets[0].SavedOrder, (DynamicArray<int>{0, 1, 2}));
  EXPECT_EQ(TerrainSymbolSets[0].DisplayOrder, (DynamicArray<int>{0, 1, 2}));
}

TEST_F(SymbolOrder, SwapMovesInTheSavedOrderAndShowsIt) {
  NameTerrainSymbols({"x", "y", "z"});
  SwapSymbolOrder(1, 0, 2);
  EXPECT_EQ(TerrainSymbolSets[0].SavedOrder, (DynamicArray<int>{2, 1, 0}));
  EXPECT_EQ(TerrainSymbolSets[0].DisplayOrder, (DynamicArray<int>{2, 1, 0}));
  SwapSymbolOrder(1, 0, 9);  // out of range: nothing
  EXPECT_EQ(TerrainSymbolSets[0].SavedOrder, (DynamicArray<int>{2, 1, 0}));
}

TEST_F(SymbolOrder, SystemSymbolsAreLeftOutOfUserLists) {
  // Indices 1 and 2 drop out of the user list; "Sys Road" and lower-case "unused" stay, so a bare
  // "Sys" does not count and the case of "UnUsed" matters.
  NameTerrainSymbols({"Open", "Road <Sys F>", "UnUsed", "Sys Road", "unused"});
  DynamicArray<int> list;
  ListSymbolsInDisplayOrder(1, 1, list);
  EXPECT_EQ(list, (DynamicArray<int>{0, 3, 4}));
  ListSymbolsInDisplayOrder(1, -1, list);
  EXPECT_EQ(list.size(), 5u);
  // The list still holds five entries here, so an empty result also shows that the call clears it.
  ListSymbolsInDisplayOrder(1, 0, list);
  EXPECT_TRUE(list.empty());
  MakeUnitSet({10}, {10}, 2);
  UnitSymbolSets[0].Symbols[0].Name = QStringLiteral("UnUsed");
  ListSymbolsInDisplayOrder(2, 1, list);
  EXPECT_EQ(list, (DynamicArray<int>{0, 1}));
  EXPECT_TRUE(IsUserSymbol(2, 0));
}

TEST_F(SymbolOrder, ListSkipsIndicesADeleteLeftBehind) {
  NameTerrainSymbols({"a", "b", "c"});
  DeleteSymbol(1, 1);
  DynamicArray<int> list;
  ListSymbolsInDisplayOrder(1, -1, list);
  EXPECT_EQ(list, (DynamicArray<int>{0, 1}));
}

TEST_F(SymbolOrder, DefaultTerrainSymbol) {
  // "Open Ground" is passed over for a whole-name match, and "open" at 2 wins over "Open" at 4.
  NameTerrainSymbols({"Open Ground", "Grid overlay", "open", "Grid Overlay", "Open"});
  EXPECT_EQ(FindDefaultTerrainSymbol(false), 2);
  EXPECT_EQ(FindDefaultTerrainSymbol(true), 3);
  NameTerrainSymbols({"Woods"});
  EXPECT_EQ(FindDefaultTerrainSymbol(false), 0);
  TerrainSymbolSets[0].Symbols.clear();
  // With no symbols the answer is still 0, so it does not prove that symbol 0 exists.
  EXPECT_EQ(FindDefaultTerrainSymbol(false), 0);
  SortSymbolOrder(1, 1);
  EXPECT_TRUE(TerrainSymbolSets[0].DisplayOrder.empty());
  EXPECT_TRUE(TerrainSymbolSets[0].SavedOrder.empty());
}

TEST_F(SymbolOrder, BaseTerrainCodes) {
  NameTerrainSymbols({"Sand Dunes/Loose", "sand", "Open ", "Open", "Glacier", "Rocky Desert"});
  // The trailing space alone turns the 1 of "Open" into 0, which an index out of range gives too.
  const int expected[] = {13, 0, 0, 1, 15, 14};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(BaseTerrainCodeOfSymbol(i), expected[i]) << i;
  EXPECT_EQ(BaseTerrainCodeOfSymbol(99), 0);
}
