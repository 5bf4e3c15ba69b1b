// Clearing the game: what each switch keeps, and that the program's data reset reaches it.
#include "GameTestSupport.h"
#include "ResetData.h"

#include <QFile>

namespace {

// Fills the globals of a loaded game with small non-default values before each test, so that
// whatever a clear misses still shows. The tests then call ClearGameData for a partial clear or
// ResetAllData for the program-wide one and compare what is left with the values set here. The
// base SetUp has to run first, because it empties these same globals and installs the game's data
// reset.
class GameResetTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Units.resize(2);
    Players.resize(2);
    ActionValues.resize(1);
    GameVals.forcePools.resize(1);
    GameVals.alliances.resize(1);
    GameVals.turnNames.resize(1);
    GameVals.infoPages.resize(1);
    GameVals.legacyValueNames[0][0] = 'A';
    GameVals.gameLoaded = true;
    GameVals.turn = 4;
    GameVals.loggedOnPlayer = 1;
    GameVals.unitClipboard = {1};
    GameVals.undoList.resize(2);
    ReplayLog.resize(3);
    MapUnitIndex.onMap = {0, 1};
    TerrainEffects.resize(5);
    LegacySettings.legacyNumberB = 3;
  }
};

TEST_F(GameResetTest, PartialClearKeepsWhatItIsAskedToAndTheStateOfPlay) {
  // With both switches on, the two draw order indexes and the three log entries outlive the units
  // and players they were set up with.
  ClearGameData(true, true);
  EXPECT_TRUE(Units.empty());
  EXPECT_TRUE(Players.empty());
  EXPECT_TRUE(ActionValues.empty());
  EXPECT_TRUE(GameVals.forcePools.empty());
  EXPECT_TRUE(GameVals.infoPages.empty());
  EXPECT_EQ(GameVals.legacyValueNames[0][0], 0);
  EXPECT_FALSE(GameVals.gameLoaded);
  EXPECT_EQ(ReplayLog.size(), 3u);
  EXPECT_EQ(MapUnitIndex.onMap.size(), 2u);
  EXPECT_EQ(GameVals.loggedOnPlayer, 1);
  EXPECT_EQ(GameVals.turn, 4);
  EXPECT_EQ(GameVals.undoList.size(), 2u);
  EXPECT_EQ(TerrainEffects.size(), 5u);
}

TEST_F(GameResetTest, ResettingAllDataLeavesNothingOfTheGame) {
  ResetAllData();
  EXPECT_TRUE(Units.empty());
  EXPECT_TRUE(Players.empty());
  EXPECT_TRUE(ReplayLog.empty());
  EXPECT_TRUE(MapUnitIndex.onMap.empty());
  EXPECT_EQ(GameVals.turn, 0);
  EXPECT_EQ(GameVals.loggedOnPlayer, 0);
  EXPECT_TRUE(GameVals.unitClipboard.empty());
  EXPECT_EQ(LegacySettings.legacyNumberB, 0);
  EXPECT_TRUE(GameVals.undoList.empty()) << "an undo in the next game would bring this one back";
  EXPECT_EQ(TerrainEffects.size(), 5u) << "the chart stays";
}

TEST_F(GameResetTest, ClosingTheGameDropsItsTurnStartFileButAnUndoDoesNot) {
  // Only the file's existence is checked, so its bytes need not form a loadable game.
  WriteAllBytes(ReplayStartFile(), QByteArray("turn start"));
  ClearGameData(false, true);
  EXPECT_TRUE(QFile::exists(ReplayStartFile()));
  ResetAllData();
  EXPECT_FALSE(QFile::exists(ReplayStartFile()));
}

TEST_F(GameResetTest, ClearingMakesNoRunFolder) {
  // GameRunFolder() would make the folder by being asked, so the check below uses
  // GameRunFolderExists().
  ResetAllData();
  EXPECT_FALSE(GameRunFolderExists());
}

}  // namespace
