// What a pool lists and which unit pools a player is offered.
#include "ForcePools.h"
#include "GameTestSupport.h"

namespace {

class ForcePoolListsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    SetMapSize(5, 5);  // hexes 0..24
    for (int kind : {DefaultPoolKind, UnitPoolKind, int('D'), UnitPoolKind}) {
      force_pool_struct pool;
      pool.poolKind = kind;
      pool.poolOwner = AllPlayersOwner;
      GameVals.forcePools.push_back(pool);
    }
  }
  void AddUnit(int kind, int pool, int location) {
    units_struct unit;
    unit.kind = kind;
    unit.pool = pool;
    unit.location = location;
    Units.push_back(unit);
  }
};

TEST_F(ForcePoolListsTest, APoolListsItsOffMapUnitsAndADefaultPoolAlsoEveryPieceOfNoPool) {
  AddUnit(1, 1, -1);  // 0: in pool 1
  AddUnit(1, 1, 7);   // 1: of pool 1 but on the map
  AddUnit(1, -1, -1); // 2: in no pool, off the map
  AddUnit(1, -1, 25); // 3: in no pool, at the hex count: off the map too
  AddUnit(1, -1, 3);  // 4: in no pool, on the map
  AddUnit(2, -1, -1); // 5: a card in no pool
  AddUnit(1, 0, -1);  // 6: a member of the default pool itself
  AddUnit(1, 3, -1);  // 7: in pool 3
  const struct {
    int pool;
    DynamicArray<int> listed;
  } cases[] = {{0, {2, 3, 6}}, {1, {0}}, {3, {7}}, {2, {}}, {4, {}}, {-1, {}}};
  DynamicArray<int> out = {99};
  for (const auto& c : cases) {
    ListPoolUnits(c.pool, out);
    EXPECT_EQ(out, c.listed) << "pool " << c.pool;
  }
}

TEST_F(ForcePoolListsTest, OnlyUnitPoolsThePlayerMaySeeAreOffered) {
  Players.resize(2);
  GameVals.alliances.resize(2);
  Players[1].fogOfWar = 1;
  GameVals.forcePools[3].poolOwner = 1;
  GameVals.turn = 1;
  DynamicArray<int> out;
  // Player 0, not allied to player 1 who plays with fog of war, sees only the pool of all
  // players.
  ListVisibleUnitPools(0, out);
  EXPECT_EQ(out, DynamicArray<int>({1}));
  ListVisibleUnitPools(1, out);
  EXPECT_EQ(out, DynamicArray<int>({1, 3}));
  // Before the first turn every unit pool, and never the default pool or the deck.
  GameVals.turn = 0;
  ListVisibleUnitPools(0, out);
  EXPECT_EQ(out, DynamicArray<int>({1, 3}));
}
}  // namespace
