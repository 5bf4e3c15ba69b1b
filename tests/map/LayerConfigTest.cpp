// The default layer configuration file and the layers of a new map.
#include "Folders.h"
#include "LayerConfig.h"
#include "MapFileTestMap.h"
#include "MemoryBudget.h"

#include <QDir>
#include <cerrno>
#include <cstring>

namespace {

class LayerConfigTest : public MapFileModelTest {
 protected:
  // The tests write the configuration file straight into SystemFolder(), so the folder has to
  // exist before a test body runs. mkpath also succeeds when the folder is already there.
  void SetUp() override {
    MapFileModelTest::SetUp();
    QDir().mkpath(SystemFolder());
  }
  // The name is appended without a separator, so SystemFolder() has to end with one.
  QString ConfigPath() const { return SystemFolder() + QStringLiteral("Default Layer Config.dlc"); }
};

// Pins the byte layout: version and layer count as 32-bit big-endian numbers, then kind byte,
// visibility byte and zero-terminated name for each layer. The line definition block follows and
// closes with FE.
TEST_F(LayerConfigTest, SavedFileHoldsKindVisibilityAndNameThenTheLineDefinitions) {
  TestDialogs dialogs;
  TheFakeTerrainSet().levels = 1;
  SetMapSize(1, 2, 2);
  AddLayer(LayerSymbols, QStringLiteral("Base"));
  // On = 0 is what turns the second byte of this record into 00: the layer is stored as 04 00 "El"
  // 00.
  AddLayer(LayerElevations, QStringLiteral("El")).On = 0;
  AddLayer(LayerObjects, QStringLiteral("O"));
  linedefs_struct road;
  road.Name = "Road";
  road.Colour = 0x0000FF;
  road.PenStyle = 1;
  road.Widths = {2, 3};
  LineDefinitions = {road};
  ASSERT_EQ(SaveDefaultLayerConfig(), 1);
  // Adding a literal to a QByteArray drops its terminating zero, so every name needs its own '\0'.
  // In the definition block 00 00 00 02 counts the widths and 00 00 00 01 the definitions; then
  // come name, pen style 1, colour FF, and widths 2 and 3.
  const QByteArray expected = Hex("00 00 01 2C 00 00 00 03") +
                              Hex("01 01") + "Base" + '\0' +
                              Hex("04 00") + "El" + '\0' +
                              Hex("09 01") + "O" + '\0' +
                              Hex("00 00 28 3C 00 00 00 02 00 00 00 01") + "Road" + '\0' +
                              Hex("00 00 00 01 00 00 00 FF 00 00 00 02 00 00 00 03 FE");
  EXPECT_EQ(ReadAllBytes(ConfigPath()), expected);
}

TEST_F(LayerConfigTest, WithoutAFileANewMapGetsTheBuiltInLayersAndKeepsItsLineDefinitions) {
  TestDialogs dialogs;
  LineDefinitions.resize(2);
  // Only the columns and rows are set here; the hex count of 3 x 2 = 6 checked below is left to
  // CreateDefaultLayers.
  MapData.Columns = 3;
  MapData.Rows = 2;
  CreateDefaultLayers(5);
  ASSERT_EQ(LayerDrawOrder.size(), 2u);
  // LayerDrawOrder holds slot numbers, so a layer is reached through it and not by its place in
  // the order.
  const layer_struct& symbols = MapLayers[size_t(LayerDrawOrder[0])];
  EXPECT_EQ(symbols.Kind, LayerSymbols);
  EXPECT_EQ(symbols.On, 1);
  EXPECT_EQ(symbols.Name, QStringLiteral("Symbols"));
  EXPECT_EQ(symbols.ConfigFlag, 1);
  EXPECT_EQ(symbols.Symbols, DynamicArray<map_ter_sym_struct>(6)) << "only \"Surface Terrain\" is filled";
  const layer_struct& elevation = MapLayers[size_t(LayerDrawOrder[1])];
  EXPECT_EQ(elevation.Kind, LayerElevations);
  EXPECT_EQ(elevation.On, 0);
  EXPECT_EQ(elevation.Name, QStringLiteral("Elevation"));
  // One entry for each of the six hexes, all holding the 5 that was passed to CreateDefaultLayers.
  EXPECT_EQ(elevation.Elevations, DynamicArray<int32_t>(6, 5));
  EXPECT_EQ(LineDefinitions.size(), 2u);
  EXPECT_EQ(MapData.HexCount, 6);
  EXPECT_EQ(MapFileVersion, 300);
  EXPECT_EQ(MapHasLayers, 1);
  EXPECT_EQ(StoreViewInMap, 0);
}

TEST_F(LayerConfigTest, ConfiguredLayersAreBuiltByKind) {
  TestDialogs dialogs;
  // Both index 1 and index 2 match "OPEN" when case is ignored. The first match has to win, which
  // is why the filled layer below expects 1, and "Water" at 0 shows that the name is really looked
  // up.
  TheFakeTerrainSet().names = {QStringLiteral("Water"), QStringLiteral("Open"), QStringLiteral("OPEN")};
  // Written by hand: six layers, including a grid, a text and a picture layer.
  const QByteArray config = Hex("00 00 01 2C 00 00 00 06") +
                            Hex("01 01") + "Surface Terrain" + '\0' +
                            Hex("01 01") + "surface terrain" + '\0' +
                            Hex("02 01") + "Roads" + '\0' +
                            Hex("06 00") + "Grid" + '\0' +
                            Hex("05 01") + "Labels" + '\0' +
                            Hex("07 01") + "Pictures" + '\0' +
                            Hex("00 00 28 3C 00 00 00 01 00 00 00 01") + "River" + '\0' +
                            Hex("00 00 00 01 00 FF 00 00 00 00 00 04 FE");
  // The name is written in capitals, unlike ConfigPath(), so on a case-sensitive file system the
  // file is found only if its name is matched in any case.
  WriteAllBytes(SystemFolder() + QStringLiteral("DEFAULT LAYER CONFIG.DLC"), config);
  MapData.Columns = 2;
  MapData.Rows = 2;
  CreateDefaultLayers(0);
  ASSERT_EQ(LayerDrawOrder.size(), 6u);
  EXPECT_EQ(MapLayers[0].Symbols, DynamicArray<map_ter_sym_struct>(4, {1})) << "first name \"OPEN\" in any case";
  // The layer name "surface terrain" is compared with its case, so this layer gets four empty
  // hexes instead of the terrain symbol.
  EXPECT_EQ(MapLayers[1].Symbols, DynamicArray<map_ter_sym_struct>(4));
  EXPECT_EQ(MapLayers[2].HexLines.size(), 4u);
  EXPECT_EQ(MapLayers[3].GridColour, 0x464646);
  EXPECT_EQ(MapLayers[3].On, 0);
  // A configured text layer starts without entries per hex, while the line layer above has one for
  // each of the 2 x 2 hexes.
  EXPECT_TRUE(MapLayers[4].Texts.empty());
  EXPECT_EQ(MapLayers[5].Kind, LayerImage);
  EXPECT_EQ(MapLayers[5].Name, QStringLiteral("Pictures"));
  EXPECT_TRUE(MapLayers[5].Images.empty());
  ASSERT_EQ(LineDefinitions.size(), 1u);
  EXPECT_EQ(LineDefinitions[0].Name, QByteArray("River"));
  EXPECT_EQ(LineDefinitions[0].Widths, (DynamicArray<int32_t>{4}));
}

TEST_F(LayerConfigTest, NoConfiguredLayersStillGivesTheLineDefinitions) {
  TestDialogs dialogs;
  // A layer count of zero is a valid file, not a damaged one. The built-in layers must not step
  // in, and the empty definition block replaces the three definitions set below.
  WriteAllBytes(ConfigPath(), Hex("00 00 01 2C 00 00 00 00 00 00 28 3C 00 00 00 00 00 00 00 00 FE"));
  LineDefinitions.resize(3);
  MapData.Columns = 2;
  MapData.Rows = 2;
  CreateDefaultLayers(0);
  EXPECT_TRUE(LayerDrawOrder.empty());
  EXPECT_TRUE(LineDefinitions.empty());
}

TEST_F(LayerConfigTest, SaveThenLoadGivesTheSameConfiguration) {
  TestDialogs dialogs;
  TheFakeTerrainSet().levels = 2;
  SetMapSize(1, 1, 1);
  AddLayer(LayerText, QStringLiteral("Labels"));
  AddLayer(LayerGrid, QStringLiteral("Grid")).On = 0;
  ASSERT_EQ(SaveDefaultLayerConfig(), 1);
  DynamicArray<uint8_t> kinds, visibles;
  DynamicArray<QString> names;
  // Loading hands the layers back as three parallel arrays, where index i of each describes the
  // same layer in the order it was saved.
  ASSERT_EQ(LoadDefaultLayerConfig(kinds, visibles, names), 1);
  EXPECT_EQ(kinds, (DynamicArray<uint8_t>{LayerText, LayerGrid}));
  EXPECT_EQ(visibles, (DynamicArray<uint8_t>{1, 0}));
  EXPECT_EQ(names, (DynamicArray<QString>{QStringLiteral("Labels"), QStringLiteral("Grid")}));
}

TEST_F(LayerConfigTest, DamagedFileGivesTheBuiltInLayersAndKeepsTheLineDefinitions) {
  // A complete block of 13 bytes with no widths and no definitions. The case that takes left(12)
  // therefore loses just the closing FE.
  const QByteArray noDefinitions = Hex("00 00 28 3C 00 00 00 00 00 00 00 00 FE");
  const QByteArray layer = Hex("01 01") + "A" + '\0';
  // Each case breaks one thing and keeps the rest well formed. The two count cases read as
  // 2147483647 and, taken as signed, -1, so the count has to be checked before anything is sized
  // by it.
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"version only", Hex("00 00 01 2C")},
      {"absurd count", Hex("00 00 01 2C 7F FF FF FF") + layer + noDefinitions},
      {"negative count", Hex("00 00 01 2C FF FF FF FF") + layer + noDefinitions},
      {"line definitions missing", Hex("00 00 01 2C 00 00 00 01") + layer},
      {"line definitions cut short", Hex("00 00 01 2C 00 00 00 01") + layer + noDefinitions.left(12)},
      {"bytes after the line definitions",
       Hex("00 00 01 2C 00 00 00 01") + layer + noDefinitions + "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAllBytes(ConfigPath(), c.bytes);
    // Set again on every pass, so that the check for 3 does not depend on what the case before it
    // left behind.
    LineDefinitions.resize(3);
    DynamicArray<uint8_t> kinds, visibles;
    DynamicArray<QString> names;
    // A fresh recorder for each case keeps the count of boxes at one.
    TestDialogs local;
    local.expectSystemBox();
    // A result of -1 still fills the arrays: the caller gets the built-in layers and can go on
    // with them.
    EXPECT_EQ(LoadDefaultLayerConfig(kinds, visibles, names), -1);
    EXPECT_EQ(kinds, (DynamicArray<uint8_t>{LayerSymbols, LayerElevations}));
    EXPECT_EQ(names, (DynamicArray<QString>{QStringLiteral("Symbols"), QStringLiteral("Elevation")}));
    EXPECT_EQ(LineDefinitions.size(), 3u);
    ASSERT_EQ(local.asked().size(), 1u);
    EXPECT_TRUE(local.asked()[0].text.endsWith(ConfigPath()));
  }
}

