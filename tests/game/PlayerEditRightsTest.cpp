// Who may edit which player: a game master everyone, a player only themselves, a visitor nobody.
#include "GameTestSupport.h"
#include "PlayerEditRights.h"

namespace {
// Runs the edit rights against three players, of whom only player 1 is a game master. Each case
// sets the logged-on index, then compares the listed players with the answer given for each single
// index, so the two ways of asking cannot drift apart.
class PlayerEditRights : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Players.resize(3);
    Players[1].gameMaster = 1;
  }
};

TEST_F(PlayerEditRights, GameMasterEveryoneSelfFirstPlayerOnlySelfVisitorNobody) {
  struct Case {
    int loggedOn;
    DynamicArray<int> editable;
    bool manage;
  };
  // Order matters in the lists: the logged-on player 1 comes before 0 and 2. Index 5, past the
  // last player, has no more rights than visitor -1.
  for (const Case& c : {Case{1, {1, 0, 2}, true}, Case{0, {0}, false}, Case{2, {2}, false},
                        Case{-1, {}, false}, Case{5, {}, false}}) {
    SCOPED_TRACE(c.loggedOn);
    GameVals.loggedOnPlayer = c.loggedOn;
    DynamicArray<int> editable;
    ListEditablePlayers(editable);
    EXPECT_EQ(editable, c.editable);
    EXPECT_EQ(MayManagePlayers(), c.manage);
    // Runs from -1 to 3, one step beyond the valid indices 0 to 2 on either side.
    for (int player = -1; player < 4; ++player)
      EXPECT_EQ(MayEditPlayer(player), std::find(c.editable.begin(), c.editable.end(), player) != c.editable.end());
  }
}

TEST_F(PlayerEditRights, AGameWithoutPlayersGetsItsGameMasterLoggedOn) {
  EXPECT_FALSE(EnsureGameMaster());
  Players.clear();
  GameVals.loggedOnPlayer = -1;
  EXPECT_TRUE(EnsureGameMaster());
  ASSERT_EQ(Players.size(), 1u);
  EXPECT_EQ(Players[0].name, "GameMaster");
  EXPECT_EQ(GameVals.loggedOnPlayer, 0);
  EXPECT_TRUE(MayManagePlayers());
}
}  // namespace
