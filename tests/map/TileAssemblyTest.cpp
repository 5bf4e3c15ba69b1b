// Building a map from tiles: size, placement and overlap, layer merging by kind and name,
// visibility across rebuilds, flips and mirrors, failures.
#include "TileAssembly.h"
#include "TileAssemblyTestSupport.h"

namespace {

// Gives the first symbol of a hex, or -1 for a hex without symbols, which no symbol number used in
// these tests equals. The slot must be valid: a negative one would turn into a huge index in the
// cast to size_t.
int SymbolAt(int slot, int hex) {
  const map_ter_sym_struct& list = MapLayers[size_t(slot)].Symbols.at(size_t(hex));
  return list.empty() ? -1 : list.front();
}

// Returns a reference into MapLayers, so callers fetch it anew for each use and keep only the slot
// number while layers are still being added.
layer_struct& LayerOf(int slot) { return MapLayers[size_t(slot)]; }

// Slots of the five layers the overlap test's tiles hold.
struct TileLayers {
  int terrain, elevation, roads, walls, labels;
};

// Symbols "Terrain", elevations "Elevation", hex lines "Roads", hex sides "Walls" and texts
// "Labels", each of `hexes` empty hexes.
TileLayers AddTileLayers(size_t hexes) {
  TileLayers made{};
  // Takes the last index as the new layer's slot, which is right only while AddLayer appends to
  // MapLayers.
  auto add = [](uint8_t kind, const char* name) {
    AddLayer(kind, QString::fromLatin1(name));
    return int(MapLayers.size()) - 1;
  };
  made.terrain = add(LayerSymbols, "Terrain");
  made.elevation = add(LayerElevations, "Elevation");
  made.roads = add(LayerHexLines, "Roads");
  made.walls = add(LayerHexSides, "Walls");
  made.labels = add(LayerText, "Labels");
  // Each layer gets one entry per hex, so `hexes` has to be the columns times the rows of the tile
  // being written, 12 for a tile of 4 x 3.
  LayerOf(made.terrain).Symbols.assign(hexes, {});
  LayerOf(made.elevation).Elevations.assign(hexes, 0);
  LayerOf(made.roads).HexLines.assign(hexes, {});
  LayerOf(made.walls).HexSides.assign(hexes, {});
  LayerOf(made.labels).Texts.assign(hexes, {});
  return made;
}

// Both entries of Sizes and of Positions get the same value: Label("B", 9, 1) has the sizes {9,
// 9}, which the overlap test looks for after the merge.
text_struct Label(const char* text, int size, int position) {
  text_struct label;
  label.Text = text;
  label.Sizes = {size, size};
  label.Positions = {position, position};
  return label;
}

}  // namespace

// The map reaches to the farthest right and bottom edge of the placed tiles: columns are the
// larger of 0 + 4 and 2 + 6, rows the larger of 0 + 3 and 5 + 2. The unplaced 50 x 50 tile adds
// nothing, and a list with no placed tile gives -1 for both.
TEST_F(TileAssemblyTest, MapIsSizedToThePlacedTiles) {
  AddTile("a", 0, 0, 4, 3);
  AddTile("b", 2, 5, 6, 2);
  AddTile("c", NoValue, NoValue, 50, 50);  // not placed
  EXPECT_EQ(GetBuiltMapColumns(), 8);
  EXPECT_EQ(GetBuiltMapRows(), 7);
  GeoTiles.clear();
  AddTile("a", NoValue, NoValue, 4, 3);
  EXPECT_EQ(GetBuiltMapColumns(), -1);
  EXPECT_EQ(GetBuiltMapRows(), -1);
}

