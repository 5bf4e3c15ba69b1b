// Speed of the map view: a full render of a 1920 x 1080 view of a 300 x 300 map with symbol,
// hex-line, hex-side, elevation and text layers, at 100 per cent and at the largest zoom, with
// extra symbol layers, and the copy of the buffer to the window that a drag repeats; and the
// two-layer map (five terrain symbols at random, a second symbol layer on a tenth of the
// hexes) at every zoom, the whole map at 25 per cent, a scroll by one hex and a zoom step.
#include "BenchMap.h"
#include "DisplayLevel.h"
#include "FrameCount.h"
#include "GameRecords.h"
#include "LocationLists.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "MapRenderer.h"
#include "MapViewState.h"
#include "StackImages.h"
#include "SymbolSetModel.h"
#include "ZoomGeometry.h"

#include <QPainter>
#include <benchmark/benchmark.h>

namespace {
constexpr int Columns = 300;
constexpr int Rows = 300;
constexpr int SymbolCount = 8;

// A vertical-hex terrain set with one own level of `cell` pixels, its display level at
// `percent` per cent, and a map of every layer kind the view draws per hex.
void BuildMap(int cell, int percent) {
  UseBenchTerrainSet(SymbolCount, {cell, cell * percent / 100});
  DrawBenchTerrainLastLevel();
  StartEmptyMap(Columns, Rows);
  UseBenchLineDefinitions();
  AddBenchLayer(BenchSymbolLayer(SymbolCount));
  AddBenchLayer(BenchHexLineLayer(3));
  AddBenchLayer(BenchHexSideLayer(5));
  AddBenchLayer(BenchElevationLayer());
  AddBenchLayer(BenchTextLayer(11));
  UseBenchView(1920, 1080, 40 * Columns + 40);
}

// One frame, counted by callgrind. Every benchmark draws one frame before its loop, so what
// the renderer keeps between frames is built before the count starts.
bool MeasuredFrame() {
  QOR3_MEASURE_BEGIN();
  const bool drawn = DrawMapView();
  QOR3_MEASURE_END();
  return drawn;
}

// Arguments: zoom per cent, extra full symbol layers on top of the five kinds.
void BM_DrawMapView(benchmark::State& state) {
  BuildMap(40, int(state.range(0)));
  for (int extra = 0; extra < state.range(1); ++extra) {
    layer_struct layer = MapLayers[0];
    for (size_t h = 0; h < layer.Symbols.size(); ++h) layer.Symbols[h] = {int((h * 5 + 3) % SymbolCount)};
    MapLayers.push_back(layer);
    LayerDrawOrder.push_back(int(MapLayers.size()) - 1);
  }
  DrawMapView();
  for (auto _ : state) benchmark::DoNotOptimize(MeasuredFrame());
  state.SetLabel(std::to_string(state.range(0)) + "%, " + std::to_string(state.range(1)) +
                 " extra symbol layers");
}
BENCHMARK(BM_DrawMapView)
    ->Args({100, 0})
    ->Args({200, 0})
    ->Args({100, 1})
    ->Args({100, 2})
    ->Unit(benchmark::kMillisecond);

// A unit set of four 30-pixel pieces with cut corners (pure black).
void UseBenchPieceSet() {
  constexpr int size = 30;
  std::vector<QImage> pieces;
  for (int s = 0; s < 4; ++s) {
    QImage piece(size, size, QImage::Format_RGB32);
    piece.fill(Qt::black);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if (x + y >= 4 && x + y <= 2 * size - 6) piece.setPixel(x, y, QColor::fromHsv(s * 90, 200, 220).rgb());
    pieces.push_back(piece);
  }
  UnitSymbolSets = {PictureUnitSet(pieces)};
}

// A frame of the five-kind map at 100 per cent with `stacks` stacks of three pieces on hexes
// in the window, against the same frame with none: the stacks are composed before the count,
// so the frame only copies them.
void BM_DrawMapViewWithStacks(benchmark::State& state) {
  BuildMap(40, 100);
  UseBenchPieceSet();
  Units.clear();
  const ViewGeometry view = CurrentViewGeometry();
  const int visibleColumns = ViewWidth / view.pitchX;
  const int stacks = int(state.range(0));
  for (int i = 0; i < stacks; ++i) {
    const int hex = ViewTopLeftHex + (i / visibleColumns) * Columns + i % visibleColumns;
    for (int p = 0; p < 3; ++p) {
      units_struct unit;
      unit.symbol = (i + p) % 4;
      unit.location = hex;
      Units.push_back(unit);
    }
  }
  GameVals.loggedOnPlayer = -1;
  GameVals.drawStacks = true;
  MapUnitIndex = UIMapSel_struct{};
  for (int u = 0; u < int(Units.size()); ++u) MapUnitIndex.onMap.push_back(u);
  RebuildLocationLists(-1, false);
  ForgetAllStackImages();
  DrawMapView();
  for (auto _ : state) benchmark::DoNotOptimize(MeasuredFrame());
  state.SetLabel(std::to_string(stacks) + " stacks");
  Units.clear();
  MapUnitIndex = UIMapSel_struct{};
  UnitSymbolSets.clear();
}
BENCHMARK(BM_DrawMapViewWithStacks)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

// The two-layer map: a one-level vertical-hex set of 40-pixel cells whose symbols are hexes
// (pure black corners), five terrain symbols at random and a second layer with holed symbols
// on a tenth of the hexes; the display level is built for the zoom as the zoom box does.
constexpr int TwoLayerCell = 40;
constexpr int TwoLayerSymbols = 8;

QRgb TwoLayerPixel(int symbol, int x, int y) {
  const int c = TwoLayerCell;
  const int corner = c / 5;
  // The hex's slanted sides leave pure black corners.
  const int slant = corner * std::abs(2 * y - (c - 1)) / (c - 1);
  if (x < slant || c - 1 - x < slant) return qRgb(0, 0, 0);
  if (symbol >= 5 && (x / 4 + y / 4) % 3 == 0) return qRgb(0, 0, 0);
  return QColor::fromHsv(symbol * 40, 150 + (x + y) % 50, 200).rgb();
}

void BuildTwoLayerMap(int percent, int viewWidth, int viewHeight) {
  QImage sheet(TwoLayerSymbols * TwoLayerCell, TwoLayerCell, QImage::Format_RGB32);
  for (int s = 0; s < TwoLayerSymbols; ++s)
    for (int y = 0; y < TwoLayerCell; ++y)
      for (int x = 0; x < TwoLayerCell; ++x) sheet.setPixel(s * TwoLayerCell + x, y, TwoLayerPixel(s, x, y));
  UseBenchTerrainSheets(TwoLayerSymbols, {sheet});
  StartEmptyMap(Columns, Rows);
  uint32_t random = 1;
  auto next = [&random](int bound) {
    random = random * 1103515245u + 12345u;
    return int((random >> 16) % uint32_t(bound));
  };
  for (int layerIndex = 0; layerIndex < 2; ++layerIndex) {
    layer_struct layer;
    layer.Kind = LayerSymbols;
    layer.On = 1;
    layer.Symbols.resize(Columns * Rows);
    for (map_ter_sym_struct& hex : layer.Symbols) {
      if (layerIndex == 0) hex.push_back(next(5));
      else if (next(10) == 0) hex.push_back(5 + next(3));
    }
    AddBenchLayer(layer);
  }
  BuildScaledZoomLevel(percent, -1);
  NoGridOverlay = 1;
  UseBenchView(viewWidth, viewHeight, 0);
  const ViewGeometry view = CurrentViewGeometry();
  const int visibleColumns = view.pitchX > 0 ? viewWidth / view.pitchX : Columns;
  const int visibleRows = view.pitchY > 0 ? viewHeight / view.pitchY : Rows;
  const int column = std::max(0, (Columns - visibleColumns) / 2) & ~1;
  const int row = std::max(0, (Rows - visibleRows) / 2);
  ViewTopLeftHex = row * Columns + column;
  DrawMapView();
}

void BM_TwoLayers(benchmark::State& state) {
  BuildTwoLayerMap(int(state.range(0)), 1920, 1080);
  for (auto _ : state) benchmark::DoNotOptimize(MeasuredFrame());
  state.SetLabel(std::to_string(state.range(0)) + "%");
}
BENCHMARK(BM_TwoLayers)
    ->Arg(10)->Arg(25)->Arg(50)->Arg(100)->Arg(150)->Arg(200)
    ->Unit(benchmark::kMillisecond);

// The whole map at 25 per cent in one view.
void BM_TwoLayersWholeMap(benchmark::State& state) {
  BuildTwoLayerMap(25, 1, 1);
  const ViewGeometry view = CurrentViewGeometry();
  BuildTwoLayerMap(25, Columns * view.pitchX + view.cellSize, Rows * view.pitchY + view.cellSize);
  ViewTopLeftHex = 0;
  DrawMapView();
  for (auto _ : state) benchmark::DoNotOptimize(MeasuredFrame());
  state.SetLabel(std::to_string(ViewWidth) + " x " + std::to_string(ViewHeight));
}
BENCHMARK(BM_TwoLayersWholeMap)->Unit(benchmark::kMillisecond);

// A scroll by one hex to the right and back, each a full redraw, at 100 per cent.
void BM_TwoLayersScrollOneHex(benchmark::State& state) {
  BuildTwoLayerMap(100, 1920, 1080);
  const int start = ViewTopLeftHex;
  for (auto _ : state) {
    ViewTopLeftHex = ViewTopLeftHex == start ? start + 1 : start;
    benchmark::DoNotOptimize(MeasuredFrame());
  }
}
BENCHMARK(BM_TwoLayersScrollOneHex)->Unit(benchmark::kMillisecond);

// A zoom step between 100 and 110 per cent: the display level, the buffers and the frame.
void BM_TwoLayersZoomStep(benchmark::State& state) {
  BuildTwoLayerMap(100, 1920, 1080);
  int percent = 100;
  for (auto _ : state) {
    percent = percent == 100 ? 110 : 100;
    QOR3_MEASURE_BEGIN();
    BuildScaledZoomLevel(percent, -1);
    AllocViewBuffers();
    benchmark::DoNotOptimize(DrawMapView());
    QOR3_MEASURE_END();
  }
}
BENCHMARK(BM_TwoLayersZoomStep)->Unit(benchmark::kMillisecond);

void BM_CopyBufferToWindow(benchmark::State& state) {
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
