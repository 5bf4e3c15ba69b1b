// The shipped program folder: its layer configuration and sample map read cleanly and hold
// what a new user expects to see.
#include "Folders.h"
#include "LayerConfig.h"
#include "MapFile.h"
#include "MapFileTestMap.h"

#include <set>

namespace {

// Runs the loaders against the data folder named by QOR3_DATA, with ProgramFolder pointed there,
// and checks that the shipped files give a usable starting set and a varied sample map. What is
// read lands largely in globals such as LineDefinitions, MapData and MapLayers, so these are reset
// before and after each test, inside the base fixture's own set-up and tear-down. LayerNamed then
// leads from a layer's name to the slot to inspect.
class MapFileShippedDataTest : public MapModelTest {
 protected:
  void SetUp() override {
    MapModelTest::SetUp();
    ResetMapFileGlobals();
    ProgramFolder = QStringLiteral(QOR3_DATA "/");
  }
  void TearDown() override {
    ResetMapFileGlobals();
    MapModelTest::TearDown();
  }
  // Searches by draw order but answers the index into MapLayers. Callers assert that it is not
  // negative before casting to size_t, since -1 would become a huge index.
  static int LayerNamed(const QString& name) {
    for (int slot : LayerDrawOrder)
      if (MapLayers[size_t(slot)].Name == name) return slot;
    return -1;
  }
};

TEST_F(MapFileShippedDataTest, LayerConfigurationGivesTheUsualLayersAndLines) {
  TestDialogs dialogs;
  DynamicArray<uint8_t> kinds, visibles;
  DynamicArray<QString> names;
  ASSERT_EQ(LoadDefaultLayerConfig(kinds, visibles, names), 1);
  EXPECT_EQ(names.front(), QStringLiteral("Surface Terrain"));
  // Asks only that each kind is present, so further layers or another order pass. The int cast
  // prints the kind as a number, not a character.
  for (uint8_t kind : {LayerSymbols, LayerHexLines, LayerHexSides, LayerElevations, LayerText, LayerGrid})
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << int(kind);
  DynamicArray<QByteArray> lineNames;
  for (const linedefs_struct& def : LineDefinitions) lineNames.push_back(def.Name);
  EXPECT_EQ(lineNames, (DynamicArray<QByteArray>{"Road", "River", "Trail", "Wall"}));
}

TEST_F(MapFileShippedDataTest, SampleMapHasVariedTerrainRoadRiverElevationAndLabels) {
  TestDialogs dialogs;
  const QString path = QStringLiteral(QOR3_DATA "/Maps/Sample Map.qm3");
  ASSERT_EQ(ReadMapFile(path, QString(), 'S'), 1);
  EXPECT_EQ(MapFileVersion, MapFileCurrentVersion);
  EXPECT_EQ(MapData.Columns, 30);
  EXPECT_EQ(MapData.Rows, 20);
  EXPECT_EQ(MapSymbolSetFile, QStringLiteral("Default Terrain.tst"));

  const int surface = LayerNamed(QStringLiteral("Surface Terrain"));
  ASSERT_GE(surface, 0);
  // Gathers distinct symbol numbers, so a repeated symbol counts once.
  std::set<int> symbols;
  for (const map_ter_sym_struct& hex : MapLayers[size_t(surface)].Symbols)
    symbols.insert(hex.begin(), hex.end());
  EXPECT_GE(symbols.size(), 6u) << "clear, forest, hills, mountains, water and swamp";

  const int lines = LayerNamed(QStringLiteral("Roads and Rivers"));
  ASSERT_GE(lines, 0);
  std::set<int> types;
  for (const map_hexline_type_struct& hex : MapLayers[size_t(lines)].HexLines)
    for (const hxline_struct& line : hex) types.insert(line.Type);
  EXPECT_TRUE(types.count(0) && types.count(1)) << "a road and a river";

  const int elevation = LayerNamed(QStringLiteral("Elevation"));
  ASSERT_GE(elevation, 0);
  const DynamicArray<int32_t>& heights = MapLayers[size_t(elevation)].Elevations;
  // The strict comparison fails on a flat layer.
  EXPECT_GT(*std::max_element(heights.begin(), heights.end()), *std::min_element(heights.begin(), heights.end()));

  const int labels = LayerNamed(QStringLiteral("Labels"));
  ASSERT_GE(labels, 0);
  int texts = 0;
  for (const map_text_type_struct& hex : MapLayers[size_t(labels)].Texts) texts += int(hex.size());
  EXPECT_GE(texts, 1);

  // Read again and written, the file is unchanged: it is a file of this writer.
  TheFakeTerrainSet().levels = int(MapLayers[size_t(labels)].LevelOn.size());
  TheFakeTerrainSet().gridType = 1;
  TempFolder temp;
  // The level count was taken from the map just read, so per-level fields come out at their stored
  // length.
  ASSERT_EQ(WriteMapFileCopy(temp.file(QStringLiteral("again.qm3"))), 1);
  EXPECT_EQ(ReadAllBytes(temp.file(QStringLiteral("again.qm3"))), ReadAllBytes(path));
}

}  // namespace