TEST_F(TileAssemblyTest, FlippedTileOnVerticalHexesCountsOneRowMore) {
  struct Case {
    int grid, flip, mirror, rows;
  };
  // Only grid type 1 with a flip and no mirror needs the extra row, 0 + 3 + 1 = 4. Adding the
  // mirror takes it away again, and grid types 2 and 3 stay at 3 rows. The width is 1 + 4 = 5 in
  // each case.
  const Case cases[] = {{1, 1, 0, 4}, {1, 0, 1, 3}, {1, 1, 1, 3}, {2, 1, 0, 3}, {3, 1, 0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.grid << " " << c.flip << c.mirror);
    TheFakeTerrainSet().gridType = c.grid;
    GeoTiles.clear();
    AddTile("a", 1, 0, 4, 3, c.flip, c.mirror);
    EXPECT_EQ(GetBuiltMapRows(), c.rows);
    EXPECT_EQ(GetBuiltMapColumns(), 5);
  }
}

// Tile A fills its 4 x 3 hexes in all five layers, and B is laid over it from column 2, row 1. A
// hex of B that is empty must let A show through, while a hex of B with content replaces A's
// content instead of adding to it.
TEST_F(TileAssemblyTest, LaterTileWinsWhereItHasContentOnly) {
  const QString a = WriteTile("A.qm3", 1, 4, 3, [] {
    const TileLayers at = AddTileLayers(12);
    LayerOf(at.terrain).Symbols.assign(12, {1});
    LayerOf(at.elevation).Elevations.assign(12, 7);
    LayerOf(at.roads).HexLines.assign(12, {{1, 4, 0}});
    LayerOf(at.walls).HexSides.assign(12, {{1, 2}});
    for (auto& hex : LayerOf(at.labels).Texts) hex.push_back(Label("A", 8, 0));
  });
  // B holds content only in its left column.
  const QString b = WriteTile("B.qm3", 1, 4, 3, [] {
    const TileLayers at = AddTileLayers(12);
    for (int r = 0; r < 3; ++r) {
      // Hexes are numbered row by row, so the left column of B is 0, 4 and 8. Placed at (2, 1),
      // these become the map hexes (2, 1), (2, 2) and (2, 3).
      const size_t hex = size_t(r * 4);
      LayerOf(at.terrain).Symbols[hex] = {2, 3};
      LayerOf(at.elevation).Elevations[hex] = -5;
      LayerOf(at.roads).HexLines[hex] = {{2, 0, 32}};
      LayerOf(at.walls).HexSides[hex] = {{2, 4}};
      LayerOf(at.labels).Texts[hex] = {Label("B", 9, 1)};
    }
  });
  AddTile(a, 0, 0, 4, 3);
  AddTile(b, 2, 1, 4, 3);
  EXPECT_EQ(BuildMapFromTiles(0, 0, 0), 1);
  // The far edges are 2 + 4 = 6 columns and 1 + 3 = 4 rows, which makes 24 hexes.
  ASSERT_EQ(MapData.Columns, 6);
  ASSERT_EQ(MapData.Rows, 4);
  ASSERT_EQ(MapData.HexCount, 24);
  const int s = Layer(LayerSymbols, "Terrain"), e = Layer(LayerElevations, "Elevation");
  const int l = Layer(LayerHexLines, "Roads"), d = Layer(LayerHexSides, "Walls");
  const int t = Layer(LayerText, "Labels");
  // A layer that was not found has a negative slot, so the test stops here before the slots are
  // used as indexes below.
  ASSERT_GE(std::min({s, e, l, d, t}), 0);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 6; ++column) {
      SCOPED_TRACE(testing::Message() << column << "," << row);
      const int hex = Hex(column, row);
      const bool inA = column < 4 && row < 3;
      // B's content is tested for before A's area because (2, 1) and (2, 2) lie in both. The hex
      // (2, 3) is below A and gets its content from B alone, while (3, 1) lies under an empty hex
      // of B and keeps A's.
      const bool fromB = column == 2 && row >= 1;
      const auto& symbols = MapLayers[size_t(s)].Symbols[size_t(hex)];
      const auto& lines = MapLayers[size_t(l)].HexLines[size_t(hex)];
      const auto& sides = MapLayers[size_t(d)].HexSides[size_t(hex)];
      const auto& texts = MapLayers[size_t(t)].Texts[size_t(hex)];
      const int elevation = MapLayers[size_t(e)].Elevations[size_t(hex)];
      if (fromB) {
        EXPECT_EQ(symbols, (map_ter_sym_struct{2, 3}));
        EXPECT_EQ(elevation, -5);
        EXPECT_EQ(lines, (map_hexline_type_struct{{2, 0, 32}}));
        EXPECT_EQ(sides, (map_hexside_type_struct{{2, 4}}));
        // Exactly one text shows that B's label took the place of A's; had the lists been joined,
        // there would be two where the tiles overlap.
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].Text, "B");
        EXPECT_EQ(texts[0].Sizes, (DynamicArray<int32_t>{9, 9}));
      } else if (inA) {
        EXPECT_EQ(symbols, (map_ter_sym_struct{1}));
        EXPECT_EQ(elevation, 7);
        EXPECT_EQ(lines, (map_hexline_type_struct{{1, 4, 0}}));
        EXPECT_EQ(sides, (map_hexside_type_struct{{1, 2}}));
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].Text, "A");
      } else {
        EXPECT_TRUE(symbols.empty());
        // An elevation of 0 counts as no content: it stands where no tile lies, and B's zeros did
        // not overwrite A's 7 in the branch above.
        EXPECT_EQ(elevation, 0);
        EXPECT_TRUE(lines.empty());
        EXPECT_TRUE(sides.empty());
        EXPECT_TRUE(texts.empty());
      }
    }
  }
  EXPECT_EQ(MapPath, b) << "MapPath names the last tile read";
  EXPECT_FALSE(MapData.Loaded) << "setting the loaded flag again is the caller's";
}

