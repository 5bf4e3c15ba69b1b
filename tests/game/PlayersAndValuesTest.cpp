// Players, the default action values and pools, and which stack symbol tops a stack.
#include "GameTestSupport.h"
#include "PlayersAndValues.h"
#include "UnitRecords.h"

namespace {

// Covers the set-up of players, action values, stack symbols and pools. Each test fills shared
// global lists such as Players, Units and GameVals, calls the functions under test and reads the
// lists back. The fixture adds nothing to GameTest. Literal indexes such as Players[0] or units 0,
// 1, 2 hold only because those lists start empty.
class PlayersAndValuesTest : public GameTest {};

TEST_F(PlayersAndValuesTest, NewPlayersAreNumberedAndGetMarkerSizesPerTerrainLevel) {
  symbol_data terrain;
  terrain.SetType = 1;
  // A new player gets one marker size per level, so three levels give 8, 12 and 16.
  terrain.LevelCount = 3;
  TerrainSymbolSets.push_back(terrain);
  EXPECT_EQ(AddPlayer(), 0);
  AddGameMaster();
  const int third = AddPlayer();
  EXPECT_EQ(Players[0].name, QStringLiteral("Player 1"));
  EXPECT_EQ(Players[1].name, QStringLiteral("GameMaster"));
  EXPECT_EQ(Players[1].gameMaster, 1);
  // The number in the name counts the game master too: the third entry is "Player 3", though only
  // one numbered player precedes it.
  EXPECT_EQ(Players[third].name, QStringLiteral("Player 3"));
  EXPECT_EQ(Players[third].markerSizes, (DynamicArray<int>{8, 12, 16}));
  EXPECT_EQ(Players[third].searchRange, 5);
  EXPECT_EQ(Players[third].replayDelay, -1);
  EXPECT_EQ(Players[third].reserved1, -1);
  EXPECT_EQ(Players[third].hiddenSymbol, -1);
}

TEST_F(PlayersAndValuesTest, PlayersAreRemovedOnlyFromAnEmptyGameInSetUp) {
  AddPlayer();
  EXPECT_FALSE(CanRemovePlayers()) << "one player";
  AddPlayer();
  AddPlayer();
  EXPECT_TRUE(CanRemovePlayers());
  // Later players move down one index but keep their names, so "Player 2" is now at index 0.
  RemovePlayer(0);
  ASSERT_EQ(Players.size(), 2u);
  EXPECT_EQ(Players[0].name, QStringLiteral("Player 2"));
  // Back to three players, so the refusals below come from the units, the turn or the alliances
  // and not from too few players.
  AddPlayer();
  DeleteUnit(NewUnitRecord(1));
  EXPECT_FALSE(CanRemovePlayers()) << "a deleted unit still counts";
  Units.clear();
  GameVals.turn = 1;
  EXPECT_FALSE(CanRemovePlayers());
  GameVals.turn = 0;
  GameVals.alliances.resize(1);
  EXPECT_FALSE(CanRemovePlayers());
  // RemovePlayer refuses by itself while the alliances remain, so the count stays at three.
  RemovePlayer(0);
  EXPECT_EQ(Players.size(), 3u);
}

TEST_F(PlayersAndValuesTest, IntegerTexts) {
  // A sign may stand only in front, but needs no digits after it.
  for (const char* yes : {"-12", "+", "-", "0", "+7"}) EXPECT_TRUE(IsIntegerText(QString::fromLatin1(yes))) << yes;
  for (const char* no : {"", "1-2", " 5", "5 ", "x"}) EXPECT_FALSE(IsIntegerText(QString::fromLatin1(no))) << no;
}

TEST_F(PlayersAndValuesTest, TwelveDefaultActionValues) {
  // Three entries already present show that the defaults replace the list; appending would give
  // 15.
  ActionValues.resize(3);
  SetDefaultActionValues();
  ASSERT_EQ(ActionValues.size(), 12u);
  EXPECT_EQ(ActionValues[0].name, QStringLiteral("Attack"));
  EXPECT_EQ(ActionValues[0].combatDisplay, 'A');
  EXPECT_EQ(ActionValues[1].combatDisplay, 'D');
  EXPECT_EQ(ActionValues[11].name, QStringLiteral("Can Sight"));
  EXPECT_EQ(ActionValues[11].combatDisplay, 'X');
  for (const action_vals_struct& def : ActionValues) EXPECT_EQ(def.valueType, 1);
}

TEST_F(PlayersAndValuesTest, UnitValueKeepsTheOtherHalfOfItsEntry) {
  const int unit = NewUnitRecord(1);
  SetUnitActionValue(unit, 3, 1, 9, QByteArray());
  // The third argument picks the half to write: 1 the number, 2 the text. The 0 passed here
  // therefore leaves the 9 in place.
  SetUnitActionValue(unit, 3, 2, 0, "nine");
  ASSERT_EQ(Units[unit].actionValues.size(), 1u);
  EXPECT_EQ(Units[unit].actionValues[0].number, 9);
  EXPECT_EQ(Units[unit].actionValues[0].text, QStringLiteral("nine"));
  EXPECT_TRUE(IsActionValueUsed(3));
  EXPECT_FALSE(IsActionValueUsed(4));
  Units[NewUnitRecord(1)].legacyClass = 2;
  // Reaches the units whose legacyClass is 2; the first unit still has its single entry.
  SetClassActionValue(2, 4, 1, 1, QByteArray());
  EXPECT_TRUE(IsActionValueUsed(4));
  EXPECT_EQ(Units[unit].actionValues.size(), 1u);
}

TEST_F(PlayersAndValuesTest, StackSymbolOfHighestPriorityTopsTheStack) {
  Players.resize(1);
  // The three lists run in parallel: type 10 has symbol 5 of set 0, type 11 symbol 6 of set 1.
  Players[0].stackTypes = {10, 11};
  Players[0].stackSymbols = {5, 6};
  Players[0].stackSymbolSets = {0, 1};
  for (int type : {10, 11, 12}) Units[NewUnitRecord(1)].unitType = type;
  DynamicArray<int> units = {0, 1, 2}, symbols, sets;
  PickStackSymbol(0, units, symbols, sets);
  // The chosen unit is appended a second time, so the list grows from three to four.
  EXPECT_EQ(units, (DynamicArray<int>{0, 1, 2, 1})) << "neither listed: the later one wins";
  EXPECT_EQ(symbols, DynamicArray<int>{6});
  EXPECT_EQ(sets, DynamicArray<int>{1});
  // Priority is the type's index in this list, so type 10 gets 0 and type 11 counts as unlisted.
  Players[0].drawPriority = {10};
  EXPECT_EQ(DrawPriorityOf(0, 0), 0);
  EXPECT_EQ(DrawPriorityOf(0, 1), UnlistedDrawPriority);
  EXPECT_EQ(DrawPriorityOf(0, -1), UnlistedDrawPriority);
  units = {-1, 1, 0};
  symbols.clear();
  sets.clear();
  PickStackSymbol(0, units, symbols, sets);
  EXPECT_EQ(units.back(), 0);
  // Unit 2 has type 12, which is not in stackTypes.
  units = {2};
  symbols.clear();
  PickStackSymbol(0, units, symbols, sets);
  EXPECT_EQ(units.size(), 1u) << "no stack symbol, nothing added";
}

TEST_F(PlayersAndValuesTest, DefaultPoolsAndTerrainEffectReset) {
  CreateDefaultPools();
  ASSERT_EQ(GameVals.forcePools.size(), 2u);
  EXPECT_EQ(GameVals.forcePools[0].name, QStringLiteral("Not in Play"));
  EXPECT_EQ(GameVals.forcePools[1].name, QStringLiteral("Markers"));
  for (const force_pool_struct& pool : GameVals.forcePools) {
    EXPECT_EQ(pool.poolKind, 4);
    EXPECT_EQ(pool.poolValue, -1);
    EXPECT_EQ(pool.poolOwner, 200);
    EXPECT_EQ(pool.iconFile, QStringLiteral("out of play.bmp"));
  }
  GameVals.forcePools.push_back({});
  // Only this pool, index 2, is listed below; the two default pools have kind 4.
  GameVals.forcePools.back().poolKind = 1;
  DynamicArray<int> pools;
  ListUnitPools(pools);
  EXPECT_EQ(pools, DynamicArray<int>{2});
  // None of these values equals a result expected after the reset (0, 30 or 60).
  LineEffects = {{100, 1, 2, 3, 4, 9, 9, 9}};
  ResetTerrainEffect(0, true);
  EXPECT_EQ(LineEffects[0].blockingPoints, 0);
  EXPECT_EQ(LineEffects[0].spottingPercent, 30);
  EXPECT_EQ(LineEffects[0].targetPercent, 60);
  EXPECT_EQ(LineEffects[0].red, 0);
}

}  // namespace
