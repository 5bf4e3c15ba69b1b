// Moving pieces into force pools and the unit pools a player may see.
#include "ForcePools.h"
#include "GameTestSupport.h"
#include "LocationLists.h"

namespace {

// Checks that a move into a pool keeps every record of a piece in step: the pools' member lists,
// the unit's own pool and location, and the list of its hex. The move test rebuilds the fixture
// for each case, while the visibility test changes turn and game master step by step over the same
// pools.
class ForcePoolsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    SetMapSize(10, 10);
    GameVals.gameLoaded = true;
    // Pools: 0 unit pool holding unit 3, 1 unit pool, 2 a card deck.
    GameVals.forcePools.resize(3);
    GameVals.forcePools[0].poolKind = GameVals.forcePools[1].poolKind = 1;
    GameVals.forcePools[2].poolKind = 'D';
    // Units 0 and 1 pieces on hex 5, 2 a card on hex 5, 3 a piece in pool 0.
    for (int i = 0; i < 4; ++i) Units.push_back(units_struct{});
    Units[0].location = Units[1].location = Units[2].location = 5;
    Units[2].kind = 2;
    Units[3].pool = 0;
    // Membership is held twice, in the unit and in the pool's list, so both are set here.
    GameVals.forcePools[0].members = {3};
    MapUnitIndex.onMap = {0, 1, 2};
    // Comes last, once the units' locations and the on-map list are filled in.
    RebuildLocationLists(-1, false);
  }
};

TEST_F(ForcePoolsTest, PiecesLeaveTheMapAndTheirPoolForTheEndOfTheTargetAndCardsStay) {
  struct Case {
    const char* what;
    int pool;
    DynamicArray<int> units;
    int result;
    DynamicArray<int> members0, members1;
    DynamicArray<int> locations;  // units 0 to 3
  };
  const Case cases[] = {
      {"pieces from the map", 1, {1, 0}, 1, {3}, {1, 0}, {-1, -1, 5, -1}},
      {"a piece from another pool, the card skipped", 1, {3, 2}, 1, {}, {3}, {5, 5, 5, -1}},
      {"a piece already in the pool goes to its end", 0, {3, 0}, 1, {3, 0}, {}, {-1, 5, 5, -1}},
      {"cards only", 1, {2}, 0, {3}, {}, {5, 5, 5, -1}},
      {"no such pool", 3, {0}, -1, {3}, {}, {5, 5, 5, -1}},
  };
  for (const Case& c : cases) {
    // Restores the starting state, since pieces moved by one case would be missing from hex 5 in
    // the next.
    SetUp();
    // The result is not a count: two moved pieces still give 1, cards alone give 0 and a missing
    // pool gives -1.
    EXPECT_EQ(MoveUnitsToPool(c.pool, c.units), c.result) << c.what;
    // Moving {3, 0} into pool 0, which already holds 3, must not list unit 3 twice.
    EXPECT_EQ(GameVals.forcePools[0].members, c.members0) << c.what;
    EXPECT_EQ(GameVals.forcePools[1].members, c.members1) << c.what;
    DynamicArray<int> locations;
    for (const units_struct& u : Units) locations.push_back(u.location);
    EXPECT_EQ(locations, c.locations) << c.what;
    for (int unit : c.members1) EXPECT_EQ(Units[size_t(unit)].pool, 1) << c.what;
    DynamicArray<int> left;
    UnitsAtLocationOfKind(5, -1, left);
    // A moved piece still listed on hex 5 would show up here with location -1.
    for (int unit : left) EXPECT_EQ(Units[size_t(unit)].location, 5) << c.what << ": hex list in step";
  }
}

TEST_F(ForcePoolsTest, VisibleUnitPoolsAreTheUnitPoolsThePlayerMaySee) {
  Players.resize(2);
  Players[1].fogOfWar = 1;
  GameVals.alliances.resize(2);
  GameVals.forcePools[0].poolOwner = 1;  // the other player's, behind fog
  GameVals.forcePools[1].poolOwner = 0;
  GameVals.forcePools[2].poolOwner = 0;  // a deck: never listed
  DynamicArray<int> pools;
  GameVals.turn = 0;
  ListVisibleUnitPools(0, pools);
  EXPECT_EQ(pools, (DynamicArray<int>{0, 1})) << "before the game starts every unit pool";
  GameVals.turn = 1;
  // The array still holds the previous answer, so the call must replace its contents, not add to
  // them.
  ListVisibleUnitPools(0, pools);
  EXPECT_EQ(pools, (DynamicArray<int>{1}));
  // A game master sees through the fog, yet the deck stays out because the list goes by kind.
  Players[0].gameMaster = 1;
  ListVisibleUnitPools(0, pools);
  EXPECT_EQ(pools, (DynamicArray<int>{0, 1}));
}
}  // namespace
