// The fog-of-war recompute at the start of a turn: 1,000 pieces of 4 players, all playing with
// fog, spread over a 100 x 100 map with search ranges of 3 to 8 hexes; by range alone, and with
// every player asking line of sight over hills, woods and walls, set beside the same recompute
// by range alone in the same run.
#include "BenchTiming.h"
#include "FrameCount.h"
#include "GameArrays.h"
#include "GameRecords.h"
#include "GameViewLink.h"
#include "LosBenchMap.h"
#include "LosService.h"
#include "MapGlobals.h"
#include "Visibility.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {
// The pieces and players on the map that is open.
void BuildFoggedGame(int pieces, int players, bool useLos) {
  Players.assign(size_t(players), players_struct{});
  for (players_struct& p : Players) {
    p.fogOfWar = 1;
    p.useLos = useLos ? 1 : 0;
  }
  GameVals.turn = 1;
  Units.clear();
  uint32_t seed = 12345;
  for (int i = 0; i < pieces; ++i) {
    seed = seed * 1103515245u + 12345u;
    units_struct u;
    u.owner = i % players;
    u.location = int((seed >> 8) % uint32_t(MapData.HexCount));
    u.searchRange = 3 + i % 6;
    Units.push_back(u);
  }
}

double RecomputeSeconds() {
  const double start = CpuSeconds();
  RecomputeVisibility();
  return CpuSeconds() - start;
}

// The share of (unit, player) flags set, so a change in what is seen shows beside the time.
double SeenShare() {
  long seen = 0, flags = 0;
  for (const units_struct& u : Units)
    for (int flag : u.visibleTo) {
      seen += flag;
      ++flags;
    }
  return flags ? double(seen) / double(flags) : 0.0;
}

void BM_RecomputeVisibility(benchmark::State& state) {
  MapData.Columns = 100;
  MapData.Rows = 100;
  MapData.HexCount = 100 * 100;
  BuildFoggedGame(int(state.range(0)), 4, false);
  for (auto _ : state) {
    QOR3_MEASURE_BEGIN();
    RecomputeVisibility();
    QOR3_MEASURE_END();
    benchmark::DoNotOptimize(Units.back().visibleTo.data());
  }
  state.counters["seen"] = SeenShare();
}
BENCHMARK(BM_RecomputeVisibility)->Arg(1000)->Unit(benchmark::kMillisecond);

// As the program runs it: line of sight installed behind fog of war, its game arrays built by
// the first check after the map opened (before the measured loop, as that build shows a box).
void BM_RecomputeVisibilityWithLineOfSight(benchmark::State& state) {
  BuildLosMap(100, 100);
  BuildFoggedGame(int(state.range(0)), 4, true);
  InstallLineOfSight();
  InitGameArrays(0, 0);
  MapData.GameArraysBuilt = true;
  for (auto _ : state) {
    QOR3_MEASURE_BEGIN();
    RecomputeVisibility();
    QOR3_MEASURE_END();
    benchmark::DoNotOptimize(Units.back().visibleTo.data());
  }
  state.counters["seen"] = SeenShare();
  // The same pieces by range alone, timed in turn with it many times over so that both meet
  // the same load on a shared machine: the median of each and of their ratios, run by run.
  std::vector<double> withLos, byRange, ratios;
  for (int i = 0; i < 41; ++i) {
    for (players_struct& p : Players) p.useLos = 1;
    withLos.push_back(RecomputeSeconds());
    for (players_struct& p : Players) p.useLos = 0;
    byRange.push_back(RecomputeSeconds());
    ratios.push_back(withLos.back() / byRange.back());
  }
  state.counters["los_ms"] = Median(withLos) * 1e3;
  state.counters["range_ms"] = Median(byRange) * 1e3;
  state.counters["x_range"] = Median(ratios);
  InstallUnitLosService({});
}
BENCHMARK(BM_RecomputeVisibilityWithLineOfSight)->Arg(1000)->Unit(benchmark::kMillisecond);
}  // namespace
