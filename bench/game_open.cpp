// Opening a large game to its first frame in the real main window (offscreen, 1600 x 1000): a
// 300 x 300 map of the shipped terrain set, 3,000 pieces of the shipped unit set spread over
// it, four players. The whole open is measured: reading the game, its map and sets, the view
// set-up, the (visitor's) log-on, and drawing and showing the first frame. The goal is under
// 300 ms.
#include "BenchMap.h"
#include "FrameCount.h"
#include "Folders.h"
#include "GameFile.h"
#include "GameFileCommands.h"
#include "GameRecords.h"
#include "GameReset.h"
#include "InMemoryMap.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapFile.h"
#include "MapLayers.h"
#include "ModalDialogs.h"
#include "ProgramExtensions.h"
#include "ResetData.h"
#include "ScriptedDialogs.h"
#include "SymbolSetOpening.h"
#include "TPlrLogOn.h"
#include "ui_TMainForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
constexpr int kSide = 300;
constexpr int kUnits = 3000;


class LargeGame {
 public:
  LargeGame() {
    dialogs_.onUnexpected = [](const QString&) {};
    previousDialogs_ = InstallDialogs(&dialogs_);
    previousRunner_ = SetModalRunner([](QDialog& dialog) {
      if (auto* logOn = qobject_cast<TPlrLogOn*>(&dialog)) logOn->btnVisitorClick();
      return 1;
    });
    folder_ = dir_.path() + QLatin1Char('/');
    RegisterProgramExtensions();
    form_ = ShowGameBenchWindow(folder_, QSize(1600, 1000));
    WriteGame();
  }
  ~LargeGame() {
    form_.reset();
    SetModalRunner(previousRunner_);
    InstallDialogs(previousDialogs_);
  }
  // Whether the game opened whole: its pieces, its map, its view.
  bool Open() {
    const int opened = OpenGameFile(*form_, game_);
    form_->form()->MapWin->repaint();
    return opened == 1 && int(Units.size()) == kUnits && MapData.HexCount == kSide * kSide &&
           ViewMode == 2;
  }
  void Close() {
    ResetAllData();
    ClearGameRecords(false, false);
    GameVals = game_vals_struct{};
  }

 private:
  void WriteGame() {
    StartBenchGameOnLargeMap(folder_, kSide, 4);
    for (int u = 0; u < kUnits; ++u) {
      units_struct unit;
      unit.id = QStringLiteral("U%1").arg(u);
      unit.kind = 1;
      unit.symbolSet = 0;
      unit.symbol = u % 8;
      unit.owner = u % 4;
      unit.location = (u * 29) % (kSide * kSide);
      Units.push_back(unit);
    }
    game_ = folder_ + QStringLiteral("large.gme");
    SaveGameFile(game_, 0);
    Close();
  }

  ScriptedDialogs dialogs_;
  DialogSeam* previousDialogs_ = nullptr;
  std::function<int(QDialog&)> previousRunner_;
  QTemporaryDir dir_;
  QString folder_;
  QString game_;
  std::unique_ptr<TMainForm> form_;
};

void BM_OpenGameToFirstFrame(benchmark::State& state) {
  LargeGame game;
  for (auto _ : state) {
    QOR3_MEASURE_BEGIN();
    const bool opened = game.Open();
    QOR3_MEASURE_END();
    if (!opened) {
      state.SkipWithError("the game did not open whole");
      break;
    }
    state.PauseTiming();
    game.Close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenGameToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace
