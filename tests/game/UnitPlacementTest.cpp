// Placing units from pools and moving them between hexes: locations, pools, draw order, hex
// lists, stack pictures, undo steps and visibility; the placing click and the last placed groups.
#include "GameAction.h"
#include "GameTestSupport.h"
#include "LastPlaced.h"
#include "LocationLists.h"
#include "ReplayRecording.h"
#include "UnitPlacement.h"
#include "UnitRecords.h"

#include <algorithm>
#include <random>

namespace {

class UnitPlacementTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    rebuilt.clear();
    SetMapSize(10, 10);  // hex = row * 10 + column
    GameVals.gameLoaded = true;
    Players.resize(2);
    game_view_link_struct link;
    link.RebuildStackImage = [this](int hex) { rebuilt.push_back(hex); };
    InstallGameViewLink(link);
    // Units 0 to 3 in pool 0; units 4 and 5 on hex 3, 5 on top.
    GameVals.forcePools.resize(1);
    for (int i = 0; i < 6; ++i) {
      Units.push_back(units_struct{});
      Units.back().id = QStringLiteral("U%1").arg(i);
      Units.back().typeName = QStringLiteral("Tank");
    }
    for (int i = 0; i < 4; ++i) {
      Units[size_t(i)].pool = 0;
      GameVals.forcePools[0].members.push_back(i);
    }
    Units[4].location = Units[5].location = 3;
    MapUnitIndex.onMap = {4, 5};
    RebuildLocationLists(-1, false);
  }
  void TearDown() override {
    SetGamePlayViewOn(false);
    GameTest::TearDown();
  }
  const DynamicArray<int>& At(int hex) { return MapUnitIndex.locations[size_t(hex)]; }
  DynamicArray<int> rebuilt;
};

TEST_F(UnitPlacementTest, PlacingFromAPoolTakesTheUnitsOutAndUndoPutsThemBack) {
  MoveUnitsWithUndo(7, {1, 2}, PlaceUnitsMode);
  EXPECT_EQ(Units[1].location, 7);
  EXPECT_EQ(Units[1].pool, -1);
  EXPECT_EQ(Units[2].pool, -1);
  EXPECT_EQ(GameVals.forcePools[0].members, (DynamicArray<int>{0, 3}));
  EXPECT_EQ(At(7), (DynamicArray<int>{1, 2})) << "the last listed ends on top";
  EXPECT_EQ(MapUnitIndex.onMap, (DynamicArray<int>{4, 5, 1, 2}));
  EXPECT_EQ(rebuilt, DynamicArray<int>{7}) << "the hex's picture, once for the group";
  EXPECT_EQ(Units[1].moved, 0);
  ASSERT_EQ(GameVals.undoList.size(), 1u);
  EXPECT_EQ(GameVals.undoList[0].Caption, QStringLiteral("Unit Placement"));
  EXPECT_EQ(GameVals.undoList[0].Code, 100);

  ApplyGameUndo(2);
  EXPECT_EQ(Units[1].location, -1);
  EXPECT_EQ(Units[1].pool, 0);
  EXPECT_EQ(GameVals.forcePools[0].members, (DynamicArray<int>{0, 1, 2, 3}));
  EXPECT_TRUE(At(7).empty());
  EXPECT_EQ(MapUnitIndex.onMap, (DynamicArray<int>{4, 5}));
}

TEST_F(UnitPlacementTest, EachModeTakesItsStepAndMarksMovesAsItSays) {
  struct Case {
    int mode;
    const char* caption;  // nullptr: no undo step
    int moved;
  };
  for (const Case& c : {Case{PlaceUnitsMode, "Unit Placement", 0}, Case{MoveUnitsMode, "Unit Movement", 1},
                        Case{ReplayUnitsMode, nullptr, 0}, Case{DropDragMode, nullptr, 1},
                        Case{ReturnDragMode, nullptr, 0}}) {
    SCOPED_TRACE(c.mode);
    SetUp();
    MoveUnitsWithUndo(8, {4}, c.mode);
    EXPECT_EQ(At(3), DynamicArray<int>{5}) << "the old hex keeps the rest in order";
    EXPECT_EQ(At(8), DynamicArray<int>{4});
    EXPECT_EQ(rebuilt, (DynamicArray<int>{3, 8})) << "both hexes' pictures, once each";
    EXPECT_EQ(Units[4].moved, c.moved);
    EXPECT_EQ(Units[5].moved, 0);
    if (c.caption) {
      ASSERT_EQ(GameVals.undoList.size(), 1u);
      EXPECT_EQ(GameVals.undoList[0].Caption, QString::fromLatin1(c.caption));
    } else {
      EXPECT_TRUE(GameVals.undoList.empty());
    }
    TearDown();
  }
}

