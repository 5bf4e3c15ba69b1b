// Emptying the open map, its symbol sets and the game in one call or each on its own.
#include "MapFileTestMap.h"
#include "ResetData.h"

namespace {

// Each test starts with the map file globals reset, so whatever it finds in the map afterwards is
// what it built itself.
class ResetDataTest : public MapModelTest {
 protected:
  void SetUp() override {
    MapModelTest::SetUp();
    ResetMapFileGlobals();
  }
  void TearDown() override {
    // The installed callbacks capture locals of the test body by reference, and those are gone by
    // now, so an empty link replaces them before the globals are reset.
    InstallDataResetLink({});
    ResetMapFileGlobals();
    MapModelTest::TearDown();
  }
};

TEST_F(ResetDataTest, EmptiesEverythingInOrderAndKeepsWhatANewDocumentSetsItself) {
  DynamicArray<QString> calls;
  data_reset_link_struct link;
  link.ClearGameData = [&](bool keepReplay, bool keepSelection) {
    calls.push_back(QStringLiteral("game %1 %2").arg(keepReplay).arg(keepSelection));
    // Checks inside the callbacks pin the order: the layers still exist while the game is cleared
    // and are gone once the symbol sets are freed.
    EXPECT_FALSE(MapLayers.empty()) << "the game goes first";
  };
  link.FreeAllSymbolSets = [&] {
    calls.push_back(QStringLiteral("sets"));
    EXPECT_TRUE(MapLayers.empty()) << "after the map layers";
  };
  link.ClearLegacyMapData = [&] { calls.push_back(QStringLiteral("legacy map")); };
  link.ClearLegacyUnitClasses = [&] { calls.push_back(QStringLiteral("legacy units")); };
  InstallDataResetLink(link);

  BuildEveryKindMap(3, 3, 2);
  MapPath = QStringLiteral("/maps/a.qm3");
  MapData.UndoList.resize(2);
  ResetAllData();
  // The text "game 0 0" shows that ResetAllData passes false for both keep flags.
  EXPECT_EQ(calls, (DynamicArray<QString>{QStringLiteral("game 0 0"), QStringLiteral("sets"),
                                          QStringLiteral("legacy map"), QStringLiteral("legacy units")}));
  EXPECT_TRUE(MapLayers.empty());
  EXPECT_TRUE(LayerDrawOrder.empty());
  EXPECT_TRUE(MapSheets.empty());
  EXPECT_EQ(MapData.HexCount, 0);
  EXPECT_FALSE(MapData.Loaded);
  EXPECT_EQ(LineDefinitions.size(), 3u);
  // The path, the two undo entries and the zoom must come through the reset unchanged.
  EXPECT_EQ(MapPath, QStringLiteral("/maps/a.qm3"));
  EXPECT_EQ(MapData.UndoList.size(), 2u);
  EXPECT_EQ(ZoomPercent, 75);
}

TEST_F(ResetDataTest, WithNothingInstalledOrLoadedNothingHappens) {
  TestDialogs dialogs;  // no box may appear
  ResetAllData();
  ClearGameData(true, true);
  ClearLegacyMapData();
  ClearLegacyUnitClasses();
  EXPECT_TRUE(MapLayers.empty());
}

TEST_F(ResetDataTest, GameClearerGetsTheCallersFlags) {
  DynamicArray<int> seen;
  data_reset_link_struct link;
  link.ClearGameData = [&](bool keepReplay, bool keepSelection) { seen = {keepReplay, keepSelection}; };
  InstallDataResetLink(link);
  // The two flags differ so that swapping them on the way would show.
  ClearGameData(true, false);
  EXPECT_EQ(seen, (DynamicArray<int>{1, 0}));
}

}  // namespace
