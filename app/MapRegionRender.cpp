#include "MapRegionRender.h"

#include "MainState.h"
#include "MapRenderer.h"
#include "TerrainLevels.h"
#include "ZoomGeometry.h"

#include <tuple>

#include <algorithm>
#include <utility>

QSize WholeMapPixelSize() {
  return QSize(HexPitchXAt(DrawLevel) * MapData.Columns, HexPitchYAt(DrawLevel) * MapData.Rows);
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
  const int width = (lastColumn + 1 - originColumn) * pitchX;
  const int height = (lastRow + 1 - originRow) * pitchY;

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
  return !out.isNull();
}
