// Opening the floating window of a unit pool of 2,000 pieces of the shipped unit set, offscreen:
// setting the window up for the pool (listing what the player may see), showing it and painting
// its first rows. The goal is under 100 ms.
#include "FrameCount.h"
#include "GameRecords.h"
#include "GameReset.h"
#include "SymbolSetModel.h"
#include "SymbolSetOpening.h"
#include "TGmeGroupDisplay.h"
#include "ui_TGmeGroupDisplay.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
constexpr int kUnits = 2000;

bool MakePoolGame() {
  ClearGameRecords(false, false);
  UnitSymbolSets.clear();
  QString units = QStringLiteral(QOR3_DATA "/Symbol Sets/Default Units.ust");
  if (LoadSymbolSetFile(units, 2) < 0 || UnitSymbolSets.empty()) return false;
  Players.resize(2);
  GameVals.alliances.resize(2);
  force_pool_struct pool;
  pool.name = QStringLiteral("Reinforcements");
  pool.poolKind = UnitPoolKind;
  pool.poolOwner = AllPlayersOwner;
  for (int u = 0; u < kUnits; ++u) {
    units_struct unit;
    unit.id = QStringLiteral("U%1").arg(u);
    unit.kind = 1;
    unit.symbolSet = 0;
    unit.symbol = u % 8;
    unit.owner = u % 2;
    unit.location = -1;
    unit.pool = 0;
    Units.push_back(unit);
    pool.members.push_back(u);
  }
  GameVals.forcePools = {pool};
  return true;
}

void BM_OpenPoolWindow(benchmark::State& state) {
  if (!MakePoolGame()) {
    state.SkipWithError("the shipped unit set did not load");
    return;
  }
  for (auto _ : state) {
    QOR3_MEASURE_BEGIN();
    auto window = std::make_unique<TGmeGroupDisplay>(nullptr, 0);
    const bool set = window->SetUp(0, -1);
    window->show();
    window->form()->DrawGrid->viewport()->repaint();
    QOR3_MEASURE_END();
    state.PauseTiming();
    // The first row shows a piece: something other than the white of an empty cell.
    const QImage shown = window->form()->DrawGrid->viewport()->grab().toImage();
    const bool drawn = !shown.isNull() && shown.pixel(30, 25) != QColor(Qt::white).rgb();
    if (!set || int(window->Items().size()) != kUnits || !drawn) {
      state.SkipWithError("the window did not list the pool");
      break;
    }
    window.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenPoolWindow)->Unit(benchmark::kMillisecond);
}  // namespace
