// Saving and loading a large game (3,000 units with 12 action values each, 10,000 replay
// entries), beside a plain write and read of the same bytes.
#include "FrameCount.h"
#include "Folders.h"
#include "GameFile.h"
#include "GameReset.h"
#include "ScriptedDialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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

void BM_SaveGame(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    QOR3_MEASURE_BEGIN();
    SaveGameFile(f.game, 0);
    QOR3_MEASURE_END();
  }
  state.SetBytesProcessed(state.iterations() * f.bytes.size());
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

void BM_PlainWriteOfTheSameBytes(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    QOR3_MEASURE_BEGIN();
    FILE* out = std::fopen(QFile::encodeName(f.plain).constData(), "wb");
    std::fwrite(f.bytes.constData(), 1, size_t(f.bytes.size()), out);
    std::fclose(out);
    QOR3_MEASURE_END();
  }
  state.SetBytesProcessed(state.iterations() * f.bytes.size());
}
BENCHMARK(BM_PlainWriteOfTheSameBytes)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    QOR3_MEASURE_BEGIN();
    LoadGameFile(f.game, true, false, false);
    QOR3_MEASURE_END();
  }
  state.SetBytesProcessed(state.iterations() * f.bytes.size());
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

void BM_PlainReadOfTheSameBytes(benchmark::State& state) {
  Fixture& f = Shared();
  QByteArray buffer(f.bytes.size(), '\0');
  for (auto _ : state) {
    QOR3_MEASURE_BEGIN();
    FILE* in = std::fopen(QFile::encodeName(f.game).constData(), "rb");
    benchmark::DoNotOptimize(std::fread(buffer.data(), 1, size_t(buffer.size()), in));
    std::fclose(in);
    QOR3_MEASURE_END();
  }
  state.SetBytesProcessed(state.iterations() * f.bytes.size());
}
BENCHMARK(BM_PlainReadOfTheSameBytes)->Unit(benchmark::kMillisecond);
}  // namespace
