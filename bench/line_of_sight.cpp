// Line of sight on large maps: one check corner to corner across 1000 x 1000 vertical hexes
// with hills, woods and walls (about 5,200 sample points), set beside a plain walk over as many
// points of the same straight line, and building the game arrays of a 500 x 500 map from its
// layers.
#include "BenchTiming.h"
#include "FrameCount.h"
#include "GameArrays.h"
#include "GameRecords.h"
#include "LosBenchMap.h"
#include "LosEngine.h"
#include "LosPath.h"
#include "MapGlobals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {
// The least a check must do at each point, with nothing else: the point one step on, the hex
// under it, that hex's ground, the sight line's height there, the points of the hex's terrain
// the line passes low enough, and those of the sides of the hexes it steps between.
// (On a cache line of its own, so that its time does not follow the size of the code before it.)
[[gnu::aligned(64)]] float PlainWalk(const los_map_struct& map, int spotterHex, int spotterHeight, int targetHex,
                                     int targetHeight, int points) {
  int sx, sy, tx, ty;
  map.hexCentre(HexRefFromIndex(spotterHex), sx, sy);
  map.hexCentre(HexRefFromIndex(targetHex), tx, ty);
  const float steps = float(points - 1);
  const float dx = float(tx - sx) / steps, dy = float(ty - sy) / steps;
  const float eye = float(map.hexElevation(spotterHex) + spotterHeight);
  const float rise = (float(map.hexElevation(targetHex) + targetHeight) - eye) / steps;
  const float length = std::sqrt(dx * dx + dy * dy);
  float x = float(sx), y = float(sy), sight = eye, total = 0;
  int previous = spotterHex;
  for (int i = 0; i < points; ++i, x += dx, y += dy, sight += rise) {
    const hex_ref_struct ref = PointToHexRefOn(map, x, y);
    if (!ref.onMap) continue;
    const int hex = ref.hexIndex;
    const int clearance = int(sight) - map.hexElevation(hex);
    const game_hex_struct& h = GameArrays.HexTypes[size_t(hex)];
    auto terrain = [&](int symbol) {
      if (symbol < 0 || symbol >= int(TerrainEffects.size())) return;
      const los_ter_struct& e = TerrainEffects[size_t(symbol)];
      if (e.heightAGL >= clearance) total += float(e.blockingPoints) * length / 100;
    };
    terrain(h.firstSymbol);
    terrain(h.secondSymbol);
    for (const hex_item_info_struct& item : GameArrays.addedSymbolsOf(hex)) terrain(item.item);
    if (hex != previous) {
      for (int owner : {previous, hex})
        for (const hex_item_info_struct& item : GameArrays.sideItemsOf(owner)) {
          const los_ter_struct& e = LineEffects[size_t(item.type)];
          if (e.heightAGL > clearance) total += float(e.blockingPoints);
        }
      previous = hex;
    }
  }
  return total;
}

// The two timed one after the other, many times over, so that both meet the same load on a
// shared machine: the median of each and the median of their ratios, run by run.
template <class Work, class Plain>
void ReportBesidePlain(benchmark::State& state, int runs, Work work, Plain plain) {
  std::vector<double> works, plains, ratios;
  for (int i = 0; i < runs; ++i) {
    double start = CpuSeconds();
    work();
    const double w = CpuSeconds() - start;
    start = CpuSeconds();
    plain();
    const double p = CpuSeconds() - start;
    works.push_back(w);
    plains.push_back(p);
    ratios.push_back(w / p);
  }
  state.counters["check_ms"] = Median(works) * 1e3;
  state.counters["plain_ms"] = Median(plains) * 1e3;
  state.counters["x_plain"] = Median(ratios);
}

void BM_CornerToCornerCheck(benchmark::State& state) {
  BuildLosMap(1000, 1000);
  InitGameArrays(0, 0);
  MapData.GameArraysBuilt = true;
  const int last = MapData.HexCount - 1;
  RunLos(0, 10, last, 10, false);  // the path array grows once, as in use
  for (auto _ : state) {
    QOR3_MEASURE_BEGIN();
    benchmark::DoNotOptimize(RunLos(0, 10, last, 10, false));
    QOR3_MEASURE_END();
  }
  const int points = LosResult.pointCount;
  state.counters["points"] = points;
  state.counters["blocked"] = LosResult.blockedPercent;
  // The plain walk over as many points, timed in the same run.
  const los_map_struct map = CurrentLosMap();
  ReportBesidePlain(
      state, 201, [&] { benchmark::DoNotOptimize(RunLos(0, 10, last, 10, false)); },
      [&] { benchmark::DoNotOptimize(PlainWalk(map, 0, 10, last, 10, points)); });
}
BENCHMARK(BM_CornerToCornerCheck)->Unit(benchmark::kMillisecond);

// The plain walk alone, for its instructions under callgrind.
void BM_PlainWalkCornerToCorner(benchmark::State& state) {
  BuildLosMap(1000, 1000);
  InitGameArrays(0, 0);
  MapData.GameArraysBuilt = true;
  const int last = MapData.HexCount - 1;
  RunLos(0, 10, last, 10, false);
  const int points = LosResult.pointCount;
  const los_map_struct map = CurrentLosMap();
  for (auto _ : state) {
    QOR3_MEASURE_BEGIN();
    benchmark::DoNotOptimize(PlainWalk(map, 0, 10, last, 10, points));
    QOR3_MEASURE_END();
  }
  state.counters["points"] = points;
}
BENCHMARK(BM_PlainWalkCornerToCorner)->Unit(benchmark::kMillisecond);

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
