// Reading a previous version's saved game of the most units its two-digit count can hold
// (62,499) and converting it as the import does: templates, stacks, values, pools and units.
// Once with a few hundred classes, once with every unit a class of its own.
#include "BinaryIO.h"
#include "GameReset.h"
#include "LegacyGameFile.h"
#include "LegacyGameImport.h"
#include "LegacyOpsBytes.h"
#include "ScriptedDialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int kUnits = 62499;

// Every reference is a loop index wrapped by modulo, so it stays inside its table; classes must be
// above zero, as units and stacks divide by it.
QByteArray LargeGame(int classes) {
  OpsGame g;
  g.classes.resize(size_t(classes));
  for (int c = 0; c < classes; ++c) {
    OpsClass& cls = g.classes[size_t(c)];
    // Ids repeat past 200 classes: class 200 gets id 0 again.
    cls.id = c % 200;
    cls.owner = c % 4;
    for (int j = 0; j < 8; ++j) {
      cls.row[size_t(j)] = 1 + j % 3;
      cls.grid[size_t(j)] = {'A', 'B', 1, j};
    }
  }
  g.units.resize(kUnits);
  for (int i = 0; i < kUnits; ++i) {
    OpsUnit& u = g.units[size_t(i)];
    u.unitClass = i % classes;
    // Every fiftieth unit takes ref 8 and, as i is then a multiple of 50, location 0 or 50; the
    // others wrap at 40000, so unit 40001 shares location 1 with unit 1.
    u.location = i % 50 == 0 ? i % 100 : i % 40000;
    u.ref = i % 50 == 0 ? 8 : 0;
    u.row[1] = 1;
    u.grid[1] = {0, 0, 2, i % 250};
  }
  g.players.resize(4);
  for (OpsPlayer& p : g.players) p.name = "Player";
  g.pools.resize(100);
  for (OpsPool& p : g.pools) p.name = "Pool";
  for (int s = 0; s < 1000; ++s) g.stacks.push_back({s, s % classes, s % 4});
  // Pairs neighbours without overlap, and f + 1 < classes keeps the second one in range: 300
  // classes give 150 pairs, ending at 298 and 299, while the cap of 500 stops larger games at 250.
  for (int f = 0; f + 1 < classes && f < 500; f += 2) g.flips.push_back({f, f + 1});
  g.alliances.assign(4, {1, 1, 1, 1, 1});
  return OpsFileBytes(g);
}

void Import(benchmark::State& state, int classes) {
  ScriptedDialogs dialogs;
  dialogs.onUnexpected = [](const QString&) {};
  QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/Large.ops");
  {
    // The inner scope closes the file, flushing its buffered bytes before the loop opens the same
    // path for reading.
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(LargeGame(classes));
  }
  for (auto _ : state) {
    FILE* stream = OpenFileStream(path, "rb");
    legacy_game_struct game;
    QString message;
    const int read = ParseLegacyGameStream(stream, game, message);
    std::fclose(stream);
    if (read != 1) state.SkipWithError("the saved game was refused");
    ClearGameRecords(false, false);
    // Emptied on each pass because this list outlives the loop body, unlike game, which is built
    // afresh.
    LegacyUnitClasses.clear();
    TakeInLegacyGame(game);
    BuildLegacyTemplates();
    ConvertLegacyStacks(game.stacks);
    ConvertLegacyValues();
    ConvertLegacyPools();
    FinishLegacyUnits();
    benchmark::DoNotOptimize(Units.data());
  }
  state.counters["units"] = double(Units.size());
}

void BM_ImportFewClasses(benchmark::State& state) { Import(state, 300); }
// With as many classes as units, i % classes is i, so no two units share one; 300 classes put
// about 208 units in each.
void BM_ImportEveryUnitItsClass(benchmark::State& state) { Import(state, kUnits); }
BENCHMARK(BM_ImportFewClasses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportEveryUnitItsClass)->Unit(benchmark::kMillisecond);
}  // namespace
