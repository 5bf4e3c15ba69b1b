// One placing click in the real main window (offscreen, 1600 x 1000) in the Game Play view: a
// 300 x 300 map of the shipped terrain set with 3,000 pieces of the shipped unit set (2,900
// spread over the map, 100 in the logged-on player's pool), four players. Measured: the mouse
// press and release on a hex with "Place Units" running and units picked in its panel, the
// "Unit Placement" undo snapshot, the pieces leaving their pool, the replay entry, the rebuilt
// stack picture, the panel's refill and the redraw of the map and of the window. The goal for
// the click is under 16 ms. Also measured: a drag of a piece from one hex to another with the
// mouse (press, the drag-or-click timer running out, one move, the release), with its undo
// snapshot, its replay entries and the redraws.
#include "BenchMap.h"
#include "FrameCount.h"
#include "GameFile.h"
#include "GameFileCommands.h"
#include "GameRecords.h"
#include "GameReset.h"
#include "GameUndo.h"
#include "InMemoryMap.h"
#include "LocationLists.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapFile.h"
#include "MapDragInstall.h"
#include "MapLayers.h"
#include "MapRenderer.h"
#include "ModalDialogs.h"
#include "ProgramExtensions.h"
#include "ReplayRecording.h"
#include "ResetData.h"
#include "ScriptedDialogs.h"
#include "SymbolSetOpening.h"
#include "TPlrLogOn.h"
#include "ui_TMainForm.h"
#include "ui_TPlrLogOn.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
constexpr int kSide = 300;
constexpr int kUnits = 3000;
constexpr int kInPool = 100;
constexpr int kPlayer = 1;
constexpr int kPool = 1;


class PlacingWindow {
 public:
  PlacingWindow() {
    dialogs_.onUnexpected = [](const QString&) {};
    previousDialogs_ = InstallDialogs(&dialogs_);
    previousRunner_ = SetModalRunner([](QDialog& dialog) {
      if (auto* logOn = qobject_cast<TPlrLogOn*>(&dialog)) {
        logOn->form()->cmboPlr->setCurrentIndex(kPlayer);
        logOn->btnLogInClick();
      }
      return 1;
    });
    folder_ = dir_.path() + QLatin1Char('/');
    RegisterProgramExtensions();
    form_ = ShowGameBenchWindow(folder_, QSize(1600, 1000));
    WriteGame();
    opened_ = OpenGameFile(*form_, game_) == 1 && GameVals.loggedOnPlayer == kPlayer;
    form_->SetViewMode(3);
    form_->form()->MM_PlaceUnits->trigger();
    opened_ = opened_ && ViewMode == 3 && DesignMode == 30;
    QCoreApplication::processEvents();
  }
  ~PlacingWindow() {
    form_.reset();
    ResetAllData();
    ClearGameRecords(false, false);
    SetModalRunner(previousRunner_);
    InstallDialogs(previousDialogs_);
  }
  bool opened() const { return opened_; }

