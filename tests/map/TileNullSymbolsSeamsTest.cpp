// After the tiles are merged: hexes without ground terrain take a neighbour's, and lines are
// joined across the seams with their overlay symbols.
#include "HexGeometry.h"
#include "HexLinesSides.h"
#include "LineReach.h"
#include "ProgramRandom.h"
#include "TileAssembly.h"
#include "TileAssemblyTestSupport.h"
#include "TileSeams.h"

#include <set>

namespace {

// Checks the two optional steps that follow the merging of tiles: filling hexes without ground,
// and joining lines across seams. AdjustNullSymbols is first run directly on small maps made by
// hand, then through BuildMapFromTiles, whose three arguments switch on the filling, the joining
// of lines and the overlay symbols. The tests share the global map model, so each map is set up in
// full before the call and its layers are looked up again by name after a build. The constants are
// terrain symbols; the installed callback decides which of them are ground.
constexpr int Ground5 = 5, Ground6 = 6, Companion = 96, NotGround = 50;

// Runs the filling step on a map whose ground symbols are fixed by a callback rather than by a
// terrain set file.
class NullSymbols : public TileAssemblyTest {
 protected:
  void SetUp() override {
    TileAssemblyTest::SetUp();
    InstallGroundCodes();
  }
  // Replaces one callback in a copy of the current link and keeps the others. It has to run again
  // after anything that resets the model, which is why the tests call it themselves.
  static void InstallGroundCodes() {
    terrain_set_link_struct link = TerrainSetLink();
    // Symbol 50 answers 0, so a hex holding only NotGround counts as one without ground, just like
    // an empty hex.
    link.BaseTerrainCode = [](int s) { return s == Ground5 || s == Ground6 || s == Companion ? 1 : 0; };
    InstallTerrainSetLink(link);
  }
  // A 3 x 3 vertical-hex map with the three layers the adjustment needs, all as read from a file.
  void ThreeLayers(const QString& shadingName = QStringLiteral("Elevation Shading")) {
    SetMapSize(1, 3, 3);
    surface = AddSlot(LayerSymbols, "Surface");
    shading = AddSlot(LayerSymbols, shadingName);
    elevation = AddSlot(LayerElevations, "Elevation");
    // The layers need State 1 to be accepted, and one entry per hex (3 x 3 = 9) in the array of
    // their own kind, since SymbolsOf and the tests index them directly.
    for (int slot : LayerDrawOrder) {
      MapLayers[size_t(slot)].State = 1;
      MapLayers[size_t(slot)].Symbols.resize(MapLayers[size_t(slot)].Kind == LayerSymbols ? 9 : 0);
      MapLayers[size_t(slot)].Elevations.resize(MapLayers[size_t(slot)].Kind == LayerElevations ? 9 : 0);
    }
  }
  static int AddSlot(uint8_t kind, const QString& name) {
    AddLayer(kind, name);
    // Relies on AddLayer appending. A slot number stays valid when MapLayers grows, where a
    // reference might not.
    return int(MapLayers.size()) - 1;
  }
  map_ter_sym_struct& SymbolsOf(int slot, int hex) { return MapLayers[size_t(slot)].Symbols[size_t(hex)]; }
  int surface = -1, shading = -1, elevation = -1;
};

}  // namespace

TEST_F(NullSymbols, EmptyHexesTakeANeighboursGroundShadingAndElevation) {
  ThreeLayers();
  SymbolsOf(surface, 0) = {Ground5};
  SymbolsOf(shading, 0) = {40, 41};
  MapLayers[size_t(elevation)].Elevations[0] = 30;
  // A hex with a symbol that is not ground is overwritten too: hex 8 must end up as {5}.
  SymbolsOf(surface, 8) = {NotGround};
  // Set to a real slot so that the -1 expected afterwards can only come from the call.
  ActiveLayer = surface;
  AdjustNullSymbols();
  EXPECT_EQ(ActiveLayer, -1);
  // Hexes are filled in index order, so each filled hex serves the next.
  for (int h = 0; h < 9; ++h) {
    SCOPED_TRACE(h);
    EXPECT_EQ(SymbolsOf(surface, h), (map_ter_sym_struct{Ground5}));
    // Only the first shading symbol is handed on: hex 0 keeps {40, 41} and the others get {40}.
    EXPECT_EQ(SymbolsOf(shading, h), h == 0 ? (map_ter_sym_struct{40, 41}) : (map_ter_sym_struct{40}));
    EXPECT_EQ(MapLayers[size_t(elevation)].Elevations[size_t(h)], 30);
  }
}

