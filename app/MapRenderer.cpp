#include "MapRenderer.h"

#include "GameRecords.h"
#include "LayerDrawing.h"
#include "LocationLists.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "MapViewState.h"
#include "ObjectDrawing.h"
#include "Preferences.h"
#include "StackImages.h"
#include "TerrainCombinations.h"
#include "TerrainLevels.h"
#include "TerrainSetLink.h"
#include "ZoomGeometry.h"

#include <QPainter>
#include <vector>

namespace {
// Buffer pixels of the hexes of the last render, sized from the hex count so that maps of
// any size fit.
std::vector<int> hexPixelX;
std::vector<int> hexPixelY;
std::vector<int> drawnHexes;

ViewGeometry ViewFor(int topLeft) {
  ViewGeometry view = CurrentViewGeometry();
  view.topLeft = topLeft;
  return view;
}

// The pick maps must read black wherever nothing was drawn into them this frame. Clearing
// them costs buffer-sized stores, so each is cleared only when it was written since its last
// clear: any write detaches the picture, which changes its cache key. The unit selection map
// is cleared by the stacks, which know where they wrote.
void ClearPickMaps() {
  static qint64 clearedKeys[2] = {0, 0};
  QImage* picks[2] = {&UnitSpareMap, &ObjectPickMap};
  for (int i = 0; i < 2; ++i) {
    QImage& pick = *picks[i];
    if (pick.isNull() || pick.cacheKey() == clearedKeys[i]) continue;
    pick.fill(Qt::black);
    clearedKeys[i] = pick.cacheKey();
  }
  ClearUnitSelectionMap();
}

// Composes the stacks of the hexes just drawn that are not composed; a hex without pieces is
// composed as no picture. A frame of the same hexes with no stack dropped since the last pass
// finds them all composed, and skips the pass. Out of line, so that the layer loops of the
// render keep the code they had without it.
[[gnu::noinline]] void ComposeStacksOfDrawnHexes() {
  struct Pass {
    quint64 drops = 0;
    const stack_record_struct* records = nullptr;
    size_t hexes = 0;
    int first = -1, last = -1;
    bool operator==(const Pass&) const = default;
  };
  static Pass done;
  DynamicArray<stack_record_struct>& stacks = MapUnitIndex.stackImages;
  const DynamicArray<DynamicArray<int>>& units = MapUnitIndex.locations;
  if (units.size() != stacks.size() || drawnHexes.empty()) return;
  const Pass pass{StackDropCount(), stacks.data(), drawnHexes.size(), drawnHexes.front(), drawnHexes.back()};
  if (pass == done) return;
  for (int hex : drawnHexes) {
    stack_record_struct& stack = stacks[size_t(hex)];
    if (stack.composed) continue;
    if (units[size_t(hex)].empty()) stack.composed = true;
    else CurrentStackImage(hex);
  }
  done = pass;
}

bool MoveTopLeft(int newTopLeft) {
  if (newTopLeft < 0) return false;
  ViewTopLeftHex = newTopLeft;
  DrawMapView();
  return true;
}
}  // namespace

ViewGeometry CurrentViewGeometry() {
  ViewGeometry view;
  const int level = DrawLevel;
  view.columns = MapData.Columns;
  view.rows = MapData.Rows;
  view.gridType = TerrainGridType();
  view.pitchX = HexPitchXAt(level);
  view.pitchY = HexPitchYAt(level);
  view.cellSize = TerrainCellSizeAt(level);
  view.viewWidth = ViewWidth;
  view.viewHeight = ViewHeight;
  view.topLeft = ViewTopLeftHex;
  return view;
}

bool IsLayerShownAtZoom(int slot) {
  if (slot < 0 || slot >= int(MapLayers.size())) return false;
  const layer_struct& layer = MapLayers[slot];
  if (layer.On == 0) return false;
  if (ZoomByLevels) return true;
  return layer.ZoomFrom <= ZoomPercent && ZoomPercent <= layer.ZoomTo;
}

int HexToBufferPixel(int hex, bool noStagger, int& x, int& y) {
  return HexToBufferPixelIn(CurrentViewGeometry(), hex, noStagger, x, y);
}

void HexToViewPixel(int hex, int& x, int& y, bool centre) {
  HexToViewPixelIn(CurrentViewGeometry(), hex, x, y, centre);
}