// The tiles lie side by side, A in columns 0 to 2 and B in columns 3 to 5, so each merged layer
// can be checked on either side. Layers of the same kind and name become one, and the others are
// added in the order in which the tiles first bring them.
TEST_F(TileAssemblyTest, LayersMergeByKindAndNameInOrderOfFirstUse) {
  const QString a = WriteTile("A.qm3", 1, 3, 2, [] {
    AddLayer(LayerSymbols, QStringLiteral("Terrain")).Symbols.assign(6, {1});
    AddLayer(LayerGrid, QStringLiteral("Grid")).GridColour = 0x112233;
    // The objects layer is not carried over, so "Sketch" is absent from the names expected below.
    AddLayer(LayerObjects, QStringLiteral("Sketch"));
    AddLayer(LayerSymbols, QStringLiteral("Woods")).Symbols.assign(6, {4});
  });
  const QString b = WriteTile("B.qm3", 1, 3, 2, [] {
    AddLayer(LayerHexLines, QStringLiteral("Roads")).HexLines.assign(6, {});
    AddLayer(LayerSymbols, QStringLiteral("Woods")).Symbols.assign(6, {5});
    AddLayer(LayerSymbols, QStringLiteral("terrain")).Symbols.assign(6, {6});  // names are case-sensitive
    AddLayer(LayerGrid, QStringLiteral("Grid")).GridColour = 0x445566;
    // The built map gets the picture layer itself but not its images, so this one image must be
    // missing after the build.
    layer_struct& pictures = AddLayer(LayerImage, QStringLiteral("Pictures"));
    map_image_struct image;
    image.FileName = "tile.bmp";
    image.Position = {QPoint(1, 2)};
    image.Pictures = {nullptr};
    pictures.Images.push_back(image);
  });
  AddTile(a, 0, 0, 3, 2);
  AddTile(b, 3, 0, 3, 2);
  ASSERT_EQ(BuildMapFromTiles(0, 0, 0), 1);

  DynamicArray<QString> names;
  // Walks the draw order instead of MapLayers, since slots outside the draw order may be free ones
  // and the order itself is under test.
  for (int slot : LayerDrawOrder) {
    const layer_struct& layer = MapLayers[size_t(slot)];
    names.push_back(LayerKindName(layer.Kind) + ":" + layer.Name);
    EXPECT_EQ(layer.State, 1);
    EXPECT_EQ(layer.On, 1);
  }
  EXPECT_EQ(names, (DynamicArray<QString>{LayerKindName(1) + ":Terrain", LayerKindName(6) + ":Grid",
                                          LayerKindName(1) + ":Woods", LayerKindName(2) + ":Roads",
                                          LayerKindName(1) + ":terrain", LayerKindName(7) + ":Pictures"}));
  const int woods = Layer(LayerSymbols, "Woods");
  // "Woods" holds A's 4 on the left and B's 5 on the right in a single layer. Map hex (5, 1) is
  // B's hex (2, 1), where "Terrain" stays empty because B only has "terrain"; that layer shows its
  // 6 at (4, 0).
  EXPECT_EQ(SymbolAt(woods, Hex(0, 0)), 4);
  EXPECT_EQ(SymbolAt(woods, Hex(5, 1)), 5);
  EXPECT_EQ(SymbolAt(Layer(LayerSymbols, "Terrain"), Hex(5, 1)), -1);
  EXPECT_EQ(SymbolAt(Layer(LayerSymbols, "terrain"), Hex(4, 0)), 6);
  EXPECT_EQ(MapLayers[size_t(Layer(LayerGrid, "Grid"))].GridColour, 0x112233) << "the first grid is kept";
  EXPECT_TRUE(MapLayers[size_t(Layer(LayerImage, "Pictures"))].Images.empty());
  // Nothing of the tiles is left behind outside the draw order.
  for (size_t i = 0; i < MapLayers.size(); ++i) {
    if (std::find(LayerDrawOrder.begin(), LayerDrawOrder.end(), int(i)) == LayerDrawOrder.end()) {
      EXPECT_EQ(MapLayers[i].Kind, LayerFree) << i;
    }
  }
}

