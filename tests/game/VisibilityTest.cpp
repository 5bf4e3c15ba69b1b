// Fog of war as a decision table: who sees a unit, by game master, owner, fog, alliances,
// pools, distance against search range and line of sight.
#include "LocationLists.h"
#include "GameTestSupport.h"
#include "UnitRecords.h"
#include "Visibility.h"

namespace {

class VisibilityTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    SetMapSize(20, 20);  // hex = row * 20 + column
    Players.resize(3);
    Players[0].gameMaster = 1;
    for (players_struct& p : Players) p.fogOfWar = 1;
    GameVals.forcePools.resize(2);
    GameVals.forcePools[0].poolOwner = AllPlayersOwner;
    GameVals.forcePools[1].poolOwner = 2;
    GameVals.turn = 1;
  }
  int Piece(int owner, int hex, int range = 0) {
    const int u = int(Units.size());
    Units.push_back(units_struct{});
    Units.back().owner = owner;
    Units.back().location = hex;
    Units.back().searchRange = range;
    return u;
  }
};

TEST_F(VisibilityTest, DecisionTable) {
  struct Case {
    const char* what;
    int viewer;
    std::function<void()> arrange;  // makes unit 0, the viewed one
    bool visible;
  };
  const int far = 19 * 20 + 19;
  const Case cases[] = {
      {"game master sees an enemy far away", 0, [&] { Piece(2, far); }, true},
      {"owner sees its own unit", 2, [&] { Piece(2, far); }, true},
      {"ownerless unit", 1, [&] { Piece(-1, far); }, true},
      {"owner without fog", 1, [&] { Players[2].fogOfWar = 0; Piece(2, far); }, true},
      {"enemy far away", 1, [&] { Piece(2, far); }, false},
      {"viewer counts the owner as ally", 1,
       [&] { GameVals.alliances = {{}, {{2}}}; Piece(2, far); }, true},
      {"alliance is one way", 2, [&] { GameVals.alliances = {{}, {{2}}}; Piece(1, far); }, false},
      {"in a pool of all players", 1, [&] { Piece(2, -1); Units[0].pool = 0; }, true},
      {"in the owner's pool", 1, [&] { Piece(2, -1); Units[0].pool = 1; }, false},
      {"in a pool before the game starts", 1,
       [&] { GameVals.turn = 0; Piece(2, -1); Units[0].pool = 1; }, true},
      {"off the map in no pool", 1, [&] { Piece(2, -1); }, false},
      {"at distance equal to the range", 1, [&] { Piece(2, 0); Piece(1, 3, 3); }, true},
      {"at range plus one", 1, [&] { Piece(2, 0); Piece(1, 4, 3); }, false},
      {"spotter is a card", 1,
       [&] { Piece(2, 0); Piece(1, 1, 3); Units[1].kind = 2; }, false},
      {"spotter off the map", 1, [&] { Piece(2, 0); Piece(1, -1, 30); }, false},
      {"line of sight 99 % blocked", 1,
       [&] { Players[1].useLos = 1; InstallUnitLosService([](int, int) { return 99; });
             Piece(2, 0); Piece(1, 2, 3); }, true},
      {"line of sight fully blocked", 1,
       [&] { Players[1].useLos = 1; InstallUnitLosService([](int, int) { return 100; });
             Piece(2, 0); Piece(1, 2, 3); }, false},
      {"line of sight not asked without useLos", 1,
       [&] { InstallUnitLosService([](int, int) { return 100; }); Piece(2, 0); Piece(1, 2, 3); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Units.clear();
    SetUp();
    Units.clear();
    InstallUnitLosService({});
    c.arrange();
    EXPECT_EQ(IsUnitVisibleToPlayer(0, c.viewer), c.visible);
  }
}

TEST_F(VisibilityTest, LineOfSightIsAskedWithTheViewedUnitAsSpotter) {
  Players[1].useLos = 1;
  std::vector<std::pair<int, int>> asked;
  InstallUnitLosService([&](int spotter, int target) {
    asked.push_back({spotter, target});
    return 0;
  });
  Piece(2, 0);
  Piece(1, 2, 3);
  EXPECT_TRUE(IsUnitVisibleToPlayer(0, 1));
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 1}}));
}

