// Opening a terrain set of 500 symbols at four levels (set file, four sheets, level geometry)
// beside QImageReader decoding its four sheets alone, and building its display level beside
// QImage::scaled (nearest) making the same pixels from the same source sheet; a unit set of
// 500 symbols alongside.
#include "DisplayLevel.h"
#include "Folders.h"
#include "MapViewState.h"
#include "SymbolEdits.h"
#include "SymbolSetFile.h"
#include "SymbolSetModel.h"
#include "SymbolSetOpening.h"

#include <QImageReader>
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

// What opening the terrain set cannot go below: decoding its sheets, as the opening does.
void BM_DecodeTerrainSheetsAlone(benchmark::State& state) {
  Sets& sets = BenchSets();
  QStringList sheets;
  for (int level = 1; level <= 4; ++level) sheets << SheetFileName(sets.terrain, 1, level);
  for (auto _ : state) {
    for (const QString& sheet : sheets) {
      QImageReader reader(sheet, "BMP");
      reader.setDecideFormatFromContent(true);
      QImage picture = reader.read();
      if (picture.isNull()) state.SkipWithError("sheet not read");
      benchmark::DoNotOptimize(picture.constBits());
    }
  }
}
BENCHMARK(BM_DecodeTerrainSheetsAlone)->Unit(benchmark::kMillisecond);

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

// The terrain set alone, so that its display level can be set against QImage::scaled.
void LoadTerrainSetAlone() {
  Sets& sets = BenchSets();
  QString terrain = sets.terrain;
  LoadSymbolSetFile(terrain, 1);
  UnitSymbolSets.clear();
}

void BM_TerrainDisplayLevel(benchmark::State& state) {
  LoadTerrainSetAlone();
  const int percent = int(state.range(0));
  for (auto _ : state) BuildScaledZoomLevel(percent, -1);
  const symbol_data& set = TerrainSymbolSets[0];
  const QImage& sheet = set.LevelImages[size_t(set.LevelCount)].Sheet;
  state.SetLabel(std::to_string(sheet.width()) + " x " + std::to_string(sheet.height()) + " from level " +
                 std::to_string(ZoomLevel));
}
BENCHMARK(BM_TerrainDisplayLevel)->Arg(35)->Arg(50)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond);

// The same display sheet made by QImage::scaled, nearest pixel, from the level the build
// picked.
void BM_ScaledNearestSameSheet(benchmark::State& state) {
  LoadTerrainSetAlone();
  const int percent = int(state.range(0));
  BuildScaledZoomLevel(percent, -1);
  const symbol_data& set = TerrainSymbolSets[0];
  const QImage source = set.LevelImages[size_t(ZoomLevel)].Sheet;
  const QSize size = set.LevelImages[size_t(set.LevelCount)].Sheet.size();
  for (auto _ : state) {
    QImage scaled = source.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    benchmark::DoNotOptimize(scaled.constBits());
  }
  state.SetLabel(std::to_string(size.width()) + " x " + std::to_string(size.height()) + " from level " +
                 std::to_string(ZoomLevel));
}
BENCHMARK(BM_ScaledNearestSameSheet)->Arg(35)->Arg(50)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond);
}  // namespace