// Builds twice from one tile list without a reset between, so that the second build can take over
// the visibility of the layers the first one left.
TEST_F(TileAssemblyTest, RebuildKeepsWhatTheUserHidAndHidesElevations) {
  const QString a = WriteTile("A.qm3", 2, 3, 2, [] {
    AddLayer(LayerSymbols, QStringLiteral("Terrain")).Symbols.assign(6, {1});
    AddLayer(LayerHexLines, QStringLiteral("Roads")).HexLines.assign(6, {});
    AddLayer(LayerElevations, QStringLiteral("Elevation")).Elevations.assign(6, 3);
  });
  AddTile(a, 0, 0, 3, 2);
  ASSERT_EQ(BuildMapFromTiles(0, 0, 0), 1);
  EXPECT_EQ(MapLayers[size_t(Layer(LayerElevations, "Elevation"))].On, 0);
  EXPECT_EQ(MapLayers[size_t(Layer(LayerHexLines, "Roads"))].On, 1);
  // The user hides the roads and shows the elevations; the rebuild keeps the roads hidden.
  MapLayers[size_t(Layer(LayerHexLines, "Roads"))].On = 0;
  MapLayers[size_t(Layer(LayerElevations, "Elevation"))].On = 1;
  ASSERT_EQ(BuildMapFromTiles(0, 0, 0), 1);
  EXPECT_EQ(MapLayers[size_t(Layer(LayerHexLines, "Roads"))].On, 0);
  EXPECT_EQ(MapLayers[size_t(Layer(LayerSymbols, "Terrain"))].On, 1);
  // Elevations are hidden by each build, even after being switched on, unlike the roads, whose
  // hidden state is kept.
  EXPECT_EQ(MapLayers[size_t(Layer(LayerElevations, "Elevation"))].On, 0);
  // Still three layers: the rebuild replaces those of the first build and does not add to them.
  EXPECT_EQ(LayerDrawOrder.size(), 3u);
}

