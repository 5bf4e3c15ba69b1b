// The set utilities on a 500-symbol set: repacking every level's sheet (cells of mixed sizes,
// 50 a row) and resizing one level of a terrain set and of a unit set, in memory; the
// defragment's save is the same write "Save" does (bench_symbols_edit).
#include "SheetPixels.h"
#include "SheetRepacking.h"
#include "SymbolEdits.h"
#include "SymbolSetModel.h"
#include "ZoomGeometry.h"
#include "ZoomLevelResize.h"

#include <benchmark/benchmark.h>

namespace {
constexpr int Symbols = 500;

// Replaces all unit sets with one of four levels, so a benchmark does not start from the sheets an
// earlier one left. Widths run through seven values from 20 to 38, and each level multiplies them:
// symbol 5 is 35, 70, 105 and 140 pixels wide.
void MakeUnitSet() {
  UnitSymbolSets.assign(1, symbol_data{});
  CurrentUnitSet = 0;
  symbol_data& set = UnitSymbolSets[0];
  set.SetType = 2;
  set.UnitSetKind = 2;
  set.LevelCount = 4;
  ResetLevelImages(2, 0);
  for (int i = 0; i < Symbols; ++i) {
    const int s = 20 + i % 7 * 3;
    AddSymbol(2, QStringLiteral("Unit %1").arg(i), {s, 2 * s, 3 * s, 4 * s}, {s, 2 * s, 3 * s, 4 * s}, false);
  }
  // Filled once all symbols are in, so that the colour covers the sheets as they stand at the end.
  for (unit_symbol_struct& level : UnitSymbolSets[0].LevelImages) level.Sheet.fill(qRgb(90, 140, 30));
}

// Terrain cells share one size a level, held in the set's CellSizes, so AddSymbol gets empty size
// lists. The sizes and the zoom geometry are set before the first symbol is added.
void MakeTerrainSet() {
  TerrainSymbolSets.assign(1, symbol_data{});
  symbol_data& set = TerrainSymbolSets[0];
  set.SetType = 1;
  set.GridType = 1;
  set.HexFlag = 1;
  set.LevelCount = 4;
  set.CellSizes = {20, 40, 60, 80};
  ResetLevelImages(1, 0);
  SetUpZoomGeometry(4);
  for (int i = 0; i < Symbols; ++i) AddSymbol(1, QStringLiteral("Terrain %1").arg(i), {}, {}, false);
  for (unit_symbol_struct& level : TerrainSymbolSets[0].LevelImages) level.Sheet.fill(qRgb(30, 140, 90));
}

void DefragmentUnitSet500(benchmark::State& state) {
  MakeUnitSet();
  int perRow = 10;
  for (auto _ : state) {
    // Each pass repacks what the last one left: the first to 10 a row, the second to 50, and so
    // on.
    RepackSymbolSheets(2, perRow);
    perRow = perRow == 10 ? 50 : 10;  // every pass moves every cell
    benchmark::DoNotOptimize(UnitSymbolSets[0].LevelImages[3].Sheet.constBits());
  }
  // A pass handles every symbol on four levels, so 10 passes count as 20,000 symbols, divided by
  // the time taken.
  state.counters["symbols/s"] = benchmark::Counter(double(state.iterations()) * Symbols * 4,
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(DefragmentUnitSet500)->Unit(benchmark::kMillisecond);

void ResizeTerrainLevel500(benchmark::State& state) {
  MakeTerrainSet();
  bool increase = true;
  for (auto _ : state) {
    ResizeZoomLevel(1, 3, increase, 10, false);  // 80 -> 90 -> 80 ...
    // Turning back each time keeps the cells from growing with the number of passes, which the
    // library chooses.
    increase = !increase;
    benchmark::DoNotOptimize(TerrainSymbolSets[0].LevelImages[3].Sheet.constBits());
  }
  // Only one level is resized, so there is no factor of 4 here.
  state.counters["symbols/s"] = benchmark::Counter(double(state.iterations()) * Symbols,
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(ResizeTerrainLevel500)->Unit(benchmark::kMillisecond);

void ResizeEveryUnitLevel500(benchmark::State& state) {
  MakeUnitSet();
  bool increase = true;
  for (auto _ : state) {
    for (int level = 0; level < 4; ++level) ResizeZoomLevel(2, level, increase, 5, false);
    // Turned only after all four levels, so they grow together in one pass and shrink together in
    // the next.
    increase = !increase;
    benchmark::DoNotOptimize(UnitSymbolSets[0].LevelImages[3].Sheet.constBits());
  }
  state.counters["symbols/s"] = benchmark::Counter(double(state.iterations()) * Symbols * 4,
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(ResizeEveryUnitLevel500)->Unit(benchmark::kMillisecond);
}  // namespace