  // A click at the hex's centre, then whatever the window repaints for it.
  void click(int hex) {
    QWidget* map = form_->form()->MapWin;
    ClickBenchHex(map, hex);
    map->repaint();
  }
  // Press on `from`, the timer runs out, a move to `to`, the release there.
  void drag(int from, int to) {
    QWidget* map = form_->form()->MapWin;
    auto send = [map](QEvent::Type type, int hex, Qt::MouseButton button, Qt::MouseButtons held) {
      int x = 0, y = 0;
      HexToViewPixel(hex, x, y, true);
      const QPointF at(x, y);
      QMouseEvent event(type, at, map->mapToGlobal(at), button, held, {});
      QApplication::sendEvent(map, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    MapDragHandling* handling = MapDrag(*form_);
    handling->dragDropTimer.stop();
    handling->dragDropTimerTimer();
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    map->repaint();
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    map->repaint();
  }
  void endPlacing() {
    form_->ResetDesignMode();
    QCoreApplication::processEvents();
  }
  // The player's undo of the click: the units go back into the pool.
  void undo() {
    form_->form()->UnDoIt->click();
    QCoreApplication::processEvents();
  }

 private:
  void WriteGame() {
    StartBenchGameOnLargeMap(folder_, kSide, 4);
    force_pool_struct notInPlay;
    notInPlay.name = QStringLiteral("Not in Play");
    notInPlay.poolKind = DefaultPoolKind;
    notInPlay.poolOwner = AllPlayersOwner;
    force_pool_struct reserves;
    reserves.name = QStringLiteral("Reinforcements");
    reserves.poolKind = UnitPoolKind;
    reserves.poolOwner = kPlayer;
    GameVals.forcePools = {notInPlay, reserves};
    for (int u = 0; u < kUnits; ++u) {
      units_struct unit;
      unit.id = QStringLiteral("U%1").arg(u);
      unit.typeName = QStringLiteral("Armoured Infantry");
      unit.kind = 1;
      unit.symbolSet = 0;
      unit.symbol = u % 8;
      unit.owner = u % 4;
      unit.visibleTo = {1, 1, 1, 1};
      for (int v = 0; v < 4; ++v) unit.actionValues.push_back({v, u + v, QString()});
      if (u < kUnits - kInPool) {
        unit.location = (u * 29) % (kSide * kSide);
      } else {
        unit.owner = kPlayer;
        unit.pool = kPool;
        GameVals.forcePools[kPool].members.push_back(u);
      }
      Units.push_back(unit);
    }
    GameVals.turn = 1;
    WriteReplayStartFile();
    game_ = folder_ + QStringLiteral("large.gme");
    SaveGameFile(game_, 0);
    ResetAllData();
    ClearGameRecords(false, false);
    GameVals = game_vals_struct{};
  }

  ScriptedDialogs dialogs_;
  DialogSeam* previousDialogs_ = nullptr;
  std::function<int(QDialog&)> previousRunner_;
  QTemporaryDir dir_;
  QString folder_;
  QString game_;
  std::unique_ptr<TMainForm> form_;
  bool opened_ = false;
};

void BM_PlacingClickInTheWindow(benchmark::State& state) {
  PlacingWindow window;
  if (!window.opened()) {
    state.SkipWithError("the game did not open for placing");
    return;
  }
  const int groupSize = int(state.range(0));
  DynamicArray<int> group;
  for (int i = 0; i < groupSize; ++i) group.push_back(kUnits - 1 - i);
  // A hex in view: the window shows the map's top-left corner.
  const int hex = 6 * kSide + 8;
  for (auto _ : state) {
    GameVals.panelSelection = group;
    const size_t entries = ReplayLog.size();
    QOR3_MEASURE_BEGIN();
    window.click(hex);
    QOR3_MEASURE_END();
    state.PauseTiming();
    if (MapUnitIndex.locations[size_t(hex)].size() < group.size() || ReplayLog.size() != entries + 1 ||
        ReplayLog.back().EntryType != ReplayPlaceUnits) {
      state.SkipWithError("the click did not place and record");
      break;
    }
    window.undo();
    state.ResumeTiming();
  }
  state.SetLabel("300 x 300, 3,000 pieces, 1600 x 1000 window");
}
BENCHMARK(BM_PlacingClickInTheWindow)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_DragAndDropInTheWindow(benchmark::State& state) {
  PlacingWindow window;
  if (!window.opened()) {
    state.SkipWithError("the game did not open");
    return;
  }
  window.endPlacing();
  // Unit 11 stands alone on hex 11 * 29 (row 1, column 19), in view.
  constexpr int unit = 11;
  const int from = Units[unit].location;
  const int to = 6 * kSide + 8;
  for (auto _ : state) {
    const size_t entries = ReplayLog.size();
    QOR3_MEASURE_BEGIN();
    window.drag(from, to);
    QOR3_MEASURE_END();
    state.PauseTiming();
    if (Units[unit].location != to || ReplayLog.size() <= entries) {
      state.SkipWithError("the drag did not move and record");
      break;
    }
    window.undo();
    state.ResumeTiming();
  }
  state.SetLabel("300 x 300, 3,000 pieces, 1600 x 1000 window");
}
BENCHMARK(BM_DragAndDropInTheWindow)->Unit(benchmark::kMillisecond);
}  // namespace