TEST_F(TileAssemblyTest, MapTooLargeIsRefusedAndTheOpenMapKept) {
  SetMapSize(1, 2, 2);
  AddLayer(LayerSymbols, QStringLiteral("Open")).Symbols.assign(4, {1});
  AddTile("a", 0, 0, 4, 3);
  // This placement alone would make the map 60004 hexes wide and high.
  AddTile("b", 60000, 60000, 4, 3);
  dialogs.expectNote();
  EXPECT_EQ(BuildMapFromTiles(0, 0, 0), -1);
  EXPECT_EQ(MapData.HexCount, 4);
  EXPECT_EQ(LayerDrawOrder.size(), 1u);
  GeoTiles.clear();
  AddTile("a", 2147483000, 0, 4000, 3);
  // The sum 2147483000 + 4000 does not fit a 32-bit int, so the width stops at the largest int
  // instead of wrapping to a negative number that could pass for a small map.
  EXPECT_EQ(GetBuiltMapColumns(), 2147483647);
  dialogs.expectNote();
  EXPECT_EQ(BuildMapFromTiles(0, 0, 0), -1);
}

// A placed tile whose file cannot be read (gone, or not a map) builds nothing: a note names the
// tile, and the open map, the tile list and the map's name stay as they were.
TEST_F(TileAssemblyTest, ATileThatCannotBeReadIsNamedAndTheOpenMapKept) {
  const QString a = WriteTile("A.qm3", 1, 4, 3, [] {
    AddLayer(LayerSymbols, QStringLiteral("Terrain")).Symbols.assign(12, {1});
  });
  WriteAllBytes(temp.file("Broken.qm3"), QByteArray("not a map"));
  struct Case {
    QString tile;
    bool readerSaysWhy;  // "This file is not a map file: ..." comes first
  };
  const Case cases[] = {{temp.file("Missing.qm3"), false}, {temp.file("Broken.qm3"), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tile.toStdString());
    GeoTiles.clear();
    SetMapSize(1, 2, 2);
    AddLayer(LayerSymbols, QStringLiteral("Open")).Symbols.assign(4, {5});
    MapPath = temp.file(QStringLiteral("Open.qm3"));
    // The readable tile comes first in the list, so the build fails with a good tile ahead of the
    // bad one and must still leave the open map alone.
    AddTile(a, 0, 0, 4, 3);
    AddTile(c.tile, 4, 0, 4, 3);
    if (c.readerSaysWhy) dialogs.expectSystemBox();
    dialogs.expectNote();
    EXPECT_EQ(BuildMapFromTiles(0, 0, 0), -1);
    ASSERT_FALSE(dialogs.asked().empty());
    // Takes the last box because the reader's own box may come before the note, and because both
    // cases share the fixture's dialogs, which still hold what the first case asked.
    EXPECT_EQ(dialogs.asked().back().text,
              QStringLiteral("The map was not built: the tile %1 could not be read.").arg(c.tile));
    EXPECT_EQ(MapData.HexCount, 4);
    EXPECT_EQ(MapData.Columns, 2);
    EXPECT_TRUE(MapData.Loaded);
    ASSERT_EQ(LayerDrawOrder.size(), 1u);
    EXPECT_EQ(MapLayers[size_t(LayerDrawOrder[0])].Name, QStringLiteral("Open"));
    // Hex 3 is the last of the open 2 x 2 map. Its symbol is 5 where the readable tile has 1, so
    // content left over from the tile would show.
    EXPECT_EQ(SymbolAt(LayerDrawOrder[0], 3), 5);
    EXPECT_EQ(MapPath, temp.file(QStringLiteral("Open.qm3")));
    ASSERT_EQ(GeoTiles.size(), 2u);
    EXPECT_EQ(GeoTiles[1].Columns, 4);
    // Clears the open map so that the next case adds its "Open" layer to an empty one.
    ResetMapFileGlobals();
    TheFakeTerrainSet().levels = 2;
  }
}