TEST_F(UnitPlacementTest, MovingWithinTheStackPutsTheUnitOnTop) {
  MoveUnitsWithUndo(3, {4}, MoveUnitsMode);
  EXPECT_EQ(At(3), (DynamicArray<int>{5, 4}));
  MoveUnitsWithUndo(3, {0, 5}, PlaceUnitsMode);
  EXPECT_EQ(At(3), (DynamicArray<int>{4, 0, 5}));
}

TEST_F(UnitPlacementTest, NothingHappensOffTheMapOrForNoUnits) {
  for (int location : {-1, 100}) {
    MoveUnitsWithUndo(location, {0}, PlaceUnitsMode);
    PutUnitAtLocation(0, location, true);
    MoveUnits({0}, location, true);
  }
  MoveUnitsWithUndo(7, {}, PlaceUnitsMode);
  MoveUnitsWithUndo(7, {-1, 99}, PlaceUnitsMode);  // no valid unit: the step is dropped again
  PutUnitAtLocation(6, 7, true);
  EXPECT_EQ(Units[0].location, -1);
  EXPECT_EQ(Units[0].pool, 0);
  EXPECT_TRUE(GameVals.undoList.empty());
  EXPECT_EQ(MapUnitIndex.onMap, (DynamicArray<int>{4, 5}));
}

TEST_F(UnitPlacementTest, PutUnitWithoutTopKeepsItsDrawPlaceAndTheNewHexList) {
  PutUnitAtLocation(4, 9, false);
  EXPECT_EQ(Units[4].location, 9);
  EXPECT_EQ(At(3), DynamicArray<int>{5}) << "taken off its old hex";
  EXPECT_TRUE(At(9).empty()) << "the new hex's list is not rebuilt";
  EXPECT_EQ(MapUnitIndex.onMap, (DynamicArray<int>{4, 5}));
  PutUnitAtLocation(0, 9, true);
  EXPECT_EQ(At(9), (DynamicArray<int>{4, 0}));
  EXPECT_EQ(GameVals.forcePools[0].members, (DynamicArray<int>{1, 2, 3}));
  EXPECT_TRUE(GameVals.undoList.empty());
}

TEST_F(UnitPlacementTest, TakingUnitsOffRebuildsEachHexOnce) {
  MoveUnits({0, 1}, 8, true);
  rebuilt.clear();
  TakeUnitsOffMap({4, 0, 5, 1, 2});
  EXPECT_EQ(rebuilt, (DynamicArray<int>{3, 8}));
  EXPECT_TRUE(At(3).empty());
  EXPECT_EQ(Units[0].location, -1);
  EXPECT_EQ(Units[2].pool, 0) << "a unit that was not on the map stays in its pool";
}