TEST_F(LayerConfigTest, ConfigurationOfMoreLayersThanAMapHoldsCreatesNone) {
  SKIP_WITHOUT_MEMORY_BUDGET();
  // 4.5 KB naming 1,500 symbol layers: on a 250 x 250 map each would get an entry per hex,
  // more than 2 GB in all.
  QByteArray bytes = Hex("00 00 01 2C 00 00 05 DC");
  // Three bytes a layer, with an empty name. The count 05 DC above is 1,500, so the file itself is
  // well formed and only the total size is refused.
  for (int i = 0; i < 1500; ++i) bytes += Hex("01 01 00");
  bytes += Hex("00 00 28 3C 00 00 00 00 00 00 00 00 FE");
  WriteAllBytes(ConfigPath(), bytes);
  MapData.Columns = 250;
  MapData.Rows = 250;
  // The map would need 1,500 x 62,500 = 93,750,000 hex entries, so the refusal has to come before
  // the layers are built. The two layers expected are the built-in ones.
  const BudgetRun run = RunWithinMemoryBudget(256 * MiB, [] {
    TestDialogs local;
    local.expectSystemBox();
    CreateDefaultLayers(0);
    return LayerDrawOrder.size() == 2 && local.asked().size() == 1 &&
           local.asked()[0].text.contains(QStringLiteral("more than a map can hold"));
  });
  EXPECT_EQ(run, BudgetRun::Passed);
}

TEST_F(LayerConfigTest, FailedSaveKeepsTheOldFileAndSaysSo) {
  TestDialogs dialogs;
  WriteAllBytes(ConfigPath(), "old");
  dialogs.expectSystemBox();
  {
    // Even a configuration without layers or definitions takes 8 + 13 = 21 bytes, so the write
    // runs into the limit. The scope ends before the checks, which lifts the limit again.
    FileSizeLimit full(8);
    EXPECT_EQ(SaveDefaultLayerConfig(), -1);
  }
  ASSERT_EQ(dialogs.asked().size(), 1u);
  // The reason is built with strerror here too, because its wording depends on the platform and
  // locale.
  EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("Could not save Layer Configuration file.") +
                                          QStringLiteral("\nThe file could not be written: ") + QString::fromLocal8Bit(std::strerror(EFBIG)) + QLatin1Char('.'));
  // The old content has to survive, so a save may not truncate the existing file before the new
  // one is completely written.
  EXPECT_EQ(ReadAllBytes(ConfigPath()), QByteArray("old"));
}

}  // namespace
