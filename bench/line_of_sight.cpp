// Line of sight on large maps: one check corner to corner across 1000 x 1000 vertical hexes
// with hills, woods and walls (about 9,900 sample points), and building the game arrays of a
// 500 x 500 map from its layers.
#include "FrameCount.h"
#include "GameArrays.h"
#include "GameRecords.h"
#include "InMemoryMap.h"
#include "LosEngine.h"
#include "MapGlobals.h"
#include "TerrainSetLink.h"

#include <benchmark/benchmark.h>
#include <QStringList>
#include <cmath>

namespace {
const QStringList Names = {"Woods", "Brush", "Clear", "Town", "Marsh"};

// A vertical-hex map of the size with rolling hills up to 120 m, one to four terrain symbols a
// hex, hex lines on one hex in seven and walls on one in five, and a chart for all of it.
void BuildLosMap(int columns, int rows) {
  StartEmptyMap(columns, rows);
  terrain_set_link_struct link;
  link.Loaded = [] { return true; };
  link.GridType = [] { return 1; };
  link.SymbolCount = [] { return int(Names.size()); };
  link.SymbolName = [](int i) { return Names.value(i); };
  InstallTerrainSetLink(link);
  for (int i = 0; i < 3; ++i) {
    linedefs_struct d;
    d.Name = "Line " + QByteArray::number(i);
    LineDefinitions.push_back(d);
  }
  const size_t hexes = size_t(MapData.HexCount);
  layer_struct symbols, elevations, lines, sides;
  symbols.Kind = LayerSymbols;
  symbols.Symbols.resize(hexes);
  elevations.Kind = LayerElevations;
  elevations.Elevations.assign(hexes, 0);
  lines.Kind = LayerHexLines;
  lines.HexLines.resize(hexes);
  sides.Kind = LayerHexSides;
  sides.HexSides.resize(hexes);
  uint32_t seed = 2024;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 16) % n);
  };
  for (int h = 0; h < MapData.HexCount; ++h) {
    const int c = h % columns, r = h / columns;
    const int count = 1 + next(4);
    for (int k = 0; k < count; ++k) symbols.Symbols[size_t(h)].push_back(next(uint32_t(Names.size())));
    elevations.Elevations[size_t(h)] = int(60 + 60 * std::sin(c * 0.05) * std::cos(r * 0.04));
    if (next(7) == 0) lines.HexLines[size_t(h)].push_back({uint8_t(next(3)), uint8_t(1 << next(6)), 0});
    if (next(5) == 0) sides.HexSides[size_t(h)].push_back({uint8_t(next(3)), uint8_t(1 + next(7))});
  }
  for (layer_struct* layer : {&symbols, &elevations, &lines, &sides}) {
    layer->On = 1;
    MapLayers.push_back(*layer);
    LayerDrawOrder.push_back(int(MapLayers.size()) - 1);
  }
  TerrainEffects.assign(Names.size(), los_ter_struct{});
  TerrainEffects[0] = {5, 0, 15, 30, 60, 0, 100, 0};
  TerrainEffects[1] = {1, 0, 2, 30, 60, 0, 0, 0};
  TerrainEffects[3] = {3, 0, 10, 30, 60, 0, 0, 0};
  LineEffects.assign(3, los_ter_struct{});
  LineEffects[1] = {10, 0, 2, 30, 60, 0, 0, 0};
  LineEffects[2] = {40, 0, 4, 30, 60, 0, 0, 0};
  LosSettings = los_settings_struct{};
}

void BM_CornerToCornerCheck(benchmark::State& state) {
  BuildLosMap(1000, 1000);
  InitGameArrays(0, 0);
  MapData.GameArraysBuilt = true;
  RunLos(0, 10, MapData.HexCount - 1, 10, false);  // the path array grows once, as in use
  for (auto _ : state) {
    QOR3_MEASURE_BEGIN();
    benchmark::DoNotOptimize(RunLos(0, 10, MapData.HexCount - 1, 10, false));
    QOR3_MEASURE_END();
  }
  state.counters["points"] = LosResult.pointCount;
  state.counters["blocked"] = LosResult.blockedPercent;
}
BENCHMARK(BM_CornerToCornerCheck)->Unit(benchmark::kMillisecond);

void BM_BuildGameArrays(benchmark::State& state) {
  const int side = int(state.range(0));
  BuildLosMap(side, side);
  for (auto _ : state) {
    QOR3_MEASURE_BEGIN();
    benchmark::DoNotOptimize(InitGameArrays(0, 0));
    QOR3_MEASURE_END();
  }
  state.counters["hexes"] = MapData.HexCount;
}
BENCHMARK(BM_BuildGameArrays)->Arg(500)->Unit(benchmark::kMillisecond);
}  // namespace
