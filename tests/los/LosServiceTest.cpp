// The settings every check starts from, and the game arrays built on the first use after a map
// or game opens, announced in a plain box.
#include "LosService.h"
#include "LosTestSupport.h"
#include "TestSupport.h"

namespace {

class LosServiceTest : public LosTest {
 protected:
  void SetUp() override {
    LosTest::SetUp();
    previous = InstallDialogs(&dialogs);
  }
  void TearDown() override {
    InstallDialogs(previous);
    LosTest::TearDown();
  }
  TestDialogs dialogs;
  DialogSeam* previous = nullptr;
};

TEST_F(LosServiceTest, SettingsAreTheFixedValues) {
  LosSettings = los_settings_struct{0, 9, 9, 9, 9, 9, 9};
  MapData.GameArraysBuilt = true;
  Build();
  InitLosSettings();
  EXPECT_EQ(LosSettings.extraFlag, 1);
  EXPECT_EQ(LosSettings.optionFlag, 0);
  EXPECT_EQ(LosSettings.extraValue, 30);
  EXPECT_EQ(LosSettings.nearSpotterPercent, 35);
  EXPECT_EQ(LosSettings.nearTargetPercent, 70);
  EXPECT_EQ(LosSettings.stepPercent, 25);
}

TEST_F(LosServiceTest, ArraysAreBuiltOnFirstUseAndAgainAfterAMapOpens) {
  layer_struct& symbols = AddLayer(LayerSymbols);
  symbols.Symbols[4] = {1};
  dialogs.expectNote();
  InitLosSettings();
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("Init Game Arrays Res: 1"));
  EXPECT_TRUE(MapData.GameArraysBuilt);
  EXPECT_EQ(GameArrays.HexTypes[4].firstSymbol, 1);

  // Later edits are not seen, and nothing is announced, until a map or game opens again.
  MapLayers[0].Symbols[4] = {2};
  InitLosSettings();
  EXPECT_EQ(GameArrays.HexTypes[4].firstSymbol, 1);
  EXPECT_EQ(dialogs.asked().size(), 1u);

  MapData.GameArraysBuilt = false;  // what opening a map or a game does
  dialogs.expectNote();
  InitLosSettings();
  EXPECT_EQ(GameArrays.HexTypes[4].firstSymbol, 2);
}

TEST_F(LosServiceTest, AMapOfAnotherSizeIsNeverReadThroughOldArrays) {
  Build();
  UseMap(1, 20, 20);  // a new map made without opening one: the flag still says built
  MapData.GameArraysBuilt = true;
  dialogs.expectNote();
  InitLosSettings();
  EXPECT_EQ(GameArrays.hexCount(), 400);
}
}  // namespace