TEST_F(NullSymbols, CompanionSymbolBesideOneOtherGroundIsNoChoice) {
  // The number is how many ground symbols each surrounding hex holds, not how many neighbours
  // there are.
  for (int neighbourCount : {2, 3}) {
    SCOPED_TRACE(neighbourCount);
    std::set<int> picked;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      // The previous pass filled hex 4, so the map is rebuilt for each seed.
      ResetMapModel();
      InstallGroundCodes();
      ThreeLayers();
      for (int h = 0; h < 9; ++h) {
        if (h == 4) continue;
        SymbolsOf(surface, h) = neighbourCount == 2 ? map_ter_sym_struct{Companion, Ground6}
                                                    : map_ter_sym_struct{Companion, Ground6, Ground5};
      }
      SeedProgramRandom(seed);
      AdjustNullSymbols();
      ASSERT_EQ(SymbolsOf(surface, 4).size(), 1u);
      picked.insert(SymbolsOf(surface, 4)[0]);
    }
    if (neighbourCount == 2) {
      EXPECT_EQ(picked, (std::set<int>{Ground6}));
    } else {
      // The pick is random, so the test asks only that the companion turns up at least once in 40
      // seeds.
      EXPECT_TRUE(picked.count(Companion)) << "with three ground symbols the companion is a choice too";
    }
  }
}

TEST_F(NullSymbols, NothingWithoutTheShadingOrElevationLayer) {
  // Each pass spoils one condition: 1 the letter case of the shading layer's name, 2 the elevation
  // layer's name, 3 its State. Any one of them must stop the filling.
  for (int missing : {1, 2, 3}) {
    SCOPED_TRACE(missing);
    ResetMapModel();
    InstallGroundCodes();
    ThreeLayers(missing == 1 ? QStringLiteral("Elevation shading") : QStringLiteral("Elevation Shading"));
    if (missing == 2) MapLayers[size_t(elevation)].Name = "Elevations";
    if (missing == 3) MapLayers[size_t(elevation)].State = 0;  // made in this run, not read
    SymbolsOf(surface, 0) = {Ground5};
    AdjustNullSymbols();
    EXPECT_TRUE(SymbolsOf(surface, 1).empty());
  }
}

TEST_F(NullSymbols, BuildAdjustsOnlyWhenAsked) {
  const QString path = WriteTile("T.qm3", 1, 3, 2, [] {
    AddLayer(LayerSymbols, "Surface").Symbols.assign(6, {});
    AddLayer(LayerSymbols, "Elevation Shading").Symbols.assign(6, {});
    AddLayer(LayerElevations, "Elevation").Elevations.assign(6, 0);
    // Only hex 0 has ground. Hex 5, the last of the 3 x 2 tile, can get it only by being filled
    // from hexes filled before it.
    MapLayers[0].Symbols[0] = {Ground6};
  });
  InstallGroundCodes();  // writing the tile reset the model
  AddTile(path, 0, 0, 3, 2);
  ASSERT_EQ(BuildMapFromTiles(2, 0, 0), 1);  // only exactly 1 acts
  EXPECT_TRUE(MapLayers[size_t(Layer(LayerSymbols, "Surface"))].Symbols[5].empty());
  ASSERT_EQ(BuildMapFromTiles(1, 0, 0), 1);
  EXPECT_EQ(MapLayers[size_t(Layer(LayerSymbols, "Surface"))].Symbols[5], (map_ter_sym_struct{Ground6}));
}

