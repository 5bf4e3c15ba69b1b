// The fog-of-war recompute at the start of a turn: 1,000 pieces of 4 players, all playing with
// fog, spread over a 100 x 100 map with search ranges of 3 to 8 hexes.
#include "FrameCount.h"
#include "GameRecords.h"
#include "MapGlobals.h"
#include "Visibility.h"

#include <benchmark/benchmark.h>

namespace {
void BuildFoggedGame(int pieces, int players) {
  MapData.Columns = 100;
  MapData.Rows = 100;
  MapData.HexCount = 100 * 100;
  Players.assign(size_t(players), players_struct{});
  for (players_struct& p : Players) p.fogOfWar = 1;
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

void BM_RecomputeVisibility(benchmark::State& state) {
  BuildFoggedGame(int(state.range(0)), 4);
  for (auto _ : state) {
    QOR3_MEASURE_BEGIN();
    RecomputeVisibility();
    QOR3_MEASURE_END();
    benchmark::DoNotOptimize(Units.back().visibleTo.data());
  }
}
BENCHMARK(BM_RecomputeVisibility)->Arg(1000)->Unit(benchmark::kMillisecond);
}  // namespace
