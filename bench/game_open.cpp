// Opening a large game to its first frame in the real main window (offscreen, 1600 x 1000): a
// 300 x 300 map of the shipped terrain set, 3,000 pieces of the shipped unit set spread over
// it, four players. The whole open is measured: reading the game, its map and sets, the view
// set-up, the (visitor's) log-on, and drawing and showing the first frame. The goal is under
// 300 ms.
//
// Beside it its floor, the work no open can leave out: reading the same game file (its map and
// sets with it), drawing the same first frame without pieces and composing the stacks of the
// hexes in that frame. BM_OpenBesideTheFloor counts both in instructions under callgrind, each
// in a process of its own, and reports the open over the floor (the goal is 4).
#include "BenchMap.h"
#include "FrameCount.h"
#include "Folders.h"
#include "GameFile.h"
#include "GameFileCommands.h"
#include "GameRecords.h"
#include "GameReset.h"
#include "InMemoryMap.h"
#include "LocationLists.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapFile.h"
#include "MapLayers.h"
#include "MapRenderer.h"
#include "MapViewState.h"
#include "ModalDialogs.h"
#include "ProgramExtensions.h"
#include "ResetData.h"
#include "ScriptedDialogs.h"
#include "StackImages.h"
#include "SymbolSetOpening.h"
#include "TPlrLogOn.h"
#include "ui_TMainForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#endif

namespace {
constexpr int kSide = 300;
constexpr int kUnits = 3000;


// The hexes the renderer draws for the view as it stands: the buffer's columns and rows from the
// top-left hex, one more row above and column left where the view has those margins, within the
// map.
DynamicArray<int> HexesInView() {
  const ViewGeometry view = CurrentViewGeometry();
  DynamicArray<int> hexes;
  if (view.pitchX <= 0 || view.pitchY <= 0 || MapData.Columns <= 0) return hexes;
  int first = ViewTopLeftHex;
  int columns = MapBufferWidth / view.pitchX;
  int rows = MapBufferHeight / view.pitchY;
  const int margins = GetViewBufferMargins();
  if (margins & 1) {
    first -= MapData.Columns;
    ++rows;
  }
  if (margins & 2) {
    first -= 1;
    ++columns;
  }
  rows = std::min(rows, MapData.Rows - first / MapData.Columns);
  columns = std::min(columns, MapData.Columns - first % MapData.Columns);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) hexes.push_back(first + r * MapData.Columns + c);
  return hexes;
}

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
  // The floor's parts, each as the open does it: the read, and then (after the rest of the
  // open, unmeasured) the first frame drawn and shown without pieces and the stacks of the hexes
  // it shows composed. Whether the game was read whole and its frame shows stacks.
  bool Read() {
    return LoadGameFile(game_, false, false, false) && int(Units.size()) == kUnits &&
           MapData.HexCount == kSide * kSide;
  }
  void FinishOpen() { FinishGameOpen(*form_, game_); }
  int DrawWithoutPiecesAndComposeStacksInView() {
    GameVals.drawStacks = false;
    form_->RedrawMap();
    form_->form()->MapWin->repaint();
    GameVals.drawStacks = true;
    int composed = 0;
    for (int hex : HexesInView())
      if (!MapUnitIndex.locations[size_t(hex)].empty()) {
        BuildStackImage(hex);
        ++composed;
      }
    return composed;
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

void BM_FloorOfTheOpen(benchmark::State& state) {
  LargeGame game;
  int stacks = 0;
  for (auto _ : state) {
    QOR3_MEASURE_BEGIN();
    const bool read = game.Read();
    QOR3_MEASURE_PAUSE();
    if (read) game.FinishOpen();
    QOR3_MEASURE_RESUME();
    if (read) stacks = game.DrawWithoutPiecesAndComposeStacksInView();
    QOR3_MEASURE_END();
    if (!read || stacks == 0) {
      state.SkipWithError("the game was not read whole or its frame shows no stacks");
      break;
    }
    state.PauseTiming();
    game.Close();
    state.ResumeTiming();
  }
  state.counters["stacks_in_view"] = stacks;
}
BENCHMARK(BM_FloorOfTheOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

// Instructions per measured region of this program's benchmark `filter`, run under callgrind in
// a process of its own; 0 when it could not be counted.
double InstructionsPerRegion(const QString& filter) {
  QProcess valgrind;
  valgrind.setProgram(QStringLiteral("valgrind"));
  valgrind.setArguments({QStringLiteral("--tool=callgrind"), QStringLiteral("--collect-atstart=no"),
                         QStringLiteral("--callgrind-out-file=/dev/null"), QCoreApplication::applicationFilePath(),
                         QStringLiteral("--benchmark_filter=") + filter});
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QOR3_COUNT_MEASURED"), QStringLiteral("1"));
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  valgrind.setProcessEnvironment(environment);
  valgrind.start();
  if (!valgrind.waitForFinished(1800000) || valgrind.exitCode() != 0) return 0;
  // "==pid== Collected : 101333841" and "measured regions: 5"
  const QString report = QString::fromLocal8Bit(valgrind.readAllStandardError());
  const auto after = [&report](const QString& mark) {
    const qsizetype at = report.indexOf(mark);
    return at < 0 ? 0.0 : report.mid(at + mark.size()).section(QLatin1Char('\n'), 0, 0).trimmed().toDouble();
  };
  const double collected = after(QStringLiteral("Collected : "));
  const double regions = after(QStringLiteral("measured regions: "));
  return regions > 0 ? collected / regions : 0;
}

// The goal's own figure: the open's instructions over its floor's.
void BM_OpenBesideTheFloor(benchmark::State& state) {
  if (RUNNING_ON_VALGRIND) {
    state.SkipWithError("counts under callgrind itself");
    return;
  }
  double open = 0;
  double floor = 0;
  for (auto _ : state) {
    open = InstructionsPerRegion(QStringLiteral("^BM_OpenGameToFirstFrame/"));
    floor = InstructionsPerRegion(QStringLiteral("^BM_FloorOfTheOpen/"));
    if (open <= 0 || floor <= 0) {
      state.SkipWithError("callgrind (valgrind) could not count the open and its floor");
      return;
    }
  }
  state.counters["open_Minstr"] = open / 1e6;
  state.counters["floor_Minstr"] = floor / 1e6;
  state.counters["x_floor"] = open / floor;
}
BENCHMARK(BM_OpenBesideTheFloor)->Unit(benchmark::kSecond)->Iterations(1);
}  // namespace
