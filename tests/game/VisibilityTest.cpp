// Fog of war as a decision table: who sees a unit, by game master, owner, fog, alliances,
// pools, distance against search range and line of sight.
#include "LocationLists.h"
#include "GameTestSupport.h"
#include "HexGeometry.h"
#include "UnitRecords.h"
#include "Visibility.h"

#include <algorithm>
#include <sstream>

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

// What a move changes, walked over every unit as the rule reads: the other units on the map
// whose owner is another player, each in index order. The spotting is held to this.
void WalkEveryUnitAfterMove(int mover) {
  const auto onMap = [](const units_struct& u) { return u.location >= 0 && u.location < MapData.HexCount; };
  const auto isPlayer = [](int p) { return p >= 0 && p < int(Players.size()); };
  const auto raise = [](units_struct& u, int p) {
    if (p >= int(u.visibleTo.size()) || u.visibleTo[size_t(p)]) return false;
    u.visibleTo[size_t(p)] = 1;
    return true;
  };
  const auto blocked = [](int p, int a, int b) {
    return Players[size_t(p)].useLos ? UnitLosBlockedPercent(a, b) : 0;
  };
  if (mover < 0 || mover >= int(Units.size())) return;
  units_struct& m = Units[size_t(mover)];
  if (m.kind == 2 || !onMap(m)) return;
  const int o = m.owner;
  if (!isPlayer(o)) {
    m.visibleTo.assign(Players.size(), 1);
    return;
  }
  std::vector<int> noted;
  for (int e = 0; e < int(Units.size()); ++e) {
    units_struct& other = Units[size_t(e)];
    if (e == mover || !onMap(other) || !isPlayer(other.owner) || other.owner == o) continue;
    const int d = GetHexGridDistance(other.location, m.location);
    if (d <= m.searchRange && blocked(o, mover, e) < 100 && raise(other, o) &&
        std::find(noted.begin(), noted.end(), other.location) == noted.end())
      noted.push_back(other.location);
    if (Players[size_t(o)].fogOfWar == 0 || (d <= other.searchRange && blocked(other.owner, mover, e) < 100))
      raise(m, other.owner);
  }
  for (int hex : noted) RebuildStackImage(hex);
}

// Everything a move leaves behind that anyone could observe: every unit's flags, the stack
// pictures rebuilt and the line-of-sight questions, in order.
struct SpottingOutcome {
  std::vector<DynamicArray<int>> flags;
  std::vector<int> rebuilt;
  std::vector<std::pair<int, int>> asked;
  bool operator==(const SpottingOutcome&) const = default;
};

std::string Describe(const SpottingOutcome& outcome) {
  std::ostringstream text;
  for (size_t u = 0; u < outcome.flags.size(); ++u) {
    text << "unit " << u << ":";
    for (int flag : outcome.flags[u]) text << ' ' << flag;
    text << '\n';
  }
  text << "rebuilt:";
  for (int hex : outcome.rebuilt) text << ' ' << hex;
  text << "\nasked:";
  for (const auto& [a, b] : outcome.asked) text << " (" << a << ',' << b << ')';
  return text.str();
}

// Runs `move` on the game as it stands and answers what it left; the game is put back after.
// Line of sight is blocked fully for the pairs `blockedPair` names.
SpottingOutcome OutcomeOf(const std::function<void()>& move,
                          const std::function<bool(int, int)>& blockedPair) {
  const DynamicArray<units_struct> before = Units;
  SpottingOutcome outcome;
  game_view_link_struct link;
  link.RebuildStackImage = [&](int hex) { outcome.rebuilt.push_back(hex); };
  InstallGameViewLink(link);
  InstallUnitLosService([&](int spotter, int target) {
    outcome.asked.push_back({spotter, target});
    return blockedPair(spotter, target) ? 100 : 40;
  });
  move();
  for (const units_struct& u : Units) outcome.flags.push_back(u.visibleTo);
  InstallGameViewLink({});
  InstallUnitLosService({});
  Units = before;
  return outcome;
}

