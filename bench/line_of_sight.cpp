// Line of sight on large maps: one check corner to corner across 1000 x 1000 vertical hexes
// with hills, woods and walls (about 9,900 sample points), and building the game arrays of a
// 500 x 500 map from its layers.
#include "FrameCount.h"
#include "GameArrays.h"
#include "GameRecords.h"
#include "LosBenchMap.h"
#include "LosEngine.h"
#include "MapGlobals.h"

#include <benchmark/benchmark.h>

namespace {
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
