// Rotation twins of terrain symbols and the game views of a set.
#include "GameViews.h"
#include "RotationTwins.h"
#include "SymbolTestSets.h"

namespace {
// The arguments of mirrored() are horizontal, then vertical: Flipped swaps top and bottom,
// Mirrored swaps left and right.
QImage Flipped(const QImage& image) { return image.mirrored(false, true); }
QImage Mirrored(const QImage& image) { return image.mirrored(true, false); }
}  // namespace

using RotationTwins = SymbolTest;

TEST_F(RotationTwins, TheTableIsFittedToTheSetAndCleaned) {
  symbol_data& set = MakeTerrainSet(3, {10}, 5);
  set.Symbols[3].Name = QStringLiteral("UnUsed");
  // Each row lists the flipped, the mirrored and the flipped and mirrored twin. Two rows for five
  // symbols means three must be added, and the new ones have no twins.
  AltSymbols = {{1, 1, 9}, {3, 2, -7}};  // shorter than the set; bad entries
  FitRotationTwinTable();
  ASSERT_EQ(AltSymbols.size(), 5u);
  EXPECT_EQ(RotationTwin(0, 1), 1);
  EXPECT_EQ(RotationTwin(0, 3), -1);  // beyond the set
  EXPECT_EQ(RotationTwin(1, 1), -1);  // "UnUsed"
  EXPECT_EQ(RotationTwin(1, 2), 2);
  // A negative entry such as -7 is brought to -1, the one value for no twin.
  EXPECT_EQ(RotationTwin(1, 3), -1);
  EXPECT_EQ(RotationTwin(4, 2), -1);
  // Now the table is longer than the set, so fitting has to cut it from 8 rows to 5.
  AltSymbols.assign(8, rotated_syms_struct{});
  AltSymbols[2] = {2, 4, 0};  // its own row counts as none
  FitRotationTwinTable();
  EXPECT_EQ(AltSymbols.size(), 5u);
  EXPECT_EQ(RotationTwin(2, 1), -1);
  EXPECT_EQ(RotationTwin(2, 2), 4);
}

TEST_F(RotationTwins, CreatedTwinsHoldTheTurnedPictureUnderASystemName) {
  symbol_data& set = MakeTerrainSet(3, {10, 20}, 8);
  // The originals are copied before any twin is made, because creating twins adds symbols to this
  // same set.
  const QImage seven0 = CellPicture(set, 7, 0), seven1 = CellPicture(set, 7, 1);
  EXPECT_EQ(TwinSymbolName(12, 1), QStringLiteral("<SysGRS 12-F>"));
  EXPECT_EQ(TwinSymbolName(12, 2), QStringLiteral("<SysGRS 12-M>"));
  EXPECT_EQ(TwinSymbolName(12, 3), QStringLiteral("<SysGRS 12-FM>"));
  // The second argument picks the turn: 1 flips, 2 mirrors, 3 does both. Symbols 0 to 7 exist, so
  // the twins are appended as 8, 9 and 10.
  const int flipped = CreateRotationTwin(7, 1);
  const int mirrored = CreateRotationTwin(7, 2);
  const int both = CreateRotationTwin(7, 3);
  ASSERT_EQ(flipped, 8);
  EXPECT_EQ(mirrored, 9);
  EXPECT_EQ(both, 10);
  const symbol_data& after = TerrainSymbolSets[0];
  EXPECT_EQ(after.Symbols[8].Name, QStringLiteral("<SysGRS 7-F>"));
  EXPECT_EQ(CellPicture(after, 8, 0), Flipped(seven0));
  EXPECT_EQ(CellPicture(after, 8, 1), Flipped(seven1));
  EXPECT_EQ(CellPicture(after, 9, 1), Mirrored(seven1));
  EXPECT_EQ(CellPicture(after, 10, 1), Flipped(Mirrored(seven1)));
  // The table grows along with the set: 8 symbols and 3 twins make 11 rows.
  ASSERT_EQ(AltSymbols.size(), 11u);
  EXPECT_EQ(RotationTwin(7, 1), 8);
  EXPECT_EQ(RotationTwin(7, 2), 9);
  EXPECT_EQ(RotationTwin(7, 3), 10);
  EXPECT_EQ(CreateRotationTwin(42, 1), -1);
}

