// The log-on's password check and the confirmation by other players.
#include "GameTestSupport.h"
#include "PasswordScrambler.h"
#include "PlayerLogOn.h"

namespace {

// Sets up one player with a scrambled password, one without a password and a game master, then
// checks what the log-on functions answer for them and for indices outside the list. Confirmation
// runs through an installed function, which is shared state that outlives a test, so the tear-down
// removes it again.
class PlayerLogOnTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Players.resize(3);
    Players[0].name = QStringLiteral("Anna");
    Players[0].password = ScramblePassword(QStringLiteral("Secret"), PasswordKeyWord);
    Players[1].name = QStringLiteral("Open");
    Players[2].name = QStringLiteral("Master");
    Players[2].gameMaster = 1;
  }
  void TearDown() override {
    InstallPlayerConfirmation(nullptr);
    GameTest::TearDown();
  }
};

TEST_F(PlayerLogOnTest, PasswordCheck) {
  struct Case {
    int player;
    const char* typed;
    bool accepted;
  } cases[] = {{0, "Secret", true},  {0, "secret", false}, {0, "Secret ", false},
               {0, "", false},       {1, "", true},        {1, "anything", true},
               {3, "", false},       {-1, "", false}};
  // Player 1 has no stored password and accepts whatever is typed. Indices 3 and -1 name no player
  // and are refused even with nothing typed.
  for (const Case& c : cases)
    EXPECT_EQ(PlayerPasswordMatches(c.player, QString::fromLatin1(c.typed)), c.accepted)
        << c.player << " '" << c.typed << "'";
}

TEST_F(PlayerLogOnTest, GameMasterAndLabelNames) {
  GameVals.loggedOnPlayer = 2;
  EXPECT_TRUE(IsGameMasterLoggedOn());
  GameVals.loggedOnPlayer = 0;
  EXPECT_FALSE(IsGameMasterLoggedOn());
  GameVals.loggedOnPlayer = -1;
  EXPECT_FALSE(IsGameMasterLoggedOn());
  EXPECT_EQ(LoggedOnPlayerName(-1), QStringLiteral("Visitor"));
  EXPECT_EQ(LoggedOnPlayerName(2), QStringLiteral("Master"));
  // Only -1 is named as the visitor; 3, one past the last player, gives an empty name.
  EXPECT_TRUE(LoggedOnPlayerName(3).isEmpty());
}

TEST_F(PlayerLogOnTest, ConfirmationGoesThroughTheInstalledAsker) {
  // Has to come before the installation below, as it needs the state without an asker.
  EXPECT_EQ(ConfirmByPlayers({0}), -1) << "nobody to ask: not confirmed";
  EXPECT_EQ(ConfirmByPlayers({}), 1) << "nobody needs to confirm";
  // Static, so that the lambda can write to it without a capture.
  static DynamicArray<int> asked;
  InstallPlayerConfirmation([](const DynamicArray<int>& players) {
    asked = players;
    return 1;
  });
  EXPECT_EQ(ConfirmByPlayers({0, 2}), 1);
  EXPECT_EQ(asked, (DynamicArray<int>{0, 2}));
}

}  // namespace
