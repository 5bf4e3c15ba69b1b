#include "BaseTerrainChecks.h"
#include "MapLayers.h"
#include "MapMemo.h"
#include "SymbolTestSets.h"

namespace {
// Symbols: 0 Open, 1 Rough, 2 Woods (not ground), 3 Swamp.
class BaseTerrain : public SymbolTest {
 protected:
  void SetUp() override {
    SymbolTest::SetUp();
    MakeTerrainSet(3, {10}, 4);
    const char* names[] = {"Open", "Rough", "Woods", "Swamp"};
    for (int i = 0; i < 4; ++i) TerrainSymbolSets[0].Symbols[i].Name = names[i];
    previous = InstallMemoViewer([this] {
      ++shown;
      seen = QStringList(MemoLines.begin(), MemoLines.end());
    });
    MemoLines.clear();
  }
  void TearDown() override {
    InstallMemoViewer(previous);
    SymbolTest::TearDown();
  }
  // A 3 x 2 map: layer "Features" then "Surface Terrain" in draw order.
  void MakeMap(const DynamicArray<map_ter_sym_struct>& features,
               const DynamicArray<map_ter_sym_struct>& surface) {
    MakeMapWithSymbolLayer(3, 2, features);
    MapLayers[0].Name = QStringLiteral("Features");
    const int second = AllocSymbolLayer();
    MapLayers[size_t(second)].Name = QStringLiteral("Surface Terrain 1");
    MapLayers[size_t(second)].Symbols = surface;
    MapLayers[size_t(second)].Symbols.resize(6);
    LayerDrawOrder = {0, second};
  }
  std::vector<int32_t> In(int layer, int hex) {
    const auto& l = MapLayers[size_t(layer)].Symbols[size_t(hex)];
    return std::vector<int32_t>(l.begin(), l.end());
  }
  MemoViewer previous;
  int shown = 0;
  QStringList seen;
};
}  // namespace

TEST_F(BaseTerrain, BlankHexesGetGroundOnTheSurfaceLayerAndAreListed) {
  MakeMap({{2}, {}, {1}, {}, {}, {}}, {{}, {0}, {}, {2}, {}, {}});
  DynamicArray<int> hexes;
  FillMissingBaseTerrain(0, hexes);
  EXPECT_EQ(hexes, (DynamicArray<int>{0, 3, 4, 5}));
  EXPECT_EQ(In(1, 0), (std::vector<int32_t>{0}));
  EXPECT_EQ(In(1, 3), (std::vector<int32_t>{2, 0}));  // on top of what the hex held
  EXPECT_EQ(In(0, 0), (std::vector<int32_t>{2}));
  EXPECT_EQ(In(1, 2), (std::vector<int32_t>{}));  // Rough in the other layer is ground
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(seen, (QStringList{"Loc: 0 Ground Terrain Set To: Open", "Loc: 3 Ground Terrain Set To: Open",
                               "Loc: 4 Ground Terrain Set To: Open", "Loc: 5 Ground Terrain Set To: Open"}));
  // A second run finds nothing and shows nothing.
  FillMissingBaseTerrain(0, hexes);
  EXPECT_TRUE(hexes.empty());
  EXPECT_EQ(shown, 1);
}

TEST_F(BaseTerrain, BlankHexesGoToTheFirstSymbolLayerWithoutASurfaceLayer) {
  MakeMap({{}, {}, {}, {}, {}, {}}, {});
  MapLayers[1].Name = QStringLiteral("Other");
  DynamicArray<int> hexes;
  FillMissingBaseTerrain(3, hexes);
  EXPECT_EQ(hexes.size(), 6u);
  EXPECT_EQ(In(0, 5), (std::vector<int32_t>{3}));
  EXPECT_EQ(In(1, 5), (std::vector<int32_t>{}));
}

TEST_F(BaseTerrain, SeveralGroundSymbolsLeaveOneAndAreListed) {
  MakeMap({{0, 2}, {3, 0}, {1}, {}, {0, 0}, {}},  //
          {{1}, {1}, {}, {}, {}, {0}});
  dialogs().expectNote();  // for the second, clean run only
  ResolveMultipleBaseTerrain();
  // Hex 0: Open (features) and Rough (surface): Rough stays, on top of its own layer.
  EXPECT_EQ(In(0, 0), (std::vector<int32_t>{2}));
  EXPECT_EQ(In(1, 0), (std::vector<int32_t>{1}));
  // Hex 1: Swamp, Open and Rough: the first non-Open one listed, Swamp.
  EXPECT_EQ(In(0, 1), (std::vector<int32_t>{3}));
  EXPECT_EQ(In(1, 1), (std::vector<int32_t>{}));
  // Hex 4: Open twice: one Open stays.
  EXPECT_EQ(In(0, 4), (std::vector<int32_t>{0}));
  EXPECT_EQ(In(0, 2), (std::vector<int32_t>{1}));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(seen, (QStringList{"Loc: 0 Ground Terrain Set To: Rough", "Loc: 1 Ground Terrain Set To: Swamp",
                               "Loc: 4 Ground Terrain Set To: Open"}));
  // Clean now: the note says so and the list is not shown again.
  ResolveMultipleBaseTerrain();
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(dialogs().asked().size(), 1u);
  EXPECT_EQ(dialogs().asked()[0].text, "No instances of multiple base terrain found.");
}

TEST_F(BaseTerrain, GroundSymbolsOfAHexAreListedWithTheirLayers) {
  MakeMap({{2, 1, 0}, {}, {}, {}, {}, {}}, {{3}, {}, {}, {}, {}, {}});
  DynamicArray<int> layers, symbols, symbolLayers;
  EXPECT_EQ(ListBaseTerrainInHex(0, layers, symbols, symbolLayers), 3);
  EXPECT_EQ(layers, (DynamicArray<int>{0, 1}));
  EXPECT_EQ(symbols, (DynamicArray<int>{1, 0, 3}));
  EXPECT_EQ(symbolLayers, (DynamicArray<int>{0, 0, 1}));
}
