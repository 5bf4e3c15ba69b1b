// Saving and loading a large game (3,000 units with 12 action values each, 10,000 replay
// entries), beside a plain write and read of the same bytes: each of the two also times its
// plain reference in the same run and prints it beside its own figure (plain_ms, x_plain).
#include "BenchTiming.h"
#include "FrameCount.h"
#include "Folders.h"
#include "GameFile.h"
#include "GameReset.h"
#include "ReplaceFile.h"
#include "ScriptedDialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace {
constexpr int kUnits = 3000;
constexpr int kValues = 12;
constexpr int kReplayEntries = 10000;

void BuildLargeGame() {
  ClearGameRecords(false, false);
  for (int v = 0; v < kValues; ++v) {
    action_vals_struct def;
    def.name = QStringLiteral("Value %1").arg(v);
    def.valueType = 1;
    ActionValues.push_back(def);
  }
  Players.resize(4);
  for (int i = 0; i < kUnits; ++i) {
    units_struct u;
    u.id = QStringLiteral("U%1").arg(i);
    u.typeName = QStringLiteral("Armoured Infantry");
    u.owner = i % 4;
    u.location = i;
    u.symbol = i % 40;
    u.visibleTo = {1, 0, 1, 0};
    for (int v = 0; v < kValues; ++v) u.actionValues.push_back({v, i + v, QString()});
    Units.push_back(std::move(u));
  }
  for (int i = 0; i < kReplayEntries; ++i) {
    replay_struct entry;
    entry.EntryType = 65537;
    entry.Player = i % 4;
    entry.Location = i % 900;
    entry.Items = {i % kUnits, (i + 1) % kUnits};
    ReplayLog.push_back(std::move(entry));
  }
}

struct Fixture {
  QTemporaryDir dir;
  QString game;
  QString plain;
  QByteArray bytes;
  ScriptedDialogs dialogs;
  Fixture() {
    ProgramFolder = dir.path() + QLatin1Char('/');
    BuildLargeGame();
    game = dir.path() + QStringLiteral("/large.gme");
    plain = dir.path() + QStringLiteral("/plain.bin");
    SaveGameFile(game, 0);
    QFile f(game);
    f.open(QIODevice::ReadOnly);
    bytes = f.readAll();
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void PlainWrite(const Fixture& f) {
  FILE* out = std::fopen(QFile::encodeName(f.plain).constData(), "wb");
  std::fwrite(f.bytes.constData(), 1, size_t(f.bytes.size()), out);
  std::fclose(out);
}

void PlainRead(const Fixture& f, QByteArray& buffer) {
  FILE* in = std::fopen(QFile::encodeName(f.game).constData(), "rb");
  benchmark::DoNotOptimize(std::fread(buffer.data(), 1, size_t(buffer.size()), in));
  std::fclose(in);
}

// Seconds on the wall clock, and of this thread's processor time.
double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The plain reference beside a figure, taken in the same benchmark right after it on the same
// clock: its milliseconds and the figure as a multiple of them.
template <class Plain>
void ReportBesidePlain(benchmark::State& state, double secondsEach, double (*clock)(), Plain plain) {
  constexpr int kRuns = 30;
  const double start = clock();
  for (int i = 0; i < kRuns; ++i) plain();
  const double plainEach = (clock() - start) / kRuns;
  state.counters["plain_ms"] = plainEach * 1e3;
  state.counters["x_plain"] = secondsEach / plainEach;
}

void BM_SaveGame(benchmark::State& state) {
  Fixture& f = Shared();
  double wall = 0;
  for (auto _ : state) {
    const double start = WallSeconds();
    QOR3_MEASURE_BEGIN();
    SaveGameFile(f.game, 0);
    QOR3_MEASURE_END();
    wall += WallSeconds() - start;
  }
  state.SetBytesProcessed(state.iterations() * f.bytes.size());
  // The replaced files are let go in the background: nothing else is timed before they are.
  while (ReplacedFilesBeingReleased() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Saving is waited for: its wall time against a plain write's.
  ReportBesidePlain(state, wall / double(state.iterations()), WallSeconds, [&f] { PlainWrite(f); });
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

void BM_PlainWriteOfTheSameBytes(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    QOR3_MEASURE_BEGIN();
    PlainWrite(f);
    QOR3_MEASURE_END();
  }
  state.SetBytesProcessed(state.iterations() * f.bytes.size());
}
BENCHMARK(BM_PlainWriteOfTheSameBytes)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state) {
  Fixture& f = Shared();
  double cpu = 0;
  for (auto _ : state) {
    const double start = CpuSeconds();
    QOR3_MEASURE_BEGIN();
    LoadGameFile(f.game, true, false, false);
    QOR3_MEASURE_END();
    cpu += CpuSeconds() - start;
  }
  state.SetBytesProcessed(state.iterations() * f.bytes.size());
  // Loading: its processor time against a plain read's.
  QByteArray buffer(f.bytes.size(), '\0');
  ReportBesidePlain(state, cpu / double(state.iterations()), CpuSeconds,
                    [&f, &buffer] { PlainRead(f, buffer); });
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

void BM_PlainReadOfTheSameBytes(benchmark::State& state) {
  Fixture& f = Shared();
  QByteArray buffer(f.bytes.size(), '\0');
  for (auto _ : state) {
    QOR3_MEASURE_BEGIN();
    PlainRead(f, buffer);
    QOR3_MEASURE_END();
  }
  state.SetBytesProcessed(state.iterations() * f.bytes.size());
}
BENCHMARK(BM_PlainReadOfTheSameBytes)->Unit(benchmark::kMillisecond);
}  // namespace
