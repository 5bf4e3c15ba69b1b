// Point-to-cell, pixel-to-hex and neighbour queries and the layer table's per-hex operations on
// a 500 x 500 map, for each grid type.
#include "HexEdits.h"
#include "HexGeometry.h"
#include "HexLinesSides.h"
#include "MapLayers.h"
#include "TerrainSetLink.h"
#include "ViewGeometry.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {
// Used both as the column count and as the row count, so hex + kSide is the hex one row down and
// kSide * kSide - 1 = 249,999 is the last index.
constexpr int kSide = 500;
// Has static storage so that the link's GridType lambda can read it without a capture, also after
// SetUpMap has returned.
int BenchGridType = 1;

// The benchmarks share one process and its map globals, so each one that works through them starts
// here. Call it before allocating layers, because it clears the layer table.
void SetUpMap(int gridType) {
  BenchGridType = gridType;
  terrain_set_link_struct link;
  link.Loaded = [] { return true; };
  link.GridType = [] { return BenchGridType; };
  link.HexFlag = [] { return true; };
  InstallTerrainSetLink(link);
  ClearMapLayers();
  MapData.Columns = kSide;
  MapData.Rows = kSide;
  MapData.HexCount = kSide * kSide;
  MapData.Loaded = true;
  ActiveLayer = -1;
}

// Points spread over the map and a margin around it, so some fall off the map.
const std::vector<std::pair<float, float>>& Points() {
  // Built on the first call and then shared. The fixed seed gives both point benchmarks the same
  // points, whatever the grid type, so their times can be compared.
  static const std::vector<std::pair<float, float>> points = [] {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-200.0f, kSide * 100.0f + 200.0f);
    // 1 << 16 is a power of two, which lets the loops wrap their counter with a mask instead of a
    // division: 65,535 gives the last entry and 65,536 gives entry 0 again. A size that is not a
    // power of two would leave some entries unvisited.
    std::vector<std::pair<float, float>> p(1 << 16);
    for (auto& point : p) point = {coordinate(random), coordinate(random)};
    return p;
  }();
  return points;
}

// Seeded anew on each call, so every benchmark that uses it meets the same hexes in the same
// order.
std::vector<int> Hexes() {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> hex(0, kSide * kSide - 1);
  std::vector<int> h(1 << 16);
  for (int& v : h) v = hex(random);
  return h;
}

