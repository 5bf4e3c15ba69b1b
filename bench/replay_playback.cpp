// One replay run at the model's level: a 300 x 300 map with 3,000 pieces and four players, a
// log of 10,000 entries (moves and placements of two pieces, dice rolls, combats, unit edits,
// moves into a pool, alliance changes), the whole text account written. Measured: the "Replay"
// snapshot, loading the turn start, every entry's account and change, and the closing restore
// (the window's pictures and redraws are not installed). The goal is under 2 s, and a run of
// 10,000 entries within 12 times one of the first 1,000.
//
// Replayed moves spot as moves in play do. The same log is replayed over three games: in a turn
// of play with no player using fog of war (BM_ReplayRun), in one with fog of war for every player
// and each piece searching its owner's 5 hexes (BM_ReplayRunWithFog), and in the set-up turn,
// where moves spot nothing (BM_ReplayRunSetUpTurn): the floor the spotting is set against. The
// goals are at most twice the floor without fog and three times with it, by instructions:
//   scripts/bench-instructions.sh build/bench/bench_replay_playback 'BM_ReplayRun/10000/'
//     'BM_ReplayRunWithFog/10000/' 'BM_ReplayRunSetUpTurn/10000/'  (one line)
// and BM_ReplaySpottingBesideSetUpTurn gives the same ratios by processor time.
#include "BenchTiming.h"
#include "FrameCount.h"
#include "Folders.h"
#include "GameRecords.h"
#include "GameReset.h"
#include "GameUndo.h"
#include "GameViewLink.h"
#include "LocationLists.h"
#include "MapGlobals.h"
#include "ReplayPlayback.h"
#include "ReplayRecording.h"
#include "ScriptedDialogs.h"
#include "Visibility.h"

#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace {
constexpr int kSide = 300;
constexpr int kUnits = 3000;
constexpr int kEntries = 10000;

// The game the log is replayed over: a turn of play without fog, one with fog of war for every
// player, or the set-up turn.
enum class Play { Open, Fogged, SetUp };

struct LargeReplay {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  explicit LargeReplay(Play play) {
    ProgramFolder = dir.path() + QLatin1Char('/');
    SessionStamp = "1";
    ClearGameRecords(false, false);
    MapData.Columns = MapData.Rows = kSide;
    MapData.HexCount = kSide * kSide;
    MapData.Loaded = true;
    GameVals.gameLoaded = true;
    GameVals.turn = play == Play::SetUp ? 0 : 3;
    for (int p = 0; p < 4; ++p) {
      players_struct player;
      player.name = QStringLiteral("Player%1").arg(p);
      player.fogOfWar = play == Play::Fogged ? 1 : 0;
      Players.push_back(player);
      GameVals.alliances.push_back({});
    }
    GameVals.forcePools.resize(1);
    GameVals.forcePools[0].name = QStringLiteral("Reinforcements");
    GameVals.forcePools[0].poolKind = UnitPoolKind;
    for (int i = 0; i < kUnits; ++i) {
      units_struct u;
      u.id = QStringLiteral("U%1").arg(i);
      u.typeName = QStringLiteral("Armoured Infantry");
      u.owner = i % 4;
      u.symbol = i % 40;
      u.visibleTo = {1, 1, 1, 1};
      for (int v = 0; v < 4; ++v) u.actionValues.push_back({v, i + v, QString()});
      u.location = (i * 31) % MapData.HexCount;
      Units.push_back(std::move(u));
      // Seen by its owner alone, searching the owner's range, as a piece made in a fogged game.
      if (play == Play::Fogged) InitUnitVisibility(i);
    }
    RebuildOnMapList();
    WriteReplayStartFile();
    for (int i = 0; i < kEntries; ++i) {
      replay_struct e;
      e.Player = i % 4;
      const int unit = (i * 7) % kUnits;
      switch (i % 10) {
        case 0: case 1: case 2: case 3:
          e.EntryType = i % 2 ? ReplayMoveUnits : ReplayPlaceUnits;
          e.Location = (i * 97) % MapData.HexCount;
          e.Items = {unit, (unit + 1) % kUnits};
          break;
        case 4: case 5:
          e.EntryType = ReplayDiceRoll;
          e.Params[0] = 3;
          e.Params[1] = 6;
          e.Items = {1, 4, 6};
          break;
        case 6:
          e.EntryType = ReplayCombatStart;
          e.ItemLists = {{unit}, {(unit + 5) % kUnits, (unit + 6) % kUnits}};
          break;
        case 7:
          e.EntryType = ReplayEditUnit;
          e.Unit = unit;
          e.UnitCopy = Units[size_t(unit)];
          e.UnitCopy.facing = 60;
          break;
        case 8:
          e.EntryType = ReplayPoolChanges;
          e.Params[0] = 0;
          e.Params[1] = -1;
          e.Flags = DynamicArray<int>(10, 0);
          e.Flags[PoolFlagUnitsIn] = 1;
          e.Items = {unit};
          break;
        default:
          e.EntryType = ReplayAlliances;
          e.Params[0] = i % 4;
          e.Items = {(i + 1) % 4};
          break;
      }
      ReplayLog.push_back(std::move(e));
    }
    InstallGameViewLink({});
  }
};

