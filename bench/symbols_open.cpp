// Opening a terrain set of 500 symbols at four levels (set file, four sheets, masks, level
// geometry) and building its display level, with a unit set of 500 symbols alongside.
#include "DisplayLevel.h"
#include "Folders.h"
#include "SymbolEdits.h"
#include "SymbolSetFile.h"
#include "SymbolSetModel.h"
#include "SymbolSetOpening.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int kSymbols = 500;

// Writes the two sets once into a temporary folder.
struct Sets {
  QTemporaryDir dir;
  QString terrain;
  QString units;
  Sets() {
    terrain = dir.path() + QStringLiteral("/Bench.tst");
    units = dir.path() + QStringLiteral("/Bench.ust");
    ProgramFolder = dir.path() + QStringLiteral("/");
    TerrainSymbolSets.assign(1, symbol_data{});
    symbol_data& set = TerrainSymbolSets[0];
    set.SetType = 1;
    set.GridType = 1;
    set.HexFlag = 1;
    set.LevelCount = 4;
    set.CellSizes = {20, 40, 60, 80};
    ResetLevelImages(1, 0);
    for (int i = 0; i < kSymbols; ++i) AddSymbol(1, QStringLiteral("Terrain %1").arg(i), {}, {}, false);
    set.Path = MapSymbolSetFile = terrain;
    WriteSymbolSetFile(terrain, 1, 0, true);

    UnitSymbolSets.assign(1, symbol_data{});
    CurrentUnitSet = 0;
    UnitSymbolSets[0].SetType = 2;
    UnitSymbolSets[0].UnitSetKind = 2;
    UnitSymbolSets[0].LevelCount = 4;
    ResetLevelImages(2, 0);
    for (int i = 0; i < kSymbols; ++i)
      AddSymbol(2, QStringLiteral("Unit %1").arg(i), {15, 30, 45, 60}, {20, 40, 60, 80}, false);
    UnitSymbolSets[0].Path = units;
    WriteSymbolSetFile(units, 2, 0, true);
  }
};

Sets& BenchSets() {
  static Sets sets;
  return sets;
}

void BM_OpenTerrainSet(benchmark::State& state) {
  Sets& sets = BenchSets();
  for (auto _ : state) {
    QString path = sets.terrain;
    benchmark::DoNotOptimize(LoadSymbolSetFile(path, 1));
  }
}
BENCHMARK(BM_OpenTerrainSet)->Unit(benchmark::kMillisecond);

void BM_OpenUnitSet(benchmark::State& state) {
  Sets& sets = BenchSets();
  for (auto _ : state) {
    QString path = sets.units;
    benchmark::DoNotOptimize(LoadSymbolSetFile(path, 2));
  }
}
BENCHMARK(BM_OpenUnitSet)->Unit(benchmark::kMillisecond);

// Display level of the terrain and the unit set at the given zoom percentage.
void BM_BuildDisplayLevel(benchmark::State& state) {
  Sets& sets = BenchSets();
  QString terrain = sets.terrain, units = sets.units;
  LoadSymbolSetFile(terrain, 1);
  if (UnitSymbolSets.empty()) LoadSymbolSetFile(units, 2);
  UnitSymbolSets[0].UnitSetKind = 2;
  const int percent = int(state.range(0));
  for (auto _ : state) BuildScaledZoomLevel(percent, -1);
}
BENCHMARK(BM_BuildDisplayLevel)->Arg(35)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);
}  // namespace
