// Editing a map by mouse in the real main window (offscreen, 1920 x 1080): one click of the
// place-symbols panel's fill on a 250 x 250 map whose every hex is one terrain (it fills the
// whole map, with its undo snapshot and redraw), and one placement click on a 300 x 300 map,
// including the redraw of the map and of the window. A click should feel instant: under 16 ms
// with its redraw.
#include "BenchMap.h"
#include "DesignPanelsInstall.h"
#include "FrameCount.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "MapRenderer.h"
#include "MapUndo.h"
#include "ProgramExtensions.h"
#include "ScriptedDialogs.h"
#include "SymbolSetModel.h"
#include "TDsnPnl_PlaceSyms.h"
#include "ui_TDsnPnl_PlaceSyms.h"
#include "ui_TMainForm.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QMouseEvent>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
constexpr int Cell = 40;
constexpr int SymbolCount = 6;

// The main window on a side x side map with one symbol layer, every hex holding symbol 0, and
// the place-symbols panel open with "add on top" off, so each placement replaces the top
// symbol and the map keeps its size from click to click.
class EditingWindow {
 public:
  explicit EditingWindow(int side) {
    previousDialogs_ = InstallDialogs(&dialogs_);
    RegisterProgramExtensions();
    MainFormOptions options;
    options.programFolder = folder_.path() + QLatin1Char('/');
    form_ = std::make_unique<TMainForm>(options);
    form_->resize(1920, 1080);
    form_->show();
    QCoreApplication::processEvents();
    UseBenchTerrainSet(SymbolCount, {Cell, Cell});
    StartEmptyMap(side, side);
    MapPath = folder_.path() + QStringLiteral("/edited.qm3");
    MapSymbolSetFile = folder_.path() + QStringLiteral("/terrain.tst");
    ViewTopLeftHex = 0;
    const int layer = AllocSymbolLayer();
    LayerDrawOrder.push_back(layer);
    for (map_ter_sym_struct& hex : MapLayers[size_t(layer)].Symbols) hex = {0};
    form_->SetMapOpenState(true);
    form_->SetViewMode(1);
    MapChanged = 0;
    QCoreApplication::processEvents();
    form_->form()->Quick_Syms->click();
    DsnPnl_PlaceSyms->form()->AddSyms->setChecked(false);
    QCoreApplication::processEvents();
  }
  ~EditingWindow() {
    DiscardMapUndo();
    MapChanged = 0;
    form_.reset();
    InstallDialogs(previousDialogs_);
  }
  void choose(int symbol) {
    DsnPnl_PlaceSyms->form()->SymGrid->setCurrentCell(symbol, 0);
  }
  // A click at the hex's centre, then whatever the window repaints for it.
  void click(int hex) {
    QWidget* map = form_->form()->MapWin;
    ClickBenchHex(map, hex);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }

 private:
  QTemporaryDir folder_;
  ScriptedDialogs dialogs_;
  DialogSeam* previousDialogs_ = nullptr;
  std::unique_ptr<TMainForm> form_;
};

// Clicks `hex` once an iteration with the other of symbols 1 and 2 chosen; the choice and the
// dropping of the undo snapshot stay outside the timing. Returns the symbol clicked last.
int ClickAlternatingSymbols(benchmark::State& state, EditingWindow& window, int hex) {
  int symbol = 0;
  for (auto _ : state) {
    symbol = symbol == 1 ? 2 : 1;
    state.PauseTiming();
    window.choose(symbol);
    DiscardMapUndo();
    state.ResumeTiming();
    QOR3_MEASURE_BEGIN();
    window.click(hex);
    QOR3_MEASURE_END();
  }
  return symbol;
}

// Each iteration fills the whole map with the other of two symbols: the fill replaces the top
// symbol of every hex of the clicked hex's terrain, which is every hex.
void BM_FillWholeMapWithOneSymbol(benchmark::State& state) {
  EditingWindow window(250);
  DsnPnl_PlaceSyms->form()->SymFillCB->click();
  const int symbol = ClickAlternatingSymbols(state, window, 10 * 250 + 12);
  if (MapLayers[0].Symbols[0] != map_ter_sym_struct({symbol})) state.SkipWithError("the fill missed");
  state.SetLabel("250 x 250");
}
BENCHMARK(BM_FillWholeMapWithOneSymbol)->Unit(benchmark::kMillisecond);

// One placement click in view, alternating two symbols on one hex.
void BM_PlaceSymbolClickWithRedraw(benchmark::State& state) {
  EditingWindow window(300);
  const int hex = 10 * 300 + 12;
  const int symbol = ClickAlternatingSymbols(state, window, hex);
  if (MapLayers[0].Symbols[size_t(hex)] != map_ter_sym_struct({symbol})) state.SkipWithError("the click missed");
  state.SetLabel("300 x 300, 1920 x 1080 window");
}
BENCHMARK(BM_PlaceSymbolClickWithRedraw)->Unit(benchmark::kMillisecond);
}  // namespace