// The spotting after moves, single or as a group, against the walk over every unit, over games
// made to sit on every edge a shortcut could cut: distances at and one past a search range, along
// a row, a column and a slant; units whose own range reaches a mover that cannot reach them; a
// group at one hex and one spread over the map; owners with and without fog, line of sight for
// some, game masters and allies (which moves do not consult); units in pools, cards and
// ownerless units; flag lists shorter than the players; ranges wider than the map. The map is
// 20 columns by 20 rows: hex = row * 20 + column.
TEST_F(VisibilityTest, MovesSpotAsTheWalkOverEveryUnit) {
  const auto at = [](int row, int column) { return row * 20 + column; };
  const auto hidden = [](int owner) {
    DynamicArray<int> flags(Players.size(), 0);
    if (owner >= 0 && owner < int(flags.size())) flags[size_t(owner)] = 1;
    return flags;
  };
  const auto enemy = [&](int owner, int hex, int range = 0) {
    const int u = Piece(owner, hex, range);
    Units[size_t(u)].visibleTo = hidden(owner);
    return u;
  };
  struct Case {
    const char* what;
    std::function<DynamicArray<int>()> arrange;  // answers the moved units, in order
  };
  const Case cases[] = {
      {"distances at and past the mover's range along a row, a column and slants",
       [&] {
         const int mover = enemy(1, at(10, 10), 3);
         for (int hex : {at(10, 13), at(10, 14), at(10, 7), at(10, 6), at(13, 10), at(14, 10),
                         at(7, 10), at(6, 10), at(12, 12), at(11, 13), at(12, 13), at(8, 8)})
           enemy(2, hex);
         return DynamicArray<int>{mover};
       }},
      {"other units' own ranges reach a mover that cannot reach them",
       [&] {
         const int mover = enemy(1, at(10, 10), 0);
         enemy(2, at(10, 16), 6);
         enemy(2, at(10, 17), 6);
         enemy(2, at(1, 10), 9);
         enemy(2, at(0, 10), 9);
         enemy(2, at(19, 19), 13);
         enemy(2, at(19, 19), 12);
         enemy(0, at(3, 3), 10);
         return DynamicArray<int>{mover};
       }},
      {"a group of several owners at one hex",
       [&] {
         const int a = enemy(1, at(5, 5), 2), b = enemy(2, at(5, 5), 4), c = enemy(1, at(5, 5), 1);
         enemy(2, at(5, 7), 0);
         enemy(1, at(5, 9), 0);
         enemy(0, at(8, 5), 3);
         enemy(2, at(6, 6), 0);
         return DynamicArray<int>{a, b, c};
       }},
      {"a group spread over the map",
       [&] {
         const int a = enemy(1, at(2, 2), 2), b = enemy(2, at(17, 17), 4);
         enemy(2, at(2, 4), 0);
         enemy(2, at(4, 4), 0);
         enemy(1, at(17, 13), 0);
         enemy(1, at(14, 17), 0);
         enemy(1, at(10, 10), 0);
         enemy(0, at(2, 17), 5);
         return DynamicArray<int>{a, b};
       }},
      {"owners with and without fog, and a player with nothing on the map",
       [&] {
         Players.resize(4);
         Players[2].fogOfWar = 0;
         Players[2].searchRange = 7;
         Players[3].searchRange = 1;
         const int open = enemy(2, at(0, 0), 1);
         const int fogged = enemy(1, at(19, 0), 2);
         enemy(1, at(19, 19), 0);
         enemy(0, at(0, 19), 0);
         enemy(2, at(18, 1), 0);
         const int pooled = enemy(3, -1, 20);
         Units[size_t(pooled)].pool = 1;
         return DynamicArray<int>{open, fogged};
       }},
      {"line of sight for some players, game masters and allies",
       [&] {
         Players[1].useLos = 1;
         Players[0].fogOfWar = 1;
         GameVals.alliances = {{}, {{2}}, {}};
         const int mover = enemy(1, at(9, 9), 4);
         for (int i = 0; i < 8; ++i) enemy(i % 2 ? 2 : 0, at(9 + i / 2, 6 + i), 3);
         return DynamicArray<int>{mover};
       }},
      {"pools, cards, ownerless units and short flag lists",
       [&] {
         const int mover = enemy(1, at(4, 4), 3);
         const int pooled = enemy(2, -1, 30);
         Units[size_t(pooled)].pool = 1;
         const int card = enemy(2, at(4, 5), 3);
         Units[size_t(card)].kind = 2;
         const int shortList = enemy(2, at(4, 6), 3);
         Units[size_t(shortList)].visibleTo = {1};
         enemy(-1, at(4, 3), 3);
         const int ownerless = enemy(-1, at(4, 4), 3);
         const int movedCard = enemy(2, at(4, 4), 3);
         Units[size_t(movedCard)].kind = 2;
         const int movedOff = enemy(2, -1, 3);
         return DynamicArray<int>{ownerless, movedCard, movedOff, mover, -1, 99};
       }},
      {"ranges wider than the map and below zero",
       [&] {
         const int wide = enemy(1, at(0, 0), 100000);
         const int none = enemy(2, at(19, 19), -3);
         enemy(2, at(19, 0), 0);
         enemy(1, at(18, 18), 1);
         enemy(0, at(10, 10), 2147483647);
         return DynamicArray<int>{wide, none};
       }},
  };
  const auto blockedPair = [](int spotter, int target) { return (spotter + target) % 3 == 0; };
  for (const Case& c : cases)
    for (bool asGroup : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.what << (asGroup ? ", as a group" : ", one by one"));
      Units.clear();
      SetUp();
      Units.clear();
      const DynamicArray<int> moved = c.arrange();
      const SpottingOutcome walked = OutcomeOf([&] { for (int u : moved) WalkEveryUnitAfterMove(u); }, blockedPair);
      const SpottingOutcome spotted = OutcomeOf(
          [&] {
            if (asGroup) UpdateVisibilityAfterMoves(moved);
            else for (int u : moved) UpdateVisibilityAfterMove(u);
          },
          blockedPair);
      EXPECT_TRUE(spotted == walked) << "spotted:\n" << Describe(spotted) << "\nwalked:\n" << Describe(walked);
      EXPECT_NE(walked.flags, OutcomeOf([] {}, blockedPair).flags) << "the case spots something";
    }
}

