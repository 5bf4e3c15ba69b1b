// Reading a tile's header and its layers while another map stays open.
#include "Folders.h"
#include "MapFile.h"
#include "MapFileTestMap.h"
#include "MapLayers.h"
#include "MapTileRead.h"

#include <QDir>

namespace {

// Exercises two reads of a tile file while a different map is open: one appends the tile's header
// to GeoTiles, the other loads its layers into MapLayers. SetUp writes a 10 x 8 tile through the
// map globals, then resets them and builds a 2 x 2 map. Both reads take the file from MapPath, so
// each test leaves it on Tile.qm3 or points it elsewhere before calling.
class MapFileTileTest : public MapFileModelTest {
 protected:
  void SetUp() override {
    MapFileModelTest::SetUp();
    TestDialogs dialogs;
    // The tile: 10 x 8 hexes, symbols, grid and text.
    TheFakeTerrainSet().levels = 2;
    SetMapSize(1, 10, 8);
    MapSymbolSetFile = QStringLiteral("Tile Set.tst");
    // Per-hex arrays need one entry for each hex, here 10 x 8 = 80.
    AddLayer(LayerSymbols, QStringLiteral("S")).Symbols.assign(80, {3});
    AddLayer(LayerGrid, QStringLiteral("G")).GridColour = 0x0000FF;
    AddLayer(LayerText, QStringLiteral("T")).Texts.assign(80, {});
    ASSERT_EQ(WriteMapFile(temp.file(QStringLiteral("Tile.qm3"))), 1);
    tileBytes = ReadAllBytes(temp.file(QStringLiteral("Tile.qm3")));

    // The open map: 2 x 2 with one layer and a free slot before it.
    ResetMapFileGlobals();
    // The reset put the level count back to 4, and AddLayer sizes LevelOn from it, so it is set
    // again before any layer is added.
    TheFakeTerrainSet().levels = 2;
    SetMapSize(1, 2, 2);
    // Slot 0 is a default layer missing from LayerDrawOrder; "Open" therefore lands in slot 1 and
    // the draw order is {1}.
    MapLayers.resize(1);
    AddLayer(LayerSymbols, QStringLiteral("Open")).Symbols.assign(4, {1});
    MapPath = temp.file(QStringLiteral("Tile.qm3"));
  }
  QByteArray tileBytes;
};

TEST_F(MapFileTileTest, HeaderReadAppendsAnUnplacedTileAndLeavesTheMap) {
  TestDialogs dialogs;
  // One entry already in the list shows that the tile is appended at index 1 rather than replacing
  // it.
  GeoTiles.resize(1);
  ASSERT_EQ(AddCurrentMapToTileList(), 1);
  ASSERT_EQ(GeoTiles.size(), 2u);
  const geo_maps_struct& tile = GeoTiles[1];
  EXPECT_EQ(tile.MapPath, temp.file(QStringLiteral("Tile.qm3")));
  EXPECT_EQ(tile.SymbolSetName, QStringLiteral("Tile Set.tst"));
  EXPECT_EQ(tile.FirstColumn, NoValue);
  EXPECT_EQ(tile.FirstRow, NoValue);
  EXPECT_EQ(tile.Columns, 10);
  EXPECT_EQ(tile.Rows, 8);
  EXPECT_EQ(tile.GridType, 1);
  EXPECT_EQ(MapLayers.size(), 2u);
  EXPECT_EQ(MapData.HexCount, 4);
}

TEST_F(MapFileTileTest, MergeReadAddsHiddenMergeSourcesReusingFreeSlots) {
  TestDialogs dialogs;
  // What the tile list said of the tile is replaced by what its file holds.
  geo_maps_struct tile = {};
  tile.Columns = 1000;
  tile.Rows = 998;
  ASSERT_EQ(LoadTileLayersForMerge(tile), 1);
  EXPECT_EQ(tile.Columns, 10);
  EXPECT_EQ(tile.Rows, 8);
  EXPECT_EQ(tile.GridType, 1);
  // Two slots plus three tile layers, less the one free slot reused, makes 4.
  ASSERT_EQ(MapLayers.size(), 4u);
  EXPECT_EQ(MapLayers[0].Kind, LayerSymbols) << "the free slot is used first";
  EXPECT_EQ(MapLayers[0].Symbols.size(), 80u);
  EXPECT_EQ(MapLayers[2].Kind, LayerGrid);
  EXPECT_EQ(MapLayers[2].GridColour, 0x0000FF);
  EXPECT_EQ(MapLayers[3].Kind, LayerText);
  // Slot 1 is left out because it holds the open map's own layer.
  for (int slot : {0, 2, 3}) {
    EXPECT_EQ(MapLayers[size_t(slot)].On, 0);
    EXPECT_EQ(MapLayers[size_t(slot)].State, -1);
  }
  EXPECT_EQ(LayerDrawOrder, (DynamicArray<int32_t>{1}));
  EXPECT_EQ(MapData.HexCount, 4);
}

TEST_F(MapFileTileTest, OlderTileIsMergedWithItsDefaultsAndItsGridColour) {
  TestDialogs dialogs;
  WriteAllBytes(temp.file(QStringLiteral("Tile.qm3")), ReadHexFixture(QStringLiteral("old-v302.hex")));
  geo_maps_struct tile;
  ASSERT_EQ(LoadTileLayersForMerge(tile), 1);
  ASSERT_EQ(MapLayers.size(), 4u);
  // AddLayer sets 1 here and 150 for ZoomTo, so these values cannot come from the tile SetUp
  // wrote.
  EXPECT_EQ(MapLayers[0].PinLevel, -1);
  EXPECT_EQ(MapLayers[0].ZoomTo, 200);
  EXPECT_EQ(MapLayers[2].GridColour, 0x00FFFFFF) << "a tile's grid keeps its stored colour";
}

TEST_F(MapFileTileTest, TileWithALayerOfKindEightCannotBeMerged) {
  TestDialogs dialogs;
  // Dropping the open map lets the empty MapLayers below prove that a failed merge leaves no layer
  // behind.
  ResetMapFileGlobals();
  TheFakeTerrainSet().levels = 2;
  SetMapSize(1, 1, 1);
  AddLayer(LayerImageAlt, QStringLiteral("eight"));
  ASSERT_EQ(WriteMapFile(temp.file(QStringLiteral("Eight.qm3"))), 1);
  ResetMapFileGlobals();
  MapPath = temp.file(QStringLiteral("Eight.qm3"));
  dialogs.expectSystemBox();
  geo_maps_struct tile;
  EXPECT_EQ(LoadTileLayersForMerge(tile), -1);
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("Error Reading Layers."));
  EXPECT_TRUE(MapLayers.empty());
  // The map reader takes it.
  EXPECT_EQ(ReadMapFile(MapPath, QString(), 'U'), 1);
}

TEST_F(MapFileTileTest, MovedTileIsFoundByNameAndMapPathFollows) {
  TestDialogs dialogs;
  QDir().mkpath(temp.file(QStringLiteral("Maps/Tiles")));
  ASSERT_TRUE(QFile::rename(temp.file(QStringLiteral("Tile.qm3")), temp.file(QStringLiteral("Maps/Tiles/Tile.qm3"))));
  // Only the file name still matches; the tile now lies in Maps/Tiles under ProgramFolder, which
  // the base fixture set to the temporary folder.
  MapPath = QStringLiteral("C:\\Elsewhere\\Tile.qm3");
  ASSERT_EQ(AddCurrentMapToTileList(), 1);
  EXPECT_EQ(QFileInfo(MapPath).canonicalFilePath(),
            QFileInfo(temp.file(QStringLiteral("Maps/Tiles/Tile.qm3"))).canonicalFilePath());
}

}  // namespace
