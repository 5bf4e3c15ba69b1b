// Printing a whole map to PDF on a grid of 4 x 4 sheets at scale 100: the time, and the peak
// memory of a process that does nothing else (the print runs in a child process, whose peak
// resident size is reported as "peak_MiB"). The map is drawn a strip at a time, so the peak
// should not grow with the map: compare the 150 x 150 and 300 x 300 runs.
#include "MainState.h"
#include "MapGlobals.h"
#include "MapRegionRender.h"
#include "MapRenderer.h"
#include "MapViewState.h"
#include "Preferences.h"
#include "PrintLayout.h"
#include "SheetPixels.h"
#include "SymbolSetModel.h"
#include "TPrintMap.h"
#include "ZoomGeometry.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr int SymbolCount = 8;
constexpr int Cell = 40;

QGuiApplication& App() {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  return app;
}

// A vertical-hex map of `size` x `size` hexes, two symbols per hex and a hex-line layer.
void BuildMap(int size) {
  symbol_data set;
  set.SetType = 1;
  set.GridType = 1;
  set.HexFlag = 1;
  set.LevelCount = 1;
  set.CellSizes = {Cell, Cell};
  set.LevelImages.resize(2);
  QImage sheet(SymbolCount * Cell, Cell, QImage::Format_RGB32);
  sheet.fill(Qt::black);
  QPainter painter(&sheet);
  for (int i = 0; i < SymbolCount; ++i)
    painter.fillRect(i * Cell + 1, 1, Cell - 2, Cell - 2, QColor::fromHsv(i * 40, 200, 200));
  painter.end();
  for (unit_symbol_struct& level : set.LevelImages) {
    level.Sheet = sheet;
    level.Mask = BuildMaskFor(sheet);
  }
  for (int i = 0; i < SymbolCount; ++i) {
    symbol_data_struct symbol;
    symbol.Left = {i * Cell, i * Cell};
    symbol.Top = {0, 0};
    symbol.Right = {i * Cell + Cell - 1, i * Cell + Cell - 1};
    symbol.Bottom = {Cell - 1, Cell - 1};
    set.Symbols.push_back(symbol);
  }
  set.SymbolCount = SymbolCount;
  TerrainSymbolSets = {set};
  HexPitchX = {4 * Cell / 5, 4 * Cell / 5};
  HexPitchY = {Cell - 1, Cell - 1};
  DrawLevel = 1;
  ZoomPercent = 100;
  NoGridOverlay = 1;
  linedefs_struct road;
  road.Colour = MakeColor(200, 160, 60);
  road.Widths = {3, 3};
  LineDefinitions = {road};
  LineEndpoints.assign(2, hexline_endpoints());

  const int hexes = size * size;
  MapLayers.clear();
  LayerDrawOrder.clear();
  layer_struct symbols;
  symbols.Kind = LayerSymbols;
  symbols.On = 1;
  symbols.Symbols.resize(hexes);
  for (int h = 0; h < hexes; ++h) symbols.Symbols[h] = {h % SymbolCount, (h / 7) % SymbolCount};
  layer_struct lines;
  lines.Kind = LayerHexLines;
  lines.On = 1;
  lines.HexLines.resize(hexes);
  for (int h = 0; h < hexes; h += 3) lines.HexLines[h] = {hxline_struct{0, 1, 128}};
  for (layer_struct* layer : {&symbols, &lines}) {
    MapLayers.push_back(*layer);
    LayerDrawOrder.push_back(int(MapLayers.size()) - 1);
  }
  ActiveLayer = -1;
  MapData = map_data_struct();
  MapData.Columns = size;
  MapData.Rows = size;
  MapData.HexCount = hexes;
  MapData.Loaded = true;
  ViewWidth = 1920;
  ViewHeight = 1080;
  ViewTopLeftHex = 0;
  MapBuffer = QImage();
  Prefs.tableImage = QImage();
  AllocViewBuffers();
}

// Prints the map at scale 100 on 4 x 4 sheets of a 300-dpi printer.
bool PrintFourByFour(const QString& file) {
  PrintLayout layout;
  layout.picture = WholeMapPixelSize();
  const QSize sheet((layout.picture.width() + 3) / 4, (layout.picture.height() + 3) / 4);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  printer.setResolution(300);
  printer.setPageSize(QPageSize(QSizeF(sheet.width() / 300.0, sheet.height() / 300.0), QPageSize::Inch));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
  printer.setFullPage(true);
  layout.sheet = QSize(printer.width(), printer.height());
  layout.scale = 100;
  return layout.pageCount() == 16 && PrintMapSheets(printer, layout);
}

void BM_PrintToPdfFourByFour(benchmark::State& state) {
  App();
  const int size = int(state.range(0));
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("map.pdf"));
  long peakKiB = 0;
  for (auto _ : state) {
    // A child process of its own, so its peak resident size is this print's alone.
    const pid_t child = fork();
    if (child == 0) {
      BuildMap(size);
      _exit(PrintFourByFour(file) ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("printing failed");
    peakKiB = std::max(peakKiB, usage.ru_maxrss);
  }
  state.counters["peak_MiB"] = double(peakKiB) / 1024.0;
  state.counters["pdf_MiB"] = double(QFileInfo(file).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_PrintToPdfFourByFour)->Arg(75)->Arg(150)->Arg(225)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(2);
}  // namespace