// The same over games drawn at random on a map wider than it is high (a row mistaken for a
// column shows): four players with fog, line of sight and game-master rights drawn, units on
// the map, in pools and off it, ranges from below zero to beyond the map, groups of one to four
// moved units, some at one hex, some listed twice.
TEST_F(VisibilityTest, MovesSpotAsTheWalkOverEveryUnitInDrawnGames) {
  uint32_t seed = 2024;
  const auto draw = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 8) % uint32_t(n));
  };
  constexpr int kColumns = 23, kRows = 9;
  int spottedSomething = 0;
  for (int game = 0; game < 400; ++game) {
    SCOPED_TRACE(testing::Message() << "game " << game);
    Units.clear();
    SetUp();
    Units.clear();
    SetMapSize(kColumns, kRows);
    Players.resize(4);
    for (players_struct& p : Players) {
      p.fogOfWar = draw(4) != 0;
      p.useLos = draw(3) == 0;
      p.gameMaster = draw(6) == 0;
    }
    GameVals.alliances = {{{1}}, {}, {{0, 3}}, {}};
    const int units = 2 + draw(40);
    for (int i = 0; i < units; ++i) {
      const int where = draw(10);
      const int hex = where == 0 ? -1 : where == 1 ? draw(3) : draw(kColumns * kRows);
      const int ranges[] = {0, 1, 2, 3, 4, 5, 7, 9, 12, 30, -1};
      const int u = Piece(draw(5) - (draw(8) == 0 ? 1 : 0), hex, ranges[draw(11)]);
      if (hex < 0 && draw(2)) Units[size_t(u)].pool = draw(2);
      if (draw(12) == 0) Units[size_t(u)].kind = 2;
      Units[size_t(u)].visibleTo.assign(size_t(draw(7) == 0 ? 2 : 4), 0);
      for (int& flag : Units[size_t(u)].visibleTo) flag = draw(4) == 0;
    }
    DynamicArray<int> moved;
    for (int i = 1 + draw(4); i > 0; --i) {
      const int u = draw(units);
      moved.push_back(u);
      if (draw(3) == 0 && Units[size_t(u)].location >= 0)
        for (int j = draw(3); j > 0; --j) {
          const int other = draw(units);
          Units[size_t(other)].location = Units[size_t(u)].location;  // moved together
          moved.push_back(other);
        }
    }
    const uint32_t salt = seed;
    const auto blockedPair = [salt](int spotter, int target) {
      return ((uint32_t(spotter) * 2654435761u) ^ (uint32_t(target) * 40503u) ^ salt) % 4 == 0;
    };
    const SpottingOutcome walked = OutcomeOf([&] { for (int u : moved) WalkEveryUnitAfterMove(u); }, blockedPair);
    const SpottingOutcome spotted = OutcomeOf(
        [&] {
          if (game % 2) UpdateVisibilityAfterMoves(moved);
          else for (int u : moved) UpdateVisibilityAfterMove(u);
        },
        blockedPair);
    ASSERT_TRUE(spotted == walked) << "spotted:\n" << Describe(spotted) << "\nwalked:\n" << Describe(walked);
    if (walked.flags != OutcomeOf([] {}, blockedPair).flags) ++spottedSomething;
  }
  EXPECT_GT(spottedSomething, 200) << "most drawn games spot something";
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
