// Cut, Copy and Paste Units on a hex: the clipboard takes only what the player sees there; a
// cut is undoable and its first paste puts the very units down; every other paste places fresh
// duplicates inside its own undo step, recorded for the replay as made and then placed.
#include "GameAction.h"
#include "GameTestSupport.h"
#include "LocationLists.h"
#include "ReplayRecording.h"
#include "UnitClipboard.h"

namespace {

class UnitClipboardTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    SetMapSize(10, 10);
    GameVals.gameLoaded = true;
    Players.resize(2);
    Players[1].fogOfWar = 1;
    GameVals.loggedOnPlayer = 0;
    // U0 and U1 of player 0 on hex 3; U2 of player 1 there too, hidden from player 0.
    for (int i = 0; i < 3; ++i) {
      Units.push_back(units_struct{});
      Units.back().id = QStringLiteral("U%1").arg(i);
      Units.back().owner = i < 2 ? 0 : 1;
      Units.back().location = 3;
      Units.back().visibleTo = i < 2 ? DynamicArray<int>{1, 1} : DynamicArray<int>{0, 1};
    }
    MapUnitIndex.onMap = {0, 1, 2};
    RebuildLocationLists(-1, false);
    SetGamePlayViewOn(true);
  }
  void TearDown() override {
    SetGamePlayViewOn(false);
    GameTest::TearDown();
  }
  const DynamicArray<int>& At(int hex) { return MapUnitIndex.locations[size_t(hex)]; }
};

TEST_F(UnitClipboardTest, ACopyChangesNothingAndEachPastePlacesFreshDuplicatesUndoTakesAway) {
  EXPECT_EQ(CopyUnitsToClipboard(3), 2) << "the hidden piece is not copied";
  EXPECT_EQ(Units.size(), 3u) << "a copy makes nothing yet";
  EXPECT_TRUE(GameVals.undoList.empty());
  EXPECT_TRUE(ReplayLog.empty());

  ASSERT_TRUE(PasteClipboardUnitsAt(7));
  ASSERT_EQ(Units.size(), 5u);
  EXPECT_EQ(At(7), (DynamicArray<int>{3, 4}));
  EXPECT_EQ(Units[3].id, QStringLiteral("U0"));
  EXPECT_EQ(At(3), (DynamicArray<int>{0, 1, 2})) << "the originals stay";
  ASSERT_EQ(GameVals.undoList.size(), 1u);
  EXPECT_EQ(GameVals.undoList[0].Caption, QStringLiteral("Unit Placement"));
  ASSERT_EQ(ReplayLog.size(), 3u);
  EXPECT_EQ(ReplayLog[0].EntryType, ReplayAddUnit);
  EXPECT_EQ(ReplayLog[1].EntryType, ReplayAddUnit);
  EXPECT_EQ(ReplayLog[2].EntryType, ReplayPlaceUnits);
  EXPECT_EQ(ReplayLog[2].Items, (DynamicArray<int>{3, 4}));
  EXPECT_EQ(ReplayLog[2].Location, 7);

  ASSERT_TRUE(PasteClipboardUnitsAt(8));
  EXPECT_EQ(At(8), (DynamicArray<int>{5, 6})) << "a second set, not the first moved";
  ApplyGameUndo(2);
  ApplyGameUndo(2);
  EXPECT_EQ(Units.size(), 3u) << "no duplicate outlives the undo of its paste";
  EXPECT_TRUE(ReplayLog.empty());
  ASSERT_TRUE(PasteClipboardUnitsAt(7)) << "the clipboard still names the originals";
  EXPECT_EQ(Units.size(), 5u);
}

TEST_F(UnitClipboardTest, ACutIsUndoableAndItsFirstPastePutsTheSameUnitsDown) {
  EXPECT_EQ(CutUnitsToClipboard(3), 2);
  EXPECT_EQ(At(3), DynamicArray<int>{2}) << "only what the player sees leaves the hex";
  EXPECT_EQ(Units[0].location, -1);
  ASSERT_EQ(GameVals.undoList.size(), 1u);
  EXPECT_EQ(GameVals.undoList[0].Caption, QStringLiteral("Cut Units"));

  ASSERT_TRUE(PasteClipboardUnitsAt(7));
  EXPECT_EQ(Units.size(), 3u) << "the cut units themselves";
  EXPECT_EQ(At(7), (DynamicArray<int>{0, 1}));
  ASSERT_EQ(ReplayLog.size(), 1u) << "nothing new to make";
  EXPECT_EQ(ReplayLog[0].EntryType, ReplayPlaceUnits);
  ASSERT_TRUE(PasteClipboardUnitsAt(8));
  EXPECT_EQ(At(8), (DynamicArray<int>{3, 4})) << "a further paste duplicates";

  // Undoing the cut puts the units back on their hex.
  ApplyGameUndo(2);
  ApplyGameUndo(2);
  ApplyGameUndo(2);
  EXPECT_EQ(At(3), (DynamicArray<int>{0, 1, 2}));
  EXPECT_TRUE(GameVals.undoList.empty());
}

TEST_F(UnitClipboardTest, AHexShowingNothingEmptiesTheClipboardAndPastesNothing) {
  CopyUnitsToClipboard(3);
  for (auto take : {&CutUnitsToClipboard, &CopyUnitsToClipboard}) {
    CopyUnitsToClipboard(3);
    EXPECT_EQ(take(5), 0);
    EXPECT_TRUE(GameVals.unitClipboard.empty());
    EXPECT_FALSE(PasteClipboardUnitsAt(7));
  }
  CopyUnitsToClipboard(3);
  EXPECT_FALSE(PasteClipboardUnitsAt(100)) << "off the map";
  EXPECT_TRUE(GameVals.undoList.empty());
  EXPECT_EQ(Units.size(), 3u);
}

}  // namespace
