// Line of sight reads the map through its game arrays, built on the first check after a map
// opens: opening a map again (another, or the same one read afresh) has them built anew, so a
// check never reads the layers of the map that was open before.
#include "GameArrays.h"
#include "LosService.h"
#include "MainWindowTestSupport.h"
#include "MapGlobals.h"

#include <gtest/gtest.h>

namespace {
class LineOfSightArraysTest : public ProgramWindowTest {
 protected:
  void TearDown() override {
    ClearGameArrays();
    ForgetMainWindowMap();
  }
  TempFolder folder;
  TestDialogs dialogs;
};

// The first symbol layer in slot order.
layer_struct* FirstSymbolLayer() {
  for (layer_struct& layer : MapLayers)
    if (layer.Kind == LayerSymbols) return &layer;
  return nullptr;
}

TEST_F(LineOfSightArraysTest, OpeningAMapHasTheArraysBuiltAgainFromItsLayers) {
  CopySampleMapData(folder.path());
  const QString map = folder.file(QStringLiteral("Maps/Sample Map.qm3"));
  auto form = ShowMainWindow(folder.path(), 1);
  ASSERT_EQ(form->OpenMap(map, false), 1);
  dialogs.expectNote();
  InitLosSettings();
  ASSERT_EQ(GameArrays.hexCount(), MapData.HexCount);
  layer_struct* symbols = FirstSymbolLayer();
  ASSERT_NE(symbols, nullptr);
  ASSERT_FALSE(symbols->Symbols.empty());
  const int fromFile = GameArrays.HexTypes[0].firstSymbol;

  // An edit after the build is not seen until a map opens again.
  const int edited = fromFile == 1 ? 2 : 1;
  symbols->Symbols[0] = {edited};
  InitLosSettings();
  EXPECT_EQ(GameArrays.HexTypes[0].firstSymbol, fromFile);
  MapChanged = 0;

  // Reading the file again: the arrays follow the file's layers, not the edited ones.
  ASSERT_EQ(form->OpenMap(map, false), 1);
  EXPECT_FALSE(MapData.GameArraysBuilt);
  GameArrays.HexTypes[0].firstSymbol = edited;  // what the old build would still say
  dialogs.expectNote();
  InitLosSettings();
  EXPECT_TRUE(MapData.GameArraysBuilt);
  EXPECT_EQ(GameArrays.HexTypes[0].firstSymbol, fromFile);
  ASSERT_EQ(dialogs.asked().size(), 2u);
  EXPECT_EQ(dialogs.asked()[1].text, QStringLiteral("Init Game Arrays Res: 1"));
}
}  // namespace
