// The printed hex label the read-out computes on every pointer move (one million labels on a
// 250 x 250 map carrying 20 sheets), and resizing a 250 x 250 map of eight filled layers.
#include "HexLabels.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "MapResize.h"
#include "TerrainSetLink.h"

#include <benchmark/benchmark.h>

namespace {
constexpr int kSide = 250;

void SetUpMap() {
  terrain_set_link_struct link;
  link.Loaded = [] { return true; };
  link.GridType = [] { return 1; };
  link.HexFlag = [] { return true; };
  InstallTerrainSetLink(link);
  ClearMapLayers();
  MapData.Columns = kSide;
  MapData.Rows = kSide;
  MapData.HexCount = kSide * kSide;
  MapData.Loaded = true;
}

// Five sheets across and four down, each numbered from 1 in its own style; hexes past the last
// sheet fall in none, so some walks visit all twenty.
void AddTwentySheets() {
  MapSheets.clear();
  for (int i = 0; i < 20; ++i) {
    map_sheet_type_struct s;
    s.FirstColumn = (i % 5) * 48;
    s.FirstRow = (i / 5) * 60;
    s.LastColumn = s.FirstColumn + 47;
    s.LastRow = s.FirstRow + 59;
    s.Name = QStringLiteral("Sheet %1").arg(i + 1);
    s.Flags = uint8_t(0x01 | 0x02 | 0x08 | 0x10 | 0x20 | (i % 2 ? 0x04 : 0) | (i % 3 ? 0x40 : 0));
    s.ColumnStart = 1;
    s.RowStart = 1;
    s.ColumnChars = 2;
    s.RowChars = 2;
    MapSheets.push_back(s);
  }
}

void BM_OneMillionHexLabels(benchmark::State& state) {
  SetUpMap();
  AddTwentySheets();
  for (auto _ : state) {
    qsizetype length = 0;
    for (int i = 0; i < 1000000; ++i) length += GetHexLabel(i % (kSide * kSide)).size();
    benchmark::DoNotOptimize(length);
  }
  MapSheets.clear();
}
BENCHMARK(BM_OneMillionHexLabels)->Unit(benchmark::kMillisecond);

void FillEightLayers() {
  SetUpMap();
  const int symbols1 = AllocSymbolLayer();
  const int symbols2 = AllocSymbolLayer();
  const int lines = AllocHexLineLayer();
  const int sides = AllocHexSideLayer();
  const int elevations1 = AllocElevationLayer();
  const int elevations2 = AllocElevationLayer();
  const int texts = AllocTextLayer();
  const int symbols3 = AllocSymbolLayer();
  for (int slot : {symbols1, symbols2, lines, sides, elevations1, elevations2, texts, symbols3})
    LayerDrawOrder.push_back(slot);
  for (int hex = 0; hex < kSide * kSide; ++hex) {
    MapLayers[size_t(symbols1)].Symbols[size_t(hex)] = {1, 2};
    MapLayers[size_t(symbols3)].Symbols[size_t(hex)] = {3};
    if (hex % 3 == 0) MapLayers[size_t(symbols2)].Symbols[size_t(hex)] = {4};
    if (hex % 7 == 0) MapLayers[size_t(lines)].HexLines[size_t(hex)] = {hxline_struct{1, 1, 0}};
    if (hex % 5 == 0) MapLayers[size_t(sides)].HexSides[size_t(hex)] = {hxside_struct{1, 3}};
    MapLayers[size_t(elevations1)].Elevations[size_t(hex)] = hex % 300;
    MapLayers[size_t(elevations2)].Elevations[size_t(hex)] = hex % 40;
    if (hex % 50 == 0) {
      text_struct text;
      text.Text = "Hill";
      text.Sizes = {8, 10, 12};
      text.Positions = {4, 4, 4};
      MapLayers[size_t(texts)].Texts[size_t(hex)].push_back(text);
    }
  }
}

// One resize as the dialog applies it: trims first, then adds, at all four edges.
void BM_Resize250x250EightLayers(benchmark::State& state) {
  FillEightLayers();
  for (auto _ : state) {
    TrimRowsTop(2);
    TrimRowsBottom(2);
    TrimColumnsLeft(2);
    TrimColumnsRight(2);
    AddRowsTop(2);
    AddRowsBottom(2);
    AddColumnsLeft(2);
    AddColumnsRight(2);
    benchmark::DoNotOptimize(MapLayers.data());
  }
  ClearMapLayers();
}
BENCHMARK(BM_Resize250x250EightLayers)->Unit(benchmark::kMillisecond);
}  // namespace