void BM_PointToHex(benchmark::State& state) {
  SetUpMap(static_cast<int>(state.range(0)));
  const auto& points = Points();
  size_t i = 0;
  for (auto _ : state) {
    const auto& p = points[i++ & (points.size() - 1)];
    benchmark::DoNotOptimize(PointToHex(p.first, p.second));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PointToHex)->Arg(1)->Arg(2)->Arg(3);

// Needs no SetUpMap, since the grid type and the map size are passed as arguments.
void BM_PointToHexOnGivenGrid(benchmark::State& state) {
  const int gridType = static_cast<int>(state.range(0));
  const auto& points = Points();
  size_t i = 0;
  for (auto _ : state) {
    const auto& p = points[i++ & (points.size() - 1)];
    benchmark::DoNotOptimize(PointToHexOn(gridType, kSide, kSide, p.first, p.second));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PointToHexOnGivenGrid)->Arg(1)->Arg(2)->Arg(3);

// The view's hit test (pointer read-out and clicks) at pixels spread over a 1600 x 1000 window
// at a 70-pixel cell; a share of them fall in the bands where neighbouring cells overlap and the
// slanted edges decide.
void BM_HexAtViewPixel(benchmark::State& state) {
  ViewGeometry view;
  view.columns = kSide;
  view.rows = kSide;
  view.gridType = static_cast<int>(state.range(0));
  view.cellSize = 70;
  // Pitch below the cell size is what makes cells overlap: at 70 pixels, type 1 columns share 70 -
  // 56 = 14 pixels and type 2 rows share 70 - 55 = 15, while type 3 cells only touch.
  view.pitchX = view.gridType == 1 ? 56 : 70;
  view.pitchY = view.gridType == 1 ? 69 : view.gridType == 2 ? 55 : 70;
  view.viewWidth = 1600;
  view.viewHeight = 1000;
  // Index 1002 is the third hex of the third row, so the view starts inside the map instead of at
  // its corner.
  view.topLeft = 2 * kSide + 2;
  std::mt19937 random(5);
  std::uniform_int_distribution<int> x(0, view.viewWidth), y(0, view.viewHeight);
  std::vector<std::pair<int, int>> pixels(1 << 16);
  for (auto& p : pixels) p = {x(random), y(random)};
  size_t i = 0;
  for (auto _ : state) {
    const auto& p = pixels[i++ & (pixels.size() - 1)];
    benchmark::DoNotOptimize(HexAtViewPixel(view, p.first, p.second));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HexAtViewPixel)->Arg(1)->Arg(2)->Arg(3);

void BM_NeighboursInto(benchmark::State& state) {
  SetUpMap(static_cast<int>(state.range(0)));
  const std::vector<int> hexes = Hexes();
  size_t i = 0;
  int out[8];
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        HexNeighboursInto(BenchGridType, kSide, kSide * kSide, hexes[i++ & (hexes.size() - 1)], out));
    // The count alone would not keep the array's contents alive, so the array is handed over too.
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NeighboursInto)->Arg(1)->Arg(2)->Arg(3);

void BM_GetHexNeighbours(benchmark::State& state) {
  SetUpMap(static_cast<int>(state.range(0)));
  const std::vector<int> hexes = Hexes();
  // Kept outside the loop so that constructing and destroying the list is not timed.
  DynamicArray<int> list;
  size_t i = 0;
  for (auto _ : state) {
    GetHexNeighbours(hexes[i++ & (hexes.size() - 1)], list);
    benchmark::DoNotOptimize(list.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetHexNeighbours)->Arg(1)->Arg(2)->Arg(3);

void BM_NeighbourInDirection(benchmark::State& state) {
  SetUpMap(static_cast<int>(state.range(0)));
  const std::vector<int> hexes = Hexes();
  size_t i = 0;
  for (auto _ : state) {
    const int hex = hexes[i & (hexes.size() - 1)];
    // Directions run from 1 to 9 and start over. As 9 does not divide 65,536, a hex meets another
    // direction on the next pass: the first hex gets 1, then 1 + 65,536 % 9 = 8.
    benchmark::DoNotOptimize(GetNeighbourInDirection(hex, 1 + int(i % 9)));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NeighbourInDirection)->Arg(1)->Arg(2)->Arg(3);

void BM_FindNeighbourPosition(benchmark::State& state) {
  SetUpMap(1);
  const std::vector<int> hexes = Hexes();
  size_t i = 0;
  int position;
  for (auto _ : state) {
    const int hex = hexes[i++ & (hexes.size() - 1)];
    benchmark::DoNotOptimize(FindNeighbourPosition(hex, hex + kSide, position));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindNeighbourPosition);

// Append a symbol, test it, remove it: the symbol tools' per-hex work.
void BM_SymbolAppendTestRemove(benchmark::State& state) {
  SetUpMap(1);
  const int layer = AllocSymbolLayer();
  LayerDrawOrder.push_back(layer);
  // Gives every hex one symbol from 0 to 39, so the timed calls work on lists that already hold
  // something. Symbol 77 lies outside that range, so each round takes away just what it added.
  for (int hex = 0; hex < MapData.HexCount; ++hex) AppendSymbolToHex(hex % 40, hex, layer);
  const std::vector<int> hexes = Hexes();
  size_t i = 0;
  for (auto _ : state) {
    const int hex = hexes[i++ & (hexes.size() - 1)];
    AppendSymbolToHex(77, hex, layer);
    benchmark::DoNotOptimize(HexHasSymbol(77, hex, layer));
    RemoveSymbolFromHex(77, hex, layer);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SymbolAppendTestRemove);

// Toggle a side on and off again.
void BM_ToggleHexSide(benchmark::State& state) {
  SetUpMap(1);
  const int layer = AllocHexSideLayer();
  LayerDrawOrder.push_back(layer);
  const std::vector<int> hexes = Hexes();
  size_t i = 0;
  for (auto _ : state) {
    const int hex = hexes[i++ & (hexes.size() - 1)];
    ToggleHexSide(layer, hex, 4, 1);
    ToggleHexSide(layer, hex, 4, 1);
  }
  // Each iteration makes two toggles, so the reported rate is per toggle.
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ToggleHexSide);

// A line between a hex and its south neighbour in a map with two line layers, then erased.
void BM_SetHexLineAndErase(benchmark::State& state) {
  SetUpMap(1);
  const int first = AllocHexLineLayer();
  const int second = AllocHexLineLayer();
  LayerDrawOrder = {first, second};
  const std::vector<int> hexes = Hexes();
  size_t i = 0;
  for (auto _ : state) {
    // The remainder keeps the hex out of the last row, so its south neighbour exists: 249,700
    // becomes 200, and the largest result, 249,499, has 249,999 below it.
    const int hex = hexes[i++ & (hexes.size() - 1)] % (MapData.HexCount - kSide);
    SetHexLineBetween(hex, hex + kSide, 1, second);
    EraseHexLines(hex, -1);
    // Both ends are erased so that lines do not pile up from one iteration to the next.
    EraseHexLines(hex + kSide, -1);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetHexLineAndErase);

// "Clear hex in all layers" over a map with one layer of each per-hex kind.
void BM_EraseHexAllLayers(benchmark::State& state) {
  SetUpMap(1);
  // A braced list is evaluated from left to right, so entry 0 is the first symbol layer and entry
  // 2 the hex-side layer. The loop relies on these positions.
  LayerDrawOrder = {AllocSymbolLayer(), AllocHexLineLayer(), AllocHexSideLayer(), AllocTextLayer(),
                    AllocSymbolLayer()};
  const std::vector<int> hexes = Hexes();
  size_t i = 0;
  for (auto _ : state) {
    const int hex = hexes[i++ & (hexes.size() - 1)];
    // The symbol and the side give the erase something to remove in two of the five layers, and
    // adding them is part of the measured time.
    AppendSymbolToHex(3, hex, LayerDrawOrder[0]);
    ToggleHexSide(LayerDrawOrder[2], hex, 2, 0);
    EraseHex(hex, -1);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EraseHexAllLayers);

// Allocating and releasing a whole 500 x 500 symbol layer.
void BM_AllocAndFreeSymbolLayer(benchmark::State& state) {
  SetUpMap(1);
  for (auto _ : state) {
    const int layer = AllocSymbolLayer();
    LayerDrawOrder.push_back(layer);
    // Releasing the layer within the iteration keeps the layers from adding up over the run.
    FreeLayerAndRebuildDrawOrder(layer);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AllocAndFreeSymbolLayer);
}  // namespace