namespace {

// Two 5 x 8 square tiles side by side with a road each that miss each other at the seam.
class Seams : public TileAssemblyTest {
 protected:
  void TwoTiles() {
    const QString left = WriteTile("L.qm3", 3, 5, 8, [] {
      AddLayer(LayerSymbols, "Terrain").Symbols.assign(40, {1});
      AddLayer(LayerHexLines, "Roads").HexLines.assign(40, {});
      const int lines = int(MapLayers.size()) - 1;
      // Hexes 13 and 14 of the tile, row 2, columns 3 and 4. In the built map, 10 columns wide,
      // they become hexes 23 and 24.
      ASSERT_EQ(SetHexLineBetween(2 * 5 + 3, 2 * 5 + 4, 2, lines), 1);
    });
    const QString right = WriteTile("R.qm3", 3, 5, 8, [] {
      AddLayer(LayerSymbols, "Terrain").Symbols.assign(40, {1});
      AddLayer(LayerHexLines, "Roads").HexLines.assign(40, {});
      const int lines = int(MapLayers.size()) - 1;
      // Row 4, columns 0 and 1 of the right tile become columns 5 and 6 of the map, so the two
      // roads end in adjoining columns but two rows apart.
      ASSERT_EQ(SetHexLineBetween(4 * 5 + 0, 4 * 5 + 1, 2, lines), 1);
    });
    AddTile(left, 0, 0, 5, 8);
    AddTile(right, 5, 0, 5, 8);
    // The open map's line definitions and overlay links; the build keeps them.
    for (const char* name : {"Railway", "Blue River", "Dirt Road"}) {
      LineDefinitions.emplace_back();
      LineDefinitions.back().Name = name;
    }
    TheFakeTerrainSet().names = {"Open", "a", "b", "c", "d", "e", "f", "g", "h", "Road Overlay"};
    // Indexed by line type: the roads are type 2, and 9 is the position of "Road Overlay" in the
    // names above. Types 0 and 1 have no overlay.
    LineSymLinks = {{}, {}, {9, 9, 9, 9, 9, 9, 9, 9, 9}};
  }
  int LinedHexes() {
    int count = 0;
    for (const auto& hex : MapLayers[size_t(Layer(LayerHexLines, "Roads"))].HexLines) count += hex.empty() ? 0 : 1;
    return count;
  }
  // The layer is looked up on each call because a build may put it in another slot.
  bool Reaches(int from, int to) {
    return HexesJoinedByLines(from, 2, Layer(LayerHexLines, "Roads")).count(to) != 0;
  }
};

}  // namespace

TEST_F(Seams, RoadsAreJoinedAcrossTheSeamOnlyWhenAsked) {
  TwoTiles();
  ASSERT_EQ(BuildMapFromTiles(0, 0, 1), 1);
  // Two hexes per road, so 4 means that nothing was joined.
  EXPECT_EQ(LinedHexes(), 4);
  // These are the far ends of the two roads, so a connection proves that the whole way between
  // them is joined.
  EXPECT_FALSE(Reaches(Hex(6, 4), Hex(3, 2)));
  EXPECT_EQ(Layer(LayerSymbols, "RivEri Overlay"), -1);
  ASSERT_EQ(BuildMapFromTiles(0, 1, 0), 1);
  EXPECT_GT(LinedHexes(), 4);
  EXPECT_TRUE(Reaches(Hex(6, 4), Hex(3, 2)));
  EXPECT_EQ(Layer(LayerSymbols, "RivEri Overlay"), -1) << "no overlays unless asked";
}

TEST_F(Seams, OverlaySymbolsMarkTheJoinedHexes) {
  TwoTiles();
  ASSERT_EQ(BuildMapFromTiles(0, 1, 1), 1);
  const int overlay = Layer(LayerSymbols, "RivEri Overlay");
  ASSERT_GE(overlay, 0);
  int marked = 0;
  for (const auto& hex : MapLayers[size_t(overlay)].Symbols) marked += hex.empty() ? 0 : 1;
  EXPECT_GT(marked, 0);
  EXPECT_FALSE(MapLayers[size_t(overlay)].Symbols[size_t(Hex(5, 4))].empty()) << "the walk starts at the seam";
}
