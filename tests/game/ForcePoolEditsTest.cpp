// Making and removing unit pools, who sees a pool and who may change one.
#include "ForcePools.h"
#include "GameTestSupport.h"
#include "PlayersAndValues.h"
#include "Visibility.h"

namespace {

// Runs the pool functions on hand-built global state: each test fills the pools, units and
// players, calls a function, then reads the same globals back. The base fixture supplies plain
// pools for creating, removing and emptying them. PoolVisibilityTest adds players, a one-way
// alliance and one pool per kind of owner, and uses them to separate three questions: who sees a
// pool, who may change it and who may move its pieces.
class ForcePoolEditsTest : public GameTest {
 protected:
  void TearDown() override {
    // A test's listener captures its local variables by reference, so one left registered would
    // write to a dead object when a later test deletes a pool.
    ClearPoolDeletedListeners();
    GameTest::TearDown();
  }
  // Name, owner and member all carry the index, so a pool can still be recognised after it moves:
  // pool 3 is P3, owned by 3, holding 103.
  static void AddPools(int count) {
    for (int i = 0; i < count; ++i) {
      force_pool_struct pool;
      pool.name = QStringLiteral("P%1").arg(i);
      pool.poolKind = UnitPoolKind;
      pool.poolOwner = i;
      pool.members = {100 + i};
      GameVals.forcePools.push_back(pool);
    }
  }
};

TEST_F(ForcePoolEditsTest, ANewPoolIsNamedByTheNewPoolCountAndOwnedByThePlayerLoggedOn) {
  CreateDefaultPools();
  GameVals.loggedOnPlayer = 1;
  // The return value is the new pool count, so the new pool's index is one less: after the two
  // default pools it returns 3 for index 2.
  EXPECT_EQ(NewForcePool(), 3);
  const force_pool_struct& pool = GameVals.forcePools[2];
  EXPECT_EQ(pool.name, QStringLiteral("Force Pool 3"));
  EXPECT_EQ(pool.poolKind, UnitPoolKind);
  EXPECT_EQ(pool.poolValue, -1);
  EXPECT_EQ(pool.poolSpare, 0);
  EXPECT_EQ(pool.poolOwner, 1);
  EXPECT_EQ(pool.piecesHidden, 0);
  EXPECT_EQ(pool.iconFile, QStringLiteral("forcepool.bmp"));
  EXPECT_TRUE(pool.members.empty());
  GameVals.loggedOnPlayer = -1;
  EXPECT_EQ(NewForcePool(), 4);
  EXPECT_EQ(GameVals.forcePools[3].name, QStringLiteral("Force Pool 4"));
  EXPECT_EQ(GameVals.forcePools[3].poolOwner, -1) << "a visitor's pool";
}

TEST_F(ForcePoolEditsTest, RemovingAPoolRenumbersTheLaterPoolsAndEveryUnitThatNamesThem) {
  AddPools(5);
  // Values that differ from the other pools' show that the whole record moves down to index 2, not
  // just its name and members.
  GameVals.forcePools[3].piecesHidden = 1;
  GameVals.forcePools[3].iconFile = QStringLiteral("x.bmp");
  // One unit for no pool and one for each pool, plus a second in pool 2, so the removal has to
  // reach more than one unit of the deleted pool.
  for (int pool : {-1, 0, 1, 2, 3, 4, 2}) {
    units_struct unit;
    unit.pool = pool;
    Units.push_back(unit);
  }
  DynamicArray<int> heard;
  AddPoolDeletedListener([&heard](int pool) {
    heard.push_back(pool);
    // Listeners see the game already renumbered.
    EXPECT_EQ(Units[4].pool, 2);
  });
  DeletePool(2);
  ASSERT_EQ(GameVals.forcePools.size(), 4u);
  DynamicArray<QString> names;
  for (const force_pool_struct& pool : GameVals.forcePools) names.push_back(pool.name);
  EXPECT_EQ(names, (DynamicArray<QString>{"P0", "P1", "P3", "P4"}));
  EXPECT_EQ(GameVals.forcePools[2].members, DynamicArray<int>{103});
  EXPECT_EQ(GameVals.forcePools[2].piecesHidden, 1);
  EXPECT_EQ(GameVals.forcePools[2].iconFile, QStringLiteral("x.bmp"));
  EXPECT_EQ(GameVals.forcePools[2].poolOwner, 3);
  DynamicArray<int> pools;
  for (const units_struct& unit : Units) pools.push_back(unit.pool);
  // Units of pool 2 fall to -1, indexes above it drop by one (3 to 2, 4 to 3), and lower ones
  // stay.
  EXPECT_EQ(pools, (DynamicArray<int>{-1, 0, 1, -1, 2, 3, -1}));
  // Listeners are given the index the pool had before its removal, which by now belongs to P3.
  EXPECT_EQ(heard, DynamicArray<int>{2});

  // An index outside the list changes nothing and tells nobody.
  for (int outside : {-1, 4}) DeletePool(outside);
  EXPECT_EQ(GameVals.forcePools.size(), 4u);
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ForcePoolEditsTest, TakingUnitsOutOfPoolsLeavesThemInNoPool) {
  AddPools(2);
  GameVals.forcePools[0].members = {0, 1};
  GameVals.forcePools[1].members = {2};
  for (int pool : {0, 0, 1}) {
    units_struct unit;
    unit.pool = pool;
    Units.push_back(unit);
  }
  // One call takes units from two different pools. Only units 0 to 2 exist, so 7 has to be passed
  // over.
  TakeUnitsOutOfPools({1, 2, 7});
  EXPECT_EQ(GameVals.forcePools[0].members, DynamicArray<int>{0});
  EXPECT_TRUE(GameVals.forcePools[1].members.empty());
  EXPECT_EQ(Units[0].pool, 0);
  EXPECT_EQ(Units[1].pool, -1);
  EXPECT_EQ(Units[2].pool, -1);
}

// Players 0 (game master), 1 and 2 with fog of war, 3 without; player 1 counts player 2 as an
// ally, not the other way round.
class PoolVisibilityTest : public ForcePoolEditsTest {
 protected:
  void SetUp() override {
    ForcePoolEditsTest::SetUp();
    Players.resize(4);
    Players[0].gameMaster = 1;
    Players[1].fogOfWar = Players[2].fogOfWar = 1;
    GameVals.alliances.resize(4);
    // The viewer's own list decides: player 1 names player 2 and so sees pool 3, while player 2
    // does not see pool 2.
    GameVals.alliances[1].allies = {2};
    // The position in this list becomes the pool's index, which the expected results below rely
    // on.
    for (int owner : {AllPlayersOwner, -1, 1, 2, 3}) {
      force_pool_struct pool;
      pool.poolKind = UnitPoolKind;
      pool.poolOwner = owner;
      GameVals.forcePools.push_back(pool);
    }
  }
  static DynamicArray<int> Seen(int player) {
    DynamicArray<int> out;
    // Also asks about one index below and one above the list, here -1 and 5, to show who gets a
    // yes for a pool that does not exist.
    for (int pool = -1; pool <= int(GameVals.forcePools.size()); ++pool)
      if (IsPoolVisibleToPlayer(player, pool)) out.push_back(pool);
    return out;
  }
};

TEST_F(PoolVisibilityTest, BeforeTheFirstTurnEveryoneSeesEveryPoolVisitorsIncluded) {
  GameVals.turn = 0;
  for (int player : {-1, 1, 2, 3}) {
    DynamicArray<int> pools;
    ListVisibleUnitPools(player, pools);
    EXPECT_EQ(pools, (DynamicArray<int>{0, 1, 2, 3, 4})) << "player " << player;
  }
}

TEST_F(PoolVisibilityTest, AfterTheStartOwnersAlliesPlayersWithoutFogAndGameMastersDecide) {
  GameVals.turn = 1;
  // Pools: 0 all players, 1 owned by -1, 2 player 1, 3 player 2, 4 player 3 (no fog); 5 is no
  // pool, seen only by a game master.
  const struct {
    int player;
    DynamicArray<int> seen;
  } cases[] = {
      {-1, {0, 1, 4}},           // a visitor: all players', -1's own and no-fog pools
      {0, {-1, 0, 1, 2, 3, 4, 5}},  // the game master sees everything, even no pool
      {1, {0, 2, 3, 4}},         // its own and its ally's
      {2, {0, 3, 4}},            // the alliance is one-way
      {3, {0, 4}},
  };
  for (const auto& c : cases) EXPECT_EQ(Seen(c.player), c.seen) << "player " << c.player;
}

TEST_F(PoolVisibilityTest, SeeingAPoolIsNotChangingItOrMovingItsPieces) {
  for (int owner : {1, 2}) {
    units_struct unit;
    unit.owner = owner;
    Units.push_back(unit);
  }
  GameVals.turn = 0;
  EXPECT_FALSE(MayChangePool(-1, 0)) << "a visitor changes nothing";
  EXPECT_TRUE(MayChangePool(2, 2)) << "before the start anyone may";
  EXPECT_TRUE(MayMovePiece(2, 0));
  EXPECT_FALSE(MayChangePool(1, 9)) << "no such pool";
  GameVals.turn = 2;
  // Once the game runs, sight is not enough: player 1 sees pools 3 and 0 but may change neither.
  // The visitor is refused even pool 1, whose owner is also -1.
  const struct {
    int player, pool;
    bool may;
  } pools[] = {{1, 2, true}, {1, 3, false}, {1, 0, false}, {0, 3, true}, {-1, 1, false}};
  for (const auto& c : pools)
    EXPECT_EQ(MayChangePool(c.player, c.pool), c.may) << c.player << " on pool " << c.pool;
  // Unit 1 belongs to the ally and unit 5 does not exist, so only the player's own piece is left.
  EXPECT_EQ(PiecesPlayerMayMove(1, {0, 1, 5}), DynamicArray<int>{0});
  EXPECT_EQ(PiecesPlayerMayMove(0, {1, 0}), (DynamicArray<int>{1, 0}));
  EXPECT_TRUE(PiecesPlayerMayMove(-1, {0, 1}).empty());
}

TEST_F(PoolVisibilityTest, PiecesGoOnlyToUnitAndDefaultPoolsThePlayerMaySee) {
  CreateDefaultPools();  // 5 and 6
  force_pool_struct deck;
  deck.poolKind = CardDeckKind;
  deck.poolOwner = AllPlayersOwner;
  GameVals.forcePools.push_back(deck);
  GameVals.turn = 1;
  DynamicArray<int> pools;
  ListVisiblePiecePools(2, pools);
  // Pool 1 (owner -1) and pool 2 (player 1's) are hidden from player 2. The deck at index 7
  // belongs to all players, so its kind alone keeps it out.
  EXPECT_EQ(pools, (DynamicArray<int>{0, 3, 4, 5, 6}));
}
}  // namespace
