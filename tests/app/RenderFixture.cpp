#include "RenderFixture.h"

#include "MainState.h"
#include "MapRenderer.h"
#include "MapViewState.h"
#include "Preferences.h"
#include "SymbolSetModel.h"
#include "ZoomGeometry.h"

RenderFixture::RenderFixture(int columns, int rows, int viewWidth, int viewHeight, int cellSize,
                             int gridType)
    : cell(cellSize) {
  symbol_data set;
  set.SetType = 1;
  set.GridType = gridType;
  set.HexFlag = gridType < 3 ? 1 : 0;
  set.LevelCount = 1;
  set.CellSizes = {cellSize, cellSize};
  QImage sheet(2 * cellSize, cellSize, QImage::Format_RGB32);
  sheet.fill(Qt::black);
  for (int y = 0; y < cellSize; ++y)
    for (int x = 0; x < cellSize; ++x) {
      sheet.setPixel(x, y, Red);
      sheet.setPixel(cellSize + x, y, Green);
    }
  sheet.setPixel(cellSize + cellSize / 2, cellSize / 2, qRgb(0, 0, 0));
  for (int i = 0; i < 2; ++i) {
    symbol_data_struct symbol;
    symbol.Name = i == 0 ? QStringLiteral("Clear") : QStringLiteral("Woods");
    symbol.Left = {i * cellSize, i * cellSize};
    symbol.Top = {0, 0};
    symbol.Right = {i * cellSize + cellSize - 1, i * cellSize + cellSize - 1};
    symbol.Bottom = {cellSize - 1, cellSize - 1};
    set.Symbols.push_back(symbol);
  }
  set.SymbolCount = 2;
  set.LevelImages.resize(2);
  for (unit_symbol_struct& level : set.LevelImages) {
    level.Sheet = sheet;
    level.Mask = BuildMaskFor(sheet);
  }
  TerrainSymbolSets = {set};
  const int pitchX = gridType == 1 ? 4 * cellSize / 5 : cellSize;
  const int pitchY = gridType == 2 ? 4 * cellSize / 5 : cellSize;
  HexPitchX = {pitchX, pitchX};
  HexPitchY = {pitchY, pitchY};
  DrawLevel = 1;
  ZoomPercent = 100;
  ZoomLevel = 0;
  ZoomByLevels = false;
  GridOverlayImage = QImage();
  NoGridOverlay = 1;

  MapLayers.clear();
  LayerDrawOrder.clear();
  LineDefinitions.clear();
  ActiveLayer = -1;
  KeepLayerOrder = false;
  MapData = map_data_struct();
  MapData.Columns = columns;
  MapData.Rows = rows;
  MapData.HexCount = columns * rows;
  MapData.Loaded = true;
  ViewTopLeftHex = 0;
  ViewWidth = viewWidth;
  ViewHeight = viewHeight;
  MapBuffer = QImage();
  Prefs.tableImage = QImage();
  Prefs.tableColor = MakeColor(0, 0, 128);
  AllocViewBuffers();
}

RenderFixture::~RenderFixture() {
  TerrainSymbolSets.clear();
  MapLayers.clear();
  LayerDrawOrder.clear();
  LineDefinitions.clear();
  MapData = map_data_struct();
  MapBuffer = QImage();
  ObjectPickMap = QImage();
  ViewTopLeftHex = 0;
  ActiveLayer = -1;
  KeepLayerOrder = false;
  ZoomByLevels = false;
}

int RenderFixture::addLayer(uint8_t kind) {
  layer_struct layer;
  layer.Kind = kind;
  layer.On = 1;
  const int n = MapData.HexCount;
  switch (kind) {
    case LayerSymbols: layer.Symbols.resize(n); break;
    case LayerHexLines: layer.HexLines.resize(n); break;
    case LayerHexSides: layer.HexSides.resize(n); break;
    case LayerElevations: layer.Elevations.resize(n); break;
    case LayerText: layer.Texts.resize(n); break;
    default: break;
  }
  MapLayers.push_back(layer);
  const int slot = int(MapLayers.size()) - 1;
  LayerDrawOrder.push_back(slot);
  return slot;
}

QRgb RenderFixture::bufferPixel(int x, int y) const { return MapBuffer.pixel(x, y) | 0xFF000000; }