TEST_F(VisibilityTest, RecomputeGivesEveryUnitOneFlagPerPlayer) {
  Piece(2, 0);
  Piece(1, 2, 3);
  Piece(1, 399);
  RecomputeVisibility();
  EXPECT_EQ(Units[0].visibleTo, (DynamicArray<int>{1, 1, 1}));
  EXPECT_EQ(Units[1].visibleTo, (DynamicArray<int>{1, 1, 0})) << "player 2's unit sees 0 only";
  EXPECT_EQ(Units[2].visibleTo, (DynamicArray<int>{1, 1, 0}));
}

TEST_F(VisibilityTest, NewPieceIsSeenByOwnerAndGameMastersAndTakesTheOwnersRange) {
  Players[1].searchRange = 4;
  const int fogged = NewUnitRecord(1);
  Units[fogged].owner = 1;
  InitUnitVisibility(fogged);
  EXPECT_EQ(Units[fogged].visibleTo, (DynamicArray<int>{1, 1, 0}));
  EXPECT_EQ(Units[fogged].searchRange, 4);
  Players[2].fogOfWar = 0;
  const int open = NewUnitRecord(1);
  Units[open].owner = 2;
  InitUnitVisibility(open);
  EXPECT_EQ(Units[open].visibleTo, (DynamicArray<int>{1, 1, 1}));
  const int ownerless = NewUnitRecord(1);
  EXPECT_EQ(Units[ownerless].visibleTo, (DynamicArray<int>{1, 1, 1}));
}

TEST_F(VisibilityTest, WhatTheLoggedOnPlayerSees) {
  Piece(2, 0);
  Units[0].visibleTo = {1, 0, 1};
  Piece(2, 1);
  Units[1].visibleTo = {1, 0};  // shorter than the players: the rest see it
  Piece(2, 2);
  Units[2].visibleTo = {1, 0, 1};
  Units[2].kind = 2;
  GameVals.loggedOnPlayer = 1;
  EXPECT_FALSE(IsUnitVisible(0));
  EXPECT_FALSE(IsUnitVisible(1));
  EXPECT_TRUE(IsUnitVisible(2)) << "cards are always shown";
  GameVals.loggedOnPlayer = 2;
  EXPECT_TRUE(IsUnitVisible(1));
  GameVals.loggedOnPlayer = -1;  // a visitor: only what all players see
  EXPECT_FALSE(IsUnitVisible(0));
  EXPECT_TRUE(IsUnitVisible(1)) << "a list of the wrong length counts as seen by all";
  EXPECT_TRUE(IsUnitVisible(2));
}

TEST_F(VisibilityTest, MoveRaisesFlagsBothWaysAndNeverLowersThem) {
  int rebuilt = -1;
  game_view_link_struct link;
  link.RebuildStackImage = [&](int hex) { rebuilt = hex; };
  InstallGameViewLink(link);
  const int enemy = Piece(2, 5, 2);
  Units[enemy].visibleTo = {1, 0, 1};
  const int mover = Piece(1, 3, 2);
  Units[mover].visibleTo = {1, 1, 0};
  UpdateVisibilityAfterMove(mover);
  EXPECT_EQ(Units[enemy].visibleTo, (DynamicArray<int>{1, 1, 1}));
  EXPECT_EQ(Units[mover].visibleTo, (DynamicArray<int>{1, 1, 1}));
  EXPECT_EQ(rebuilt, 5) << "the spotted unit's hex is redrawn";
  Units[mover].location = 399;
  UpdateVisibilityAfterMove(mover);
  EXPECT_EQ(Units[enemy].visibleTo, (DynamicArray<int>{1, 1, 1})) << "flags are only raised";
}

// Both ways a move asks line of sight with the moved unit as the spotter: for its own search
// and for the other unit's. The service answers clear in that order only.
TEST_F(VisibilityTest, MoveAsksLineOfSightWithTheMovedUnitAsSpotterBothWays) {
  struct Case {
    const char* what;
    int moverLos, enemyLos;
    size_t questions;
  };
  for (const Case& c : {Case{"the mover's owner", 1, 0, 1}, Case{"the enemy's owner", 0, 1, 1},
                        Case{"both owners", 1, 1, 2}}) {
    Units.clear();
    Players[1].useLos = c.moverLos;
    Players[2].useLos = c.enemyLos;
    const int enemy = Piece(2, 5, 2);
    Units[enemy].visibleTo = {1, 0, 1};
    const int mover = Piece(1, 3, 2);
    Units[mover].visibleTo = {1, 1, 0};
    std::vector<std::pair<int, int>> asked;
    InstallUnitLosService([&](int spotter, int target) {
      asked.push_back({spotter, target});
      return spotter == mover && target == enemy ? 0 : 100;
    });
    UpdateVisibilityAfterMove(mover);
    EXPECT_EQ(Units[enemy].visibleTo, (DynamicArray<int>{1, 1, 1})) << c.what << " uses line of sight";
    EXPECT_EQ(Units[mover].visibleTo, (DynamicArray<int>{1, 1, 1})) << c.what << " uses line of sight";
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>(c.questions, {mover, enemy}))) << c.what;
  }
}

