// Rebuilding a map from 12 tiles of 41 x 31 hexes (four across, three down; some flipped or
// mirrored) with six layers each: what the geomorphic builder does after every drag.
#include "BenchMap.h"
#include "FrameCount.h"
#include "HexLinesSides.h"
#include "LineDefinitions.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "TerrainSetLink.h"
#include "TileAssembly.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// One tile has 41 * 31 = 1,271 hexes. Four across and three down span 164 columns and 93 rows, or
// 15,252 hexes.
constexpr int kColumns = 41, kRows = 31, kLevels = 4, kTiles = 12;

// WriteTile finishes with each returned reference before it adds another layer, and keeps an index
// for roads and rivers, which it fills later. That holds even if adding a layer moves the earlier
// ones in memory.
layer_struct& AddLayer(uint8_t kind, const char* name) { return AddNamedBenchLayer(kind, name, kLevels); }

void InstallTerrainSet() {
  terrain_set_link_struct link = BenchTerrainLink(kLevels);
  link.SymbolCount = [] { return 64; };
  link.SymbolName = [](int s) { return QStringLiteral("Symbol %1").arg(s); };
  // The ground layer uses symbols 0 to 7, which get code 1 here; the shading symbols 40 to 44 get
  // 0.
  link.BaseTerrainCode = [](int s) { return s < 8 ? 1 : 0; };
  InstallTerrainSetLink(link);
}

// One tile: ground and shading symbols, a road across at a row that differs from tile to
// tile (so the seams have roads to join), a river of hex sides down a column, elevations and
// a few labels.
void WriteTile(const QString& path, int t) {
  // All tiles are built in the same global map, so the layers of the previous tile must go first.
  ClearMapLayers();
  MapData.Columns = kColumns;
  MapData.Rows = kRows;
  MapData.HexCount = kColumns * kRows;
  MapKind = 3;
  MapSymbolSetFile = QStringLiteral("Geo.tst");
  const size_t hexes = size_t(MapData.HexCount);
  layer_struct& ground = AddLayer(LayerSymbols, "Surface Terrain");
  ground.Symbols.resize(hexes);
  // The pattern shifts by one symbol per tile: hex 0 holds symbol 0 in tile 0 and symbol 3 in tile
  // 3.
  for (size_t i = 0; i < hexes; ++i) ground.Symbols[i] = {int32_t((i + size_t(t)) % 8)};
  layer_struct& shading = AddLayer(LayerSymbols, "Elevation Shading");
  shading.Symbols.resize(hexes);
  // Only even hexes are shaded: hex 6 gets 40 + 6 % 5 = 41, while hex 7 keeps its default value.
  for (size_t i = 0; i < hexes; i += 2) shading.Symbols[i] = {int32_t(40 + i % 5)};
  AddLayer(LayerHexLines, "Roads").HexLines.resize(hexes);
  // The layer just added is the last one, so its index must be taken before the next is added.
  const int roads = int(MapLayers.size()) - 1;
  AddLayer(LayerHexSides, "Rivers").HexSides.resize(hexes);
  const int rivers = int(MapLayers.size()) - 1;
  layer_struct& elevation = AddLayer(LayerElevations, "Elevation");
  elevation.Elevations.resize(hexes);
  for (size_t i = 0; i < hexes; ++i) elevation.Elevations[i] = int32_t(i % 7) * 10;
  layer_struct& labels = AddLayer(LayerText, "Labels");
  labels.Texts.resize(hexes);
  LabelEveryNthHex(labels, 97, "Hill ", 9, kLevels);
  DynamicArray<int> road, visited;
  // Rows cycle through 10, 12, 14 and 16, so tiles side by side have their roads on different
  // rows. Tile 1 has row 12, which is hexes 492 to 532.
  const int roadRow = 10 + (t % 4) * 2;
  for (int c = 0; c < kColumns; ++c) road.push_back(roadRow * kColumns + c);
  SetHexLineAlong(road, 2, roads, visited);
  const int riverColumn = 10 + (t % 3) * 2;
  for (int r = 0; r < kRows; ++r)
    AddHexSideUnlessPresent(r * kColumns + riverColumn, 1, r % 2 ? SideVertSW : SideVertNW, rivers, 0);
  // Writes what the globals hold now, so every layer has to be filled by this point.
  WriteMapFileCopyQuietly(path);
}

// Order matters here: the terrain link and line definitions are in place before the first tile is
// written, and the tile files exist before GeoTiles names them.
struct Fixture {
  QTemporaryDir dir;
  Fixture() {
    InstallTerrainSet();
    LineDefinitions.resize(3);
    LineDefinitions[0].Name = "Railway";
    LineDefinitions[1].Name = "Blue River";
    LineDefinitions[2].Name = "Dirt Road";
    // One entry more than there are levels, so a level number from 1 to 4 can serve directly as
    // the index.
    for (linedefs_struct& def : LineDefinitions) def.Widths.assign(kLevels + 1, 2);
    // Roads and rivers also show as overlay symbols.
    LineSymLinks = {{}, DynamicArray<int32_t>(9, 50), DynamicArray<int32_t>(9, 51)};
    DynamicArray<geo_maps_struct> tiles;
    for (int t = 0; t < kTiles; ++t) {
      const QString path = dir.path() + QStringLiteral("/tile%1.qm3").arg(t);
      WriteTile(path, t);
      geo_maps_struct tile;
      tile.MapPath = path;
      // Tiles run row by row, four to a row: tile 6 starts at column 2 * 41 = 82 and row 1 * 31 =
      // 31.
      tile.FirstColumn = (t % 4) * kColumns;
      tile.FirstRow = (t / 4) * kRows;
      tile.Columns = kColumns;
      tile.Rows = kRows;
      tile.GridType = 1;
      tile.Flip = t == 5 ? 1 : 0;
      tile.Mirror = t == 6 || t == 9 ? 1 : 0;
      tiles.push_back(tile);
    }
    ClearMapLayers();
    GeoTiles = tiles;
  }
};

// GeoTiles holds paths into the fixture's temporary folder, so the fixture must outlive every
// build; a static does.
Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

// args: adjust null symbols, connect lines, add overlays.
void BM_BuildMapFromTiles(benchmark::State& state) {
  TheFixture();
  const auto adjust = uint8_t(state.range(0)), connect = uint8_t(state.range(1)), overlays = uint8_t(state.range(2));
  for (auto _ : state) {
    QOR3_MEASURE_BEGIN();
    const int result = BuildMapFromTiles(adjust, connect, overlays);
    QOR3_MEASURE_END();
    if (result != 1) state.SkipWithError("build failed");
  }
  // These counters describe the map left by the last build, not a sum over iterations. A hex with
  // lines in two layers counts twice in lineHexes.
  state.counters["hexes"] = MapData.HexCount;
  state.counters["layers"] = double(LayerDrawOrder.size());
  int lineHexes = 0;
  for (const layer_struct& layer : MapLayers)
    for (const map_hexline_type_struct& hex : layer.HexLines) lineHexes += hex.empty() ? 0 : 1;
  state.counters["lineHexes"] = lineHexes;
}
BENCHMARK(BM_BuildMapFromTiles)->Args({0, 0, 0})->Args({0, 1, 0})->Args({1, 1, 1})->Args({1, 0, 0})->Args({0, 1, 1})->Unit(benchmark::kMillisecond);

}  // namespace
