// Speed of the map view: a full render of a 1920 x 1080 view of a 300 x 300 map with symbol,
// hex-line, hex-side, elevation and text layers, at 100 per cent and at the largest zoom, and
// the copy of the buffer to the window that a drag repeats.
#include "MainState.h"
#include "MapGlobals.h"
#include "MapRenderer.h"
#include "MapViewState.h"
#include "Preferences.h"
#include "SheetPixels.h"
#include "SymbolSetModel.h"
#include "ZoomGeometry.h"

#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {
constexpr int Columns = 300;
constexpr int Rows = 300;
constexpr int SymbolCount = 8;

// A vertical-hex terrain set with one own level of `cell` pixels, its display level at
// `percent` per cent, and a map of every layer kind the view draws per hex.
void BuildMap(int cell, int percent) {
  const int shown = cell * percent / 100;
  symbol_data set;
  set.SetType = 1;
  set.GridType = 1;
  set.HexFlag = 1;
  set.LevelCount = 1;
  set.CellSizes = {cell, shown};
  set.LevelImages.resize(2);
  for (int level = 0; level < 2; ++level) {
    const int size = level == 0 ? cell : shown;
    QImage sheet(SymbolCount * size, size, QImage::Format_RGB32);
    sheet.fill(Qt::black);
    QPainter painter(&sheet);
    for (int i = 0; i < SymbolCount; ++i)
      painter.fillRect(i * size + 1, 1, size - 2, size - 2, QColor::fromHsv(i * 40, 200, 200));
    painter.end();
    set.LevelImages[level].Sheet = sheet;
    set.LevelImages[level].Mask = BuildMaskFor(sheet);
  }
  for (int i = 0; i < SymbolCount; ++i) {
    symbol_data_struct symbol;
    symbol.Left = {i * cell, i * shown};
    symbol.Top = {0, 0};
    symbol.Right = {i * cell + cell - 1, i * shown + shown - 1};
    symbol.Bottom = {cell - 1, shown - 1};
    set.Symbols.push_back(symbol);
  }
  TerrainSymbolSets = {set};
  HexPitchX = {4 * cell / 5, 4 * shown / 5};
  HexPitchY = {cell - 1, shown - 1};
  DrawLevel = 1;
  ZoomPercent = percent;
  NoGridOverlay = 1;
  LineEndpoints.assign(2, hexline_endpoints());

  linedefs_struct road;
  road.Colour = MakeColor(200, 160, 60);
  road.Widths = {3, 3};
  road.PenStyle = 4;
  linedefs_struct river;
  river.Colour = MakeColor(40, 80, 220);
  river.Widths = {2, 2};
  river.PenStyle = 1;
  LineDefinitions = {road, river};

  const int hexes = Columns * Rows;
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
  layer_struct sides;
  sides.Kind = LayerHexSides;
  sides.On = 1;
  sides.HexSides.resize(hexes);
  for (int h = 0; h < hexes; h += 5) sides.HexSides[h] = {hxside_struct{1, 4 | 2}};
  layer_struct elevations;
  elevations.Kind = LayerElevations;
  elevations.On = 1;
  elevations.Elevations.resize(hexes);
  for (int h = 0; h < hexes; ++h) elevations.Elevations[h] = h % 500;
  layer_struct texts;
  texts.Kind = LayerText;
  texts.On = 1;
  texts.Texts.resize(hexes);
  for (int h = 0; h < hexes; h += 11) {
    text_struct label;
    label.FontName = "DejaVu Sans";
    label.Text = "Hill";
    label.Colour = MakeColor(255, 255, 255);
    label.Sizes = {8, 8};
    label.Positions = {8, 8};
    texts.Texts[h] = {label};
  }
  for (layer_struct* layer : {&symbols, &lines, &sides, &elevations, &texts}) {
    MapLayers.push_back(*layer);
    LayerDrawOrder.push_back(int(MapLayers.size()) - 1);
  }
  ActiveLayer = -1;
  MapData = map_data_struct();
  MapData.Columns = Columns;
  MapData.Rows = Rows;
  MapData.HexCount = hexes;
  MapData.Loaded = true;
  ViewWidth = 1920;
  ViewHeight = 1080;
  ViewTopLeftHex = 40 * Columns + 40;
  MapBuffer = QImage();
  Prefs.tableImage = QImage();
  AllocViewBuffers();
}

QGuiApplication& App() {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  // Drawing needs no screen: run headless unless told otherwise.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  return app;
}

void BM_DrawMapView(benchmark::State& state) {
  App();
  BuildMap(40, int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(DrawMapView());
  state.SetLabel(std::to_string(state.range(0)) + "%");
}
BENCHMARK(BM_DrawMapView)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_CopyBufferToWindow(benchmark::State& state) {
  App();
  BuildMap(40, 100);
  DrawMapView();
  QImage window(ViewWidth, ViewHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&window);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), MapBuffer,
                      QRect(ViewBufferOffsetX, ViewBufferOffsetY, ViewWidth, ViewHeight));
    painter.end();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyBufferToWindow)->Unit(benchmark::kMillisecond);
}  // namespace
