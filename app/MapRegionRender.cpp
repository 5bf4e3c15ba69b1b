#include "MapRegionRender.h"

#include "ColorHelpers.h"
#include "MainState.h"
#include "MapRenderer.h"
#include "Preferences.h"
#include "TerrainLevels.h"
#include "TerrainSetLink.h"
#include "ViewGeometry.h"
#include "ZoomGeometry.h"

#include <tuple>

#include <algorithm>
#include <utility>

namespace {
// The whole map's picture as a view with hex 0 at its top-left corner.
ViewGeometry WholeMapGeometry() {
  ViewGeometry view = CurrentViewGeometry();
  view.topLeft = 0;
  const QSize size = WholeMapPixelSize();
  view.viewWidth = size.width();
  view.viewHeight = size.height();
  return view;
}

// Paper around the map's edge hexes: a picture for paper shows the hexes on white, not the
// corners and staggered gaps between the edge hexes in the table colour. Only pixels left in
// the table colour turn white: what the map draws there (an edge hex's outline) stays. A table
// picture has no one colour to tell it by and is left as drawn.
void WhitenOutsideHexes(QImage& picture, const QRect& region) {
  const ViewGeometry view = WholeMapGeometry();
  if (!view.hexGrid() || !Prefs.tableImage.isNull()) return;
  const QRgb table = TColorToRgb(Prefs.tableColor) | 0xFF000000u;
  const int band = std::max(view.cellSize, std::max(view.pitchX, view.pitchY));
  const QRgb white = qRgb(255, 255, 255);
  for (int y = 0; y < picture.height(); ++y) {
    const int my = region.top() + y;
    const bool rowNearEdge = my < band || my >= view.viewHeight - band;
    QRgb* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      const int mx = region.left() + x;
      // Only pixels within a cell of the picture's edge can lie outside every hex.
      if (!rowNearEdge && mx >= band && mx < view.viewWidth - band) {
        x = std::max(x, view.viewWidth - band - region.left() - 1);
        continue;
      }
      if ((line[x] | 0xFF000000u) == table && HexAtViewPixel(view, mx, my) < 0) line[x] = white;
    }
  }
}
}  // namespace

QSize WholeMapPixelSize() {
  // Cells reach past their pitch: the last column and row end a whole cell after their start,
  // and the staggered half hex of odd columns (rows) hangs half a pitch lower (further right).
  const int pitchX = HexPitchXAt(DrawLevel);
  const int pitchY = HexPitchYAt(DrawLevel);
  const int columns = MapData.Columns, rows = MapData.Rows;
  if (columns <= 0 || rows <= 0 || pitchX <= 0 || pitchY <= 0) return QSize(0, 0);
  const int cell = std::max({TerrainCellSizeAt(DrawLevel), pitchX, pitchY});
  const int grid = TerrainGridType();
  int width = pitchX * (columns - 1) + (grid == 3 ? pitchX : cell);
  int height = pitchY * (rows - 1) + (grid == 3 ? pitchY : cell);
  if (grid == 1 && columns > 1) height += pitchY / 2;
  if (grid == 2 && rows > 1) width += pitchX / 2;
  return QSize(width, height);
}

int StripHeightFor(int width, qint64 bytes) {
  const int pitchY = std::max(1, HexPitchYAt(DrawLevel));
  const qint64 rowBytes = std::max<qint64>(1, qint64(width) * 4);
  return int(std::max<qint64>(pitchY, bytes / rowBytes));
}

bool RenderMapRegion(const QRect& region, QImage& out) {
  const int pitchX = HexPitchXAt(DrawLevel);
  const int pitchY = HexPitchYAt(DrawLevel);
  if (!MapData.Loaded || MapData.HexCount <= 0 || MapData.Columns <= 0 || pitchX <= 0 ||
      pitchY <= 0 || region.isEmpty())
    return false;
  // Cells reach past their pitch into the next row and column: the hexes of one row and column
  // before the region and after it are drawn too, in the order a whole-map picture draws them.
  const int firstRow = std::clamp(region.top() / pitchY - 1, 0, MapData.Rows - 1);
  const int firstColumn = std::clamp(region.left() / pitchX - 1, 0, MapData.Columns - 1);
  const int lastRow = std::clamp(region.bottom() / pitchY + 1, 0, MapData.Rows - 1);
  const int lastColumn = std::clamp(region.right() / pitchX + 1, 0, MapData.Columns - 1);
  // The renderer adds the row above and the column left of a top-left hex inside the map.
  const int originRow = firstRow - (firstRow > 0 ? 1 : 0);
  const int originColumn = firstColumn - (firstColumn > 0 ? 1 : 0);
  // A cell more each way: the last hexes reach a cell, not a pitch, past their start.
  const int cell = std::max({TerrainCellSizeAt(DrawLevel), pitchX, pitchY});
  const int width = (lastColumn + 1 - originColumn) * pitchX + cell;
  const int height = (lastRow + 1 - originRow) * pitchY + cell;

  // Nothing picks on a picture drawn for paper: the pick maps are a pixel each, so that
  // drawing into them costs neither time nor memory.
  QImage buffers[4] = {QImage(width, height, QImage::Format_RGB32),
                       QImage(1, 1, QImage::Format_RGB32), QImage(1, 1, QImage::Format_RGB32),
                       QImage(1, 1, QImage::Format_RGB32)};
  for (const QImage& buffer : buffers)
    if (buffer.isNull()) return false;
  // The view's own state, put back below whatever the render does.
  std::swap(MapBuffer, buffers[0]);
  std::swap(ObjectPickMap, buffers[1]);
  std::swap(UnitSpareMap, buffers[2]);
  std::swap(UnitSelectionMap, buffers[3]);
  const auto saved = std::make_tuple(MapBufferWidth, MapBufferHeight, ViewTopLeftHex,
                                     ViewBufferOffsetX, ViewBufferOffsetY);
  MapBufferWidth = width;
  MapBufferHeight = height;
  ViewTopLeftHex = firstRow * MapData.Columns + firstColumn;
  const bool drawn = DrawMapView();
  std::tie(MapBufferWidth, MapBufferHeight, ViewTopLeftHex, ViewBufferOffsetX,
           ViewBufferOffsetY) = saved;
  std::swap(MapBuffer, buffers[0]);
  std::swap(ObjectPickMap, buffers[1]);
  std::swap(UnitSpareMap, buffers[2]);
  std::swap(UnitSelectionMap, buffers[3]);
  if (!drawn) return false;
  out = buffers[0].copy(region.translated(-originColumn * pitchX, -originRow * pitchY));
  if (out.isNull()) return false;
  WhitenOutsideHexes(out, region);
  return true;
}