void GetViewOriginPixel(int& x, int& y) {
  const ViewGeometry view = CurrentViewGeometry();
  x = view.column(ViewTopLeftHex) * view.pitchX;
  y = view.row(ViewTopLeftHex) * view.pitchY;
}

int GetViewBufferMargins() {
  return BufferMarginsFor(CurrentViewGeometry(), ViewBufferOffsetX, ViewBufferOffsetY);
}

bool DrawMapView() {
  if (!MapData.Loaded || MapData.HexCount == 0 || MapBuffer.isNull()) return false;
  const ViewGeometry view = CurrentViewGeometry();
  if (view.pitchX <= 0 || view.pitchY <= 0) return false;
  // A game whose per-hex lists were never made for this map gets them, with its stacks.
  if (!Units.empty() && MapUnitIndex.locations.size() != size_t(MapData.HexCount))
    RebuildOnMapList();
  const int savedTopLeft = ViewTopLeftHex;
  const QRect all(0, 0, MapBufferWidth, MapBufferHeight);
  {
    QPainter painter(&MapBuffer);
    // A copy, not a blend: clear parts of the picture must not let the last render through.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (!Prefs.tableImage.isNull()) painter.drawImage(all, Prefs.tableImage);
    else painter.fillRect(all, QColor::fromRgb(TColorToRgb(Prefs.tableColor)));
  }
  ClearPickMaps();
  int columns = MapBufferWidth / view.pitchX;
  int rows = MapBufferHeight / view.pitchY;
  const int margins = GetViewBufferMargins();
  if (margins & 1) {
    ViewTopLeftHex -= MapData.Columns;
    ++rows;
  }
  if (margins & 2) {
    ViewTopLeftHex -= 1;
    ++columns;
  }
  DrawVisibleLayers(ViewTopLeftHex, rows, columns);
  ViewTopLeftHex = savedTopLeft;
  return true;
}