// The game of that kind, made anew when the last run was over another.
LargeReplay& Game(Play play) {
  static std::unique_ptr<LargeReplay> game;
  static Play made = Play::Open;
  if (!game || made != play) {
    game.reset();
    game = std::make_unique<LargeReplay>(play);
    made = play;
  }
  return *game;
}

// The seconds of the last run on this thread's processor clock.
double lastCpuSeconds = 0;

// One run over the first `entries` entries of the log (the rest is put back afterwards);
// answers its seconds on the wall clock and counts the account it wrote.
double TimedRun(size_t entries, int64_t& lines, int64_t& characters, bool& ok, Play play = Play::Open) {
  Game(play);
  DynamicArray<replay_struct> whole = ReplayLog;
  ReplayLog.resize(std::min(entries, whole.size()));
  lines = characters = 0;
  replay_output_struct out;
  out.line = [&](const QString& text) {
    ++lines;
    characters += text.size();
  };
  out.redraw = [] {};
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = CpuSeconds();
  QOR3_MEASURE_BEGIN();
  ok = RunReplay(out);
  QOR3_MEASURE_END();
  lastCpuSeconds = CpuSeconds() - cpuStart;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ReplayLog = std::move(whole);
  return seconds;
}

// The figures of a run over the first state.range(0) entries, in the given game.
void ReplayRunIn(benchmark::State& state, Play play) {
  const size_t entries = size_t(state.range(0));
  int64_t lines = 0;
  int64_t characters = 0;
  for (auto _ : state) {
    bool ok = false;
    state.SetIterationTime(TimedRun(entries, lines, characters, ok, play));
    if (!ok) state.SkipWithError("the run did not start");
  }
  state.counters["entries"] = double(entries);
  state.counters["lines"] = double(lines);
  state.counters["characters"] = double(characters);
}

void BM_ReplayRun(benchmark::State& state) { ReplayRunIn(state, Play::Open); }
BENCHMARK(BM_ReplayRun)->Arg(kEntries / 10)->Arg(kEntries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReplayRunWithFog(benchmark::State& state) { ReplayRunIn(state, Play::Fogged); }
BENCHMARK(BM_ReplayRunWithFog)->Arg(kEntries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReplayRunSetUpTurn(benchmark::State& state) { ReplayRunIn(state, Play::SetUp); }
BENCHMARK(BM_ReplayRunSetUpTurn)->Arg(kEntries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The spotting's cost: the whole log replayed without fog and with fog for every player, each
// beside the set-up turn's run in turn many times over, so that all meet the same load on the
// machine; the medians of their processor times and of the ratios run by run (the goals: at
// most 2 without fog, 3 with it).
void BM_ReplaySpottingBesideSetUpTurn(benchmark::State& state) {
  constexpr int kRuns = 7;
  std::vector<double> floor, open, fogged, openRatios, foggedRatios;
  const auto cpuRun = [](Play play, bool& ok) {
    int64_t lines = 0;
    int64_t characters = 0;
    bool started = false;
    TimedRun(kEntries, lines, characters, started, play);
    ok = ok && started;
    return lastCpuSeconds;
  };
  for (auto _ : state) {
    bool ok = true;
    for (int i = 0; i < kRuns && ok; ++i) {
      floor.push_back(cpuRun(Play::SetUp, ok));
      open.push_back(cpuRun(Play::Open, ok));
      fogged.push_back(cpuRun(Play::Fogged, ok));
      openRatios.push_back(open.back() / floor.back());
      foggedRatios.push_back(fogged.back() / floor.back());
    }
    if (!ok) {
      state.SkipWithError("a run did not start");
      return;
    }
    state.SetIterationTime(Median(open));
  }
  state.counters["setup_ms"] = Median(floor) * 1e3;
  state.counters["open_ms"] = Median(open) * 1e3;
  state.counters["fog_ms"] = Median(fogged) * 1e3;
  state.counters["x_setup_open"] = Median(openRatios);
  state.counters["x_setup_fog"] = Median(foggedRatios);
}
BENCHMARK(BM_ReplaySpottingBesideSetUpTurn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The growth goal: a run of 10,000 entries beside one of 1,000, taken in turns in the same
// benchmark so that both see the same load on the machine; the ratio of their medians (the
// goal is under 12). Under callgrind, BM_ReplayRun/1000 and /10000 give the instruction ratio.
void BM_ReplayGrowthTenfold(benchmark::State& state) {
  constexpr int kRuns = 9;
  std::vector<double> small, large;
  for (auto _ : state) {
    int64_t lines = 0;
    int64_t characters = 0;
    bool ok = true;
    small.clear();
    large.clear();
    for (int i = 0; i < kRuns && ok; ++i) {
      bool one = false;
      bool ten = false;
      small.push_back(TimedRun(kEntries / 10, lines, characters, one));
      large.push_back(TimedRun(kEntries, lines, characters, ten));
      ok = one && ten;
    }
    if (!ok) {
      state.SkipWithError("a run did not start");
      return;
    }
    state.SetIterationTime(Median(large));
  }
  state.counters["ms_1000"] = Median(small) * 1e3;
  state.counters["ms_10000"] = Median(large) * 1e3;
  state.counters["x_1000"] = Median(large) / Median(small);
}
BENCHMARK(BM_ReplayGrowthTenfold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace
