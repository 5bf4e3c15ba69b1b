/*
 * Paints a two-cell terrain sheet in memory and points the renderer's globals at it, along with
 * the zoom, an empty map and the view size. Layers are added after construction, because their
 * tables take their length from that map. All of this state is global, so two fixtures alive at
 * once would overwrite each other.
 */
#include "RenderFixture.h"

#include "InMemoryMap.h"
#include "MainState.h"
#include "MapRenderer.h"
#include "MapViewState.h"
#include "Preferences.h"
#include "SymbolSetModel.h"
#include "ZoomGeometry.h"

RenderFixture::RenderFixture(int columns, int rows, int viewWidth, int viewHeight, int cellSize,
                             int gridType)
    : cell(cellSize) {
  QImage sheet(2 * cellSize, cellSize, QImage::Format_RGB32);
  sheet.fill(Qt::black);
  for (int y = 0; y < cellSize; ++y)
    for (int x = 0; x < cellSize; ++x) {
      sheet.setPixel(x, y, Red);
      sheet.setPixel(cellSize + x, y, Green);
    }
  // With 10-pixel cells this is sheet pixel (15, 5), or (5, 5) within the second cell.
  sheet.setPixel(cellSize + cellSize / 2, cellSize / 2, qRgb(0, 0, 0));
  symbol_data set = SheetTerrainSet(gridType, {QStringLiteral("Clear"), QStringLiteral("Woods")}, {sheet, sheet});
  MaskSheetTerrainSet(set);
  TerrainSymbolSets = {set};
  // Grid type 1 narrows the column pitch and type 2 the row pitch to four fifths of a cell,
  // rounded down: 10 gives 8, 12 gives 9.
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

  StartEmptyMap(columns, rows);
  KeepLayerOrder = false;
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
  // One entry per hex lets a test index by hex number straight away; kinds not listed below get no
  // table.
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

// Forcing alpha to 255 lets the result compare equal to colours made with qRgb.
QRgb RenderFixture::bufferPixel(int x, int y) const { return MapBuffer.pixel(x, y) | 0xFF000000; }