// Moves keep the hex lists up without walking the draw order: over a long seeded run of moves
// (groups listing a unit twice or an invalid index, moves within a hex, units put down without
// being raised, sent off their hex without leaving its list, moved to the bottom of the draw
// order) every move leaves the draw order as raising the units one by one does, and the list of
// the hex they went to as a rebuild from that order gives.
TEST_F(UnitPlacementTest, KeptUpListsAgreeWithARebuildOverManyMoves) {
  constexpr int kUnits = 40;
  for (int i = 6; i < kUnits; ++i) Units.push_back(units_struct{});
  // Start with pieces spread over a few hexes and one listed twice in the draw order, as an
  // undo snapshot could hold it.
  for (int i = 6; i < 20; ++i) {
    Units[size_t(i)].location = i % 5;
    MapUnitIndex.onMap.push_back(i);
  }
  MapUnitIndex.onMap.push_back(7);
  RebuildLocationLists(-1, false);
  const auto expectedList = [](int hex) {
    DynamicArray<int> list;
    for (int unit : MapUnitIndex.onMap)
      if (unit >= 0 && unit < int(Units.size()) && Units[size_t(unit)].location == hex) list.push_back(unit);
    return list;
  };
  const auto raisedOrder = [](DynamicArray<int> order, const DynamicArray<int>& units) {
    for (int unit : units) {
      if (unit < 0 || unit >= int(Units.size())) continue;
      order.erase(std::remove(order.begin(), order.end(), unit), order.end());
      order.push_back(unit);
    }
    return order;
  };
  std::mt19937 random(46);
  const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
  // Few hexes, so that moves meet stacks.
  const auto hex = [&pick] { return pick(6) * 11; };
  for (int step = 0; step < 3000; ++step) {
    SCOPED_TRACE(step);
    const int unit = pick(kUnits);
    switch (pick(8)) {
      case 0: PutUnitAtLocation(unit, hex(), false); continue;
      case 1: TakeUnitOffMap(unit, false); continue;
      case 2: MoveInDrawOrder(unit, false, false); continue;
      case 3: Units[size_t(unit)].location = -1; continue;  // as a card dealt into a hand
      default: break;
    }
    DynamicArray<int> group;
    for (int n = 1 + pick(4); n > 0; --n) group.push_back(pick(kUnits));
    if (pick(4) == 0) group.push_back(group.front());
    if (pick(10) == 0) group.push_back(kUnits + 3);
    const int to = pick(3) == 0 ? Units[size_t(group.front())].location : hex();
    if (to < 0) continue;
    // 0: a group move, 1: the pieces of a card play or a paste, 2: one unit.
    const int how = pick(3);
    if (how == 2) group.resize(1);
    const DynamicArray<int> order = raisedOrder(MapUnitIndex.onMap, group);
    if (how == 0) MoveUnitsWithUndo(to, group, ReplayUnitsMode);
    else if (how == 1) MoveUnits(group, to, true);
    else PutUnitAtLocation(group[0], to, true);
    ASSERT_EQ(MapUnitIndex.onMap, order);
    ASSERT_EQ(At(to), expectedList(to));
  }
}

TEST_F(UnitPlacementTest, MovesInAStartedGameLetTheUnitSpotAndBeSpotted) {
  // Unit 0 of player 0 (range 2) arrives beside unit 1 of player 1, both playing with fog.
  for (players_struct& p : Players) p.fogOfWar = 1;
  Units[0].owner = 0;
  Units[0].searchRange = 2;
  Units[0].visibleTo = {1, 0};
  Units[1].owner = 1;
  Units[1].searchRange = 2;
  Units[1].visibleTo = {0, 1};
  Units[1].pool = -1;
  MoveUnits({1}, 55, true);
  struct Case {
    int turn;
    int mode;
    bool spots;
  };
  for (const Case& c : {Case{0, MoveUnitsMode, false}, Case{1, PlaceUnitsMode, true},
                        Case{1, MoveUnitsMode, true}, Case{1, DropDragMode, true},
                        Case{1, ReturnDragMode, false}, Case{1, ReplayUnitsMode, true}}) {
    SCOPED_TRACE(testing::Message() << "turn " << c.turn << " mode " << c.mode);
    GameVals.turn = c.turn;
    Units[0].visibleTo = {1, 0};
    Units[1].visibleTo = {0, 1};
    MoveUnitsWithUndo(56, {0}, c.mode);
    EXPECT_EQ(Units[1].visibleTo[0], c.spots ? 1 : 0);
    EXPECT_EQ(Units[0].visibleTo[1], c.spots ? 1 : 0);
  }
}