TEST_F(RotationTwins, FindNextLooksForASymbolWithoutTwinsAndWrapsToZero) {
  MakeTerrainSet(3, {10}, 4);
  AltSymbols.assign(4, rotated_syms_struct{});
  // Symbol 0 is a valid twin, so a 0 here counts as having one. Symbols 1 and 3 are now taken, 0
  // and 2 are free.
  AltSymbols[1].Mirrored = 0;
  AltSymbols[3].FlippedMirrored = 2;
  EXPECT_EQ(FindSymbolWithoutTwins(-1), 0);
  // The search begins after the given symbol: 1 has a twin, so 2 is found. Starting from -1
  // therefore includes symbol 0.
  EXPECT_EQ(FindSymbolWithoutTwins(0), 2);
  EXPECT_EQ(FindSymbolWithoutTwins(2), 0);  // every symbol after 2 has a twin
  EXPECT_EQ(FindSymbolWithoutTwins(99), 0);
}

using GameViews = SymbolTest;

TEST_F(GameViews, ViewsAreAddedRenamedAndRemovedInEverySymbol) {
  // With 100 symbols the alternates 5, 7 and 8 used below are valid, and 100 is the first number
  // that isn't.
  symbol_data& set = MakeUnitSet({10}, {10}, 100);
  set.ViewNames = {QStringLiteral("Night"), QStringLiteral("Winter")};
  // Every symbol gets one entry for two view names, so FitGameViews has to add the second, with no
  // alternate and no rotation.
  for (symbol_data_struct& s : set.Symbols) s.GameViews = {GameViewSyms_struct{5, 1}};
  FitGameViews(set);
  EXPECT_EQ(set.Symbols[3].GameViews.size(), 2u);
  EXPECT_EQ(set.Symbols[3].GameViews[1].AltSymbol, -1);
  EXPECT_EQ(set.Symbols[3].GameViews[1].CanRotate, 0);
  AddGameView(set, QStringLiteral("Fog"));
  ASSERT_EQ(set.ViewNames.size(), 3u);
  for (const symbol_data_struct& s : set.Symbols) {
    ASSERT_EQ(s.GameViews.size(), 3u);
    EXPECT_EQ(s.GameViews[0].AltSymbol, 5);
    EXPECT_EQ(s.GameViews[0].CanRotate, 1);
    EXPECT_EQ(s.GameViews[2].AltSymbol, -1);
  }
  // Distinct values in views 1 and 2 make it visible that removing view 0 moves them to 0 and 1
  // along with their names.
  set.Symbols[9].GameViews[1] = {7, 1};
  set.Symbols[9].GameViews[2] = {8, 0};
  RenameGameView(set, 2, QStringLiteral("Mist"));
  EXPECT_EQ(set.ViewNames[2], QStringLiteral("Mist"));
  ASSERT_TRUE(RemoveGameView(set, 0));
  EXPECT_EQ(set.ViewNames, (DynamicArray<QString>{QStringLiteral("Winter"), QStringLiteral("Mist")}));
  EXPECT_EQ(set.Symbols[9].GameViews.size(), 2u);
  EXPECT_EQ(set.Symbols[9].GameViews[0].AltSymbol, 7);
  EXPECT_EQ(set.Symbols[9].GameViews[1].AltSymbol, 8);
  // Two views are left, so index 2, valid before the removal, is now refused.
  EXPECT_FALSE(RemoveGameView(set, 2));
  EXPECT_EQ(GameViewAlternate(set, 9, 0), 7);
  set.Symbols[9].GameViews[0].AltSymbol = 100;  // not below the symbol count: none
  EXPECT_EQ(GameViewAlternate(set, 9, 0), -1);
  EXPECT_EQ(GameViewAlternate(set, 9, 5), -1);
}