TEST_F(VisibilityTest, MoverWithoutFogIsSeenByEveryoneItPasses) {
  Players[1].fogOfWar = 0;
  Piece(2, 399, 0);
  const int mover = Piece(1, 0, 0);
  Units[mover].visibleTo = {1, 1, 0};
  UpdateVisibilityAfterMove(mover);
  EXPECT_EQ(Units[mover].visibleTo, (DynamicArray<int>{1, 1, 1}));
}

TEST_F(VisibilityTest, AlliesAndTheirList) {
  GameVals.alliances = {{}, {{2}}};
  EXPECT_TRUE(IsAlliedPlayer(1, 2));
  EXPECT_FALSE(IsAlliedPlayer(2, 1));
  EXPECT_FALSE(IsAlliedPlayer(-1, 2));
  Players[1].fogOfWar = 0;
  EXPECT_TRUE(IsAlliedPlayer(2, 1)) << "a player without fog counts as allied";
  DynamicArray<int> allies;
  ListAlliedPlayers(2, allies);
  EXPECT_EQ(allies, (DynamicArray<int>{2, 1}));
  GameVals.turn = 0;
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) EXPECT_TRUE(IsAlliedPlayer(a, b)) << "everyone in set-up";
}

TEST_F(VisibilityTest, PoolsAPlayerSees) {
  GameVals.forcePools.resize(5);
  GameVals.forcePools[2].poolOwner = -1;
  GameVals.forcePools[3].poolOwner = 1;
  GameVals.forcePools[4].poolOwner = 2;
  Players[2].fogOfWar = 0;
  // A visitor: pools of all players, of owner -1 and of players without fog.
  EXPECT_TRUE(IsPoolVisibleToPlayer(-1, 0));
  EXPECT_TRUE(IsPoolVisibleToPlayer(-1, 2));
  EXPECT_FALSE(IsPoolVisibleToPlayer(-1, 3));
  EXPECT_TRUE(IsPoolVisibleToPlayer(-1, 4));
  EXPECT_TRUE(IsPoolVisibleToPlayer(0, 3)) << "the game master";
  EXPECT_FALSE(IsPoolVisibleToPlayer(1, 9));
  GameVals.turn = 0;
  EXPECT_TRUE(IsPoolVisibleToPlayer(-1, 3)) << "every pool before the game starts";
}

// Decks and hands: a locked one is its players' (and the game master's) once the game is on;
// an unlocked one, or one locked to nobody, everyone's; a unit pool is none.
TEST_F(VisibilityTest, DecksAndHandsAPlayerSees) {
  const auto add = [](int kind, int locked, DynamicArray<int> players) {
    force_pool_struct pool;
    pool.poolKind = kind;
    pool.lockedToPlayers = locked;
    pool.assignedPlayers = std::move(players);
    GameVals.forcePools.push_back(pool);
    return int(GameVals.forcePools.size()) - 1;
  };
  const int open = add(CardDeckKind, 0, {1});
  const int bertsHand = add(CardHandKind, 1, {2});
  const int lockedToNobody = add(CardHandKind, 1, {});
  const int unitPool = add(UnitPoolKind, 0, {});
  const struct {
    int player, container;
    bool seen;
  } cases[] = {
      {1, open, true},          {-1, open, true},           {2, bertsHand, true},
      {1, bertsHand, false},    {-1, bertsHand, false},     {0, bertsHand, true},
      {1, lockedToNobody, true}, {1, unitPool, false},     {0, unitPool, false},
      {1, 99, false},           {1, -1, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsCardContainerVisibleToPlayer(c.player, c.container), c.seen)
        << "player " << c.player << ", container " << c.container;
  GameVals.turn = 0;
  EXPECT_TRUE(IsCardContainerVisibleToPlayer(1, bertsHand)) << "every one before the game starts";
  EXPECT_FALSE(IsCardContainerVisibleToPlayer(1, unitPool));
}

}  // namespace