TEST_F(UnitPlacementTest, PlacingClickRemembersRecordsAndPlacesAsOneStep) {
  SetGamePlayViewOn(true);
  GameVals.loggedOnPlayer = 1;
  GameVals.panelSelection = {0, 2};
  ReplayLog.resize(1);  // an earlier action
  EXPECT_TRUE(PlacePanelSelection(44));
  EXPECT_TRUE(GameVals.panelSelection.empty());
  EXPECT_EQ(At(44), (DynamicArray<int>{0, 2}));
  ASSERT_EQ(Players[1].lastPlaced.size(), 1u);
  EXPECT_EQ(Players[1].lastPlaced[0].units, (DynamicArray<int>{0, 2}));
  ASSERT_EQ(ReplayLog.size(), 2u);
  EXPECT_EQ(ReplayLog[1].EntryType, ReplayPlaceUnits);
  EXPECT_EQ(ReplayLog[1].Player, 1);
  EXPECT_EQ(ReplayLog[1].Location, 44);
  EXPECT_EQ(ReplayLog[1].Items, (DynamicArray<int>{0, 2}));
  ASSERT_EQ(GameVals.undoList.size(), 1u);

  // The step takes the placement, its entry and the remembered group back together.
  ApplyGameUndo(2);
  EXPECT_EQ(Units[0].pool, 0);
  EXPECT_EQ(ReplayLog.size(), 1u);
  EXPECT_TRUE(Players[1].lastPlaced.empty());

  EXPECT_FALSE(PlacePanelSelection(44)) << "nothing picked";
  GameVals.panelSelection = {1};
  EXPECT_FALSE(PlacePanelSelection(100)) << "off the map";
  SetGamePlayViewOn(false);
  EXPECT_TRUE(PlacePanelSelection(45));
  EXPECT_EQ(ReplayLog.size(), 1u) << "placing outside the Game Play view records nothing";
  EXPECT_EQ(Players[1].lastPlaced.size(), 1u);
}

TEST_F(UnitPlacementTest, TheSixthGroupDropsTheOldest) {
  for (int g = 0; g < 6; ++g) RememberLastPlaced(0, {g, g + 10});
  ASSERT_EQ(Players[0].lastPlaced.size(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Players[0].lastPlaced[size_t(i)].units, (DynamicArray<int>{5 - i, 15 - i}));
  RememberLastPlaced(2, {1});
  RememberLastPlaced(-1, {1});
  EXPECT_TRUE(Players[1].lastPlaced.empty());
}

TEST_F(UnitPlacementTest, GroupCaptionStopsWithAPlusPastSixtyCharacters) {
  GameVals.loggedOnPlayer = 0;
  // "U0 Tank " is 8 characters: 8 units make 64, so the ninth is left out.
  DynamicArray<int> many;
  for (int i = 0; i < 6; ++i) many.push_back(i);
  for (int i = 0; i < 4; ++i) many.push_back(i);
  RememberLastPlaced(0, many);
  RememberLastPlaced(0, {4, 5});
  EXPECT_EQ(LastPlacedCaption(0, 0), QStringLiteral("U4 Tank U5 Tank "));
  EXPECT_EQ(LastPlacedCaption(0, 1),
            QStringLiteral("U0 Tank U1 Tank U2 Tank U3 Tank U4 Tank U5 Tank U0 Tank U1 Tank +"));
  EXPECT_TRUE(LastPlacedCaption(0, 2).isEmpty());
  GameVals.loggedOnPlayer = -1;
  EXPECT_TRUE(LastPlacedCaption(0, 0).isEmpty()) << "a visitor sees no groups";
}

TEST_F(UnitPlacementTest, PlaceAnotherPlacesFreshCopiesThatUndoTakesAway) {
  RememberLastPlaced(0, {4, 1});
  DeleteUnit(1);
  PlaceLastPlacedGroup(0, 0, 22);
  ASSERT_EQ(Units.size(), 7u) << "one copy: the deleted unit is left out";
  EXPECT_EQ(Units[6].id, QStringLiteral("U4"));
  EXPECT_EQ(At(22), DynamicArray<int>{6});
  EXPECT_EQ(At(3), (DynamicArray<int>{4, 5})) << "the original stays where it is";
  ASSERT_EQ(GameVals.undoList.size(), 1u);
  EXPECT_EQ(GameVals.undoList[0].Caption, QStringLiteral("Unit Placement"));
  ApplyGameUndo(2);
  EXPECT_EQ(Units.size(), 6u) << "the copy goes with the step";

  PlaceLastPlacedGroup(0, 1, 22);
  PlaceLastPlacedGroup(1, 0, 22);
  RememberLastPlaced(0, {});
  PlaceLastPlacedGroup(0, 0, 22);
  EXPECT_EQ(Units.size(), 6u);
  EXPECT_TRUE(GameVals.undoList.empty());
}

}  // namespace