void DrawVisibleLayers(int first, int rows, int columns) {
  if (MapData.Columns <= 0) return;
  rows = std::min(rows, MapData.Rows - first / MapData.Columns);
  columns = std::min(columns, MapData.Columns - first % MapData.Columns);
  if (rows <= 0 || columns <= 0) return;

  const ViewGeometry view = ViewFor(first);
  // Sized to this map exactly: a smaller map must not leave the old map's pixels answerable.
  if (int(hexPixelX.size()) != MapData.HexCount) {
    hexPixelX.assign(MapData.HexCount, 0);
    hexPixelY.assign(MapData.HexCount, 0);
  }
  drawnHexes.resize(size_t(rows) * size_t(columns));
  // Row by row and column by column, as HexToBufferPixelIn places them: the pitch times the
  // column and row after the top-left hex, with odd columns (rows) half a pitch lower (right).
  const int firstColumn = first % MapData.Columns;
  const int firstRow = first / MapData.Columns;
  const int halfDown = view.gridType == 1 ? view.pitchY / 2 : 0;
  const int halfRight = view.gridType == 2 ? view.pitchX / 2 : 0;
  size_t n = 0;
  for (int r = 0; r < rows; ++r) {
    const int rowShift = (firstRow + r) % 2 != 0 ? halfRight : 0;
    const int rowStart = first + r * MapData.Columns;
    for (int c = 0; c < columns; ++c) {
      const int hex = rowStart + c;
      hexPixelX[hex] = c * view.pitchX + rowShift;
      hexPixelY[hex] = r * view.pitchY + ((firstColumn + c) % 2 != 0 ? halfDown : 0);
      drawnHexes[n++] = hex;
    }
  }

  DynamicArray<int32_t> order = LayerDrawOrder;
  if (ActiveLayer >= 0 && !KeepLayerOrder) order.push_back(ActiveLayer);

  LayerPainter painter(MapBuffer, view);
  for (int slot : order) {
    if (!IsLayerShownAtZoom(slot)) continue;
    const layer_struct& layer = MapLayers[slot];
    switch (layer.Kind) {
      case LayerImage:
        painter.DrawImageLayer(slot, first, columns * view.pitchX, rows * view.pitchY);
        break;
      case LayerObjects:
        painter.end();
        DrawObjectLayer(slot);
        painter.begin();
        break;
      case LayerSymbols: {
        const int count = int(layer.Symbols.size());
        for (int hex : drawnHexes) {
          if (hex >= count) continue;
          for (int symbol : layer.Symbols[hex])
            painter.DrawSymbolAt(symbol, hexPixelX[hex], hexPixelY[hex]);
        }
        break;
      }
      case LayerHexLines:
        for (int hex : drawnHexes)
          painter.DrawHexLineEntries(slot, hex, hexPixelX[hex], hexPixelY[hex]);
        break;
      case LayerHexSides:
        for (int hex : drawnHexes)
          painter.DrawHexSideEntries(slot, hex, hexPixelX[hex], hexPixelY[hex]);
        break;
      case LayerElevations:
        for (int hex : drawnHexes)
          painter.DrawElevationNumber(slot, hex, hexPixelX[hex], hexPixelY[hex]);
        break;
      case LayerText:
        for (int hex : drawnHexes) painter.DrawHexTexts(slot, hex, hexPixelX[hex], hexPixelY[hex]);
        break;
      case LayerGrid:
        for (int hex : drawnHexes) painter.DrawGridOverlay(hexPixelX[hex], hexPixelY[hex]);
        break;
      default:
        break;
    }
  }
  // Fill mode marks every hex with the combination a fill there would flood, "X" for none.
  if ((DesignMode == 3 || SavedDesignMode == 3) && !HexTerrainIds.empty()) {
    const int ids = int(HexTerrainIds.size());
    for (int hex : drawnHexes) {
      if (hex >= ids) continue;
      const int id = HexTerrainIds[size_t(hex)];
      painter.DrawFillMark(hexPixelX[hex], hexPixelY[hex],
                           id > 0 ? QString::number(id) : QStringLiteral("X"));
    }
  }
  if (StructuredMove.active) painter.DrawMovePath(StructuredMove.path);
  // The pieces: each hex's cached stack copied in, composed first where the hex's pieces or
  // the viewer changed since it was last drawn (or it was never drawn).
  if (GameVals.drawStacks && !Units.empty() &&
      MapUnitIndex.stackImages.size() == size_t(MapData.HexCount)) {
    painter.end();
    ComposeStacksOfDrawnHexes();
    for (int hex : drawnHexes)
      if (MapUnitIndex.stackImages[size_t(hex)].pictures)
        DrawStackImage(hex, hexPixelX[hex], hexPixelY[hex]);
    painter.begin();
  }
  painter.DrawHexMarks();
}

bool CachedHexPixel(int hex, int& x, int& y) {
  if (hex < 0 || hex >= int(hexPixelX.size())) return false;
  x = hexPixelX[hex];
  y = hexPixelY[hex];
  return true;
}

bool ScrollViewRight(int n) { return MoveTopLeft(ScrolledRight(CurrentViewGeometry(), n)); }
bool ScrollViewLeft(int n) { return MoveTopLeft(ScrolledLeft(CurrentViewGeometry(), n)); }
bool ScrollViewUp(int n) { return MoveTopLeft(ScrolledUp(CurrentViewGeometry(), n)); }
bool ScrollViewDown(int n) { return MoveTopLeft(ScrolledDown(CurrentViewGeometry(), n)); }

void ScrollHexIntoView(int hex) {
  const HexIntoViewSteps steps = StepsToShowHex(CurrentViewGeometry(), hex);
  if (steps.centre) {
    CenterViewOnHex(hex);
    return;
  }
  // Both moves are made on the geometry first, so the map is drawn once, not once per move.
  ViewGeometry view = CurrentViewGeometry();
  const int start = view.topLeft;
  int moved = -1;
  if (steps.dx < 0) moved = ScrolledLeft(view, -steps.dx);
  else if (steps.dx > 0) moved = ScrolledRight(view, steps.dx);
  if (moved >= 0) view.topLeft = moved;
  moved = -1;
  if (steps.dy < 0) moved = ScrolledUp(view, -steps.dy);
  else if (steps.dy > 0) moved = ScrolledDown(view, steps.dy);
  if (moved >= 0) view.topLeft = moved;
  if (view.topLeft != start) MoveTopLeft(view.topLeft);
}

void CenterViewOnHex(int hex) { MoveTopLeft(CentredTopLeft(CurrentViewGeometry(), hex)); }