TEST_F(TileAssemblyTest, EachTileIsMergedAtTheSizeItsFileHolds) {
  // A 3 x 2 tile whose hex k holds symbol k + 1; the list claims it is 5 x 4.
  const QString a = WriteTile("A.qm3", 3, 3, 2, [] {
    auto& symbols = AddLayer(LayerSymbols, QStringLiteral("Terrain")).Symbols;
    symbols.resize(6);
    for (int k = 0; k < 6; ++k) symbols[size_t(k)] = {k + 1};
  });
  AddTile(a, 1, 1, 5, 4);
  ASSERT_EQ(BuildMapFromTiles(0, 0, 0), 1);
  // The build corrects the list entry from the claimed 5 x 4 to the 3 x 2 found in the file.
  EXPECT_EQ(GeoTiles[0].Columns, 3);
  EXPECT_EQ(GeoTiles[0].Rows, 2);
  const int terrain = Layer(LayerSymbols, "Terrain");
  ASSERT_GE(terrain, 0);
  // Each tile hex (c, r) must land one column and one row further on: the last one, (2, 1), holds
  // 1 * 3 + 2 + 1 = 6 and is looked for at (3, 2).
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(SymbolAt(terrain, Hex(1 + c, 1 + r)), r * 3 + c + 1) << c << "," << r;
  // Both hexes lie in the claimed 5 x 4 area but outside the file's 3 x 2, so nothing may have
  // been merged there.
  EXPECT_EQ(SymbolAt(terrain, Hex(4, 1)), -1);
  EXPECT_EQ(SymbolAt(terrain, Hex(1, 3)), -1);
}

TEST_F(TileAssemblyTest, PlacementsBeyondWhatABuildServesAreRefusedAndTheOpenMapKept) {
  // The tiles' files hold one hex each, so only the placements are at stake: a refused list
  // leaves the open map as it is, an accepted one is built to the size the list gives it.
  const QString one = WriteTile("One.qm3", 1, 1, 1, [] {
    AddLayer(LayerSymbols, QStringLiteral("Terrain")).Symbols.assign(1, {1});
  });
  struct Placement {
    int column, row, columns, rows;
  };
  struct Case {
    const char* name;
    std::vector<Placement> tiles;
    bool built;
  };
  // Two things are weighed besides the plain width. The tiles' hexes count together even when
  // stacked: four times 1024 x 1024 is built, five times is not. The room between tiles is judged
  // against what they cover: 304 x 303 hexes are refused for tiles of 24 hexes in all, yet 400 x
  // 400 are built for tiles of 20000. A small map of 204 x 203 passes although its tiles cover
  // just 24.
  const std::vector<Case> cases = {
      {"five maps of the largest size over one another",
       std::vector<Placement>(5, Placement{0, 0, 1024, 1024}), false},
      {"four maps of the largest size over one another",
       std::vector<Placement>(4, Placement{0, 0, 1024, 1024}), true},
      {"two small tiles far apart", {{0, 0, 4, 3}, {300, 300, 4, 3}}, false},
      {"two small tiles within a new map's size", {{0, 0, 4, 3}, {200, 200, 4, 3}}, true},
      {"two large tiles with room between them", {{0, 0, 100, 100}, {300, 300, 100, 100}}, true},
      {"a map wider than the largest", {{0, 0, 4, 3}, {60000, 60000, 4, 3}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetMapFileGlobals();
    SetMapSize(1, 2, 2);
    AddLayer(LayerSymbols, QStringLiteral("Open")).Symbols.assign(4, {1});
    GeoTiles.clear();
    for (const Placement& p : c.tiles) AddTile(one, p.column, p.row, p.columns, p.rows);
    // Read before the build, because the build sets each entry to the 1 x 1 size its file holds
    // and the width worked out afterwards would be smaller, 201 instead of 204 for the tile at
    // column 200.
    const int columns = GetBuiltMapColumns();
    // Dialogs of its own for each case keep an expected note from being mixed up with those of
    // another case.
    TestDialogs local;
    if (!c.built) local.expectNote();
    EXPECT_EQ(BuildMapFromTiles(0, 0, 0), c.built ? 1 : -1);
    if (c.built) {
      EXPECT_EQ(MapData.Columns, columns);
    } else {
      // The open 2 x 2 map and its single layer must still be there after a refusal.
      EXPECT_EQ(MapData.HexCount, 4);
      EXPECT_EQ(LayerDrawOrder.size(), 1u);
    }
  }
}
