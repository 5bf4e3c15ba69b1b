// One placing click in the Game Play view, at the model's level: a 300 x 300 map with 3,000
// pieces (2,900 spread over the map, 100 in a pool), four players. Measured: the "Unit
// Placement" undo snapshot (the whole game written), taking the units out of their pool,
// the draw order and the hex list, the remembered group, the replay entry and the stack
// pictures' bookkeeping (the window's picture rebuild itself is not installed). The goal for
// the whole click, window included, is 16 ms.
#include "FrameCount.h"
#include "Folders.h"
#include "GameAction.h"
#include "GameRecords.h"
#include "GameReset.h"
#include "GameUndo.h"
#include "GameViewLink.h"
#include "LocationLists.h"
#include "MapGlobals.h"
#include "ScriptedDialogs.h"
#include "UnitPlacement.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {
constexpr int kSide = 300;
constexpr int kUnits = 3000;
constexpr int kInPool = 100;

struct LargeGame {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  int rebuiltPictures = 0;
  LargeGame() {
    ProgramFolder = dir.path() + QLatin1Char('/');
    SessionStamp = "1";
    ClearGameRecords(false, false);
    MapData.Columns = MapData.Rows = kSide;
    MapData.HexCount = kSide * kSide;
    MapData.Loaded = true;
    GameVals.gameLoaded = true;
    Players.resize(4);
    GameVals.forcePools.resize(1);
    GameVals.forcePools[0].name = QStringLiteral("Reinforcements");
    for (int i = 0; i < kUnits; ++i) {
      units_struct u;
      u.id = QStringLiteral("U%1").arg(i);
      u.typeName = QStringLiteral("Armoured Infantry");
      u.owner = i % 4;
      u.symbol = i % 40;
      u.visibleTo = {1, 1, 1, 1};
      for (int v = 0; v < 4; ++v) u.actionValues.push_back({v, i + v, QString()});
      if (i < kUnits - kInPool) {
        u.location = (i * 31) % MapData.HexCount;
        MapUnitIndex.onMap.push_back(i);
      } else {
        u.pool = 0;
        GameVals.forcePools[0].members.push_back(i);
      }
      Units.push_back(std::move(u));
    }
    RebuildLocationLists(-1, false);
    game_view_link_struct link;
    link.RebuildStackImage = [this](int) { ++rebuiltPictures; };
    InstallGameViewLink(link);
    SetGamePlayViewOn(true);
    GameVals.loggedOnPlayer = 1;
  }
  // Puts the placed units back into the pool, outside the measured part, so that every click
  // places onto the same game.
  void TakeBack(const DynamicArray<int>& units) {
    DropLastGameUndo();
    ReplayLog.pop_back();
    Players[1].lastPlaced.clear();
    for (int unit : units) {
      TakeUnitOffMap(unit, false);
      Units[size_t(unit)].pool = 0;
      GameVals.forcePools[0].members.push_back(unit);
    }
  }
};

LargeGame& Shared() {
  static LargeGame game;
  return game;
}

void BM_PlacingClick(benchmark::State& state) {
  LargeGame& game = Shared();
  const int groupSize = int(state.range(0));
  DynamicArray<int> group;
  for (int i = 0; i < groupSize; ++i) group.push_back(kUnits - 1 - i);
  const int hex = kSide * (kSide / 2) + kSide / 2;
  for (auto _ : state) {
    GameVals.panelSelection = group;
    QOR3_MEASURE_BEGIN();
    PlacePanelSelection(hex);
    QOR3_MEASURE_END();
    state.PauseTiming();
    if (MapUnitIndex.locations[size_t(hex)].size() < group.size() || ReplayLog.size() != 1 ||
        QFileInfo(GameUndoFile(0)).size() < kUnits * 100)
      state.SkipWithError("the click did not place, record and snapshot");
    game.TakeBack(group);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PlacingClick)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
}  // namespace
