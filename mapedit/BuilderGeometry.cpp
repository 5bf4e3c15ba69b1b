/*
 * Pure arithmetic on tile positions, with no window and no state kept between calls. Positions are
 * in map hexes and the preview is in pixels: drawing and hit testing divide by the scale, dragging
 * multiplies by it. A dragged tile's position is truncated to a snap step, may then be pulled
 * against a neighbour's edge, and has its own rule for staying on even rows or columns. NoValue in
 * either coordinate marks a tile as not placed yet.
 */
#include "BuilderGeometry.h"

#include "HexGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
bool IsPlaced(const geo_maps_struct& tile) {
  return tile.FirstColumn != NoValue && tile.FirstRow != NoValue;
}

// Of a tile's far edge and its first line, the one nearer `at` (the far edge on a tie); 0
// instead when `at` lies nearer the map's edge than that.
int NearestEdge(int at, int first, int size) {
  // With first 10 and size 20 the far edge is 30. A drop at 27 is 3 from it and 17 from the first
  // line, so it gives 30; a drop at 4 is 6 from the first line but only 4 from the map's edge, so
  // it gives 0.
  const int farEdge = first + size;
  const int toFar = std::abs(at - farEdge);
  const int toFirst = std::abs(at - first);
  const int edge = toFar <= toFirst ? farEdge : first;
  const int distance = std::min(toFar, toFirst);
  return at < distance ? 0 : edge;
}
}  // namespace

QString TileGridPositionText(const geo_maps_struct& tile) {
  QString text;
  if (!IsPlaced(tile)) {
    text = QStringLiteral("(?,?)-(?,?)");
  } else {
    text = QStringLiteral("(%1,%2)-(%3,%4)")
               .arg(tile.FirstRow)
               .arg(tile.FirstColumn)
               .arg(tile.FirstRow + tile.Rows)
               .arg(tile.FirstColumn + tile.Columns);
  }
  if (tile.Flip) text += QStringLiteral(" (F)");
  if (tile.Mirror) text += QStringLiteral(" (M)");
  return text;
}

int SnapToNearestTile(const DynamicArray<geo_maps_struct>& tiles, int dragged, int a, int b,
                      int& column, int& row) {
  if (tiles.size() < 2) return -1;
  int nearest = -1;
  double best = double(NoValue);
  for (int i = 0; i < int(tiles.size()); ++i) {
    if (i == dragged) continue;
    const double dx = double(tiles[size_t(i)].FirstColumn) - a;
    const double dy = double(tiles[size_t(i)].FirstRow) - b;
    const double distance = std::sqrt(dx * dx + dy * dy);
    // Only tiles nearer than NoValue qualify, and the strict comparison keeps the earlier tile
    // when two are equally near.
    if (distance < best) {
      best = distance;
      nearest = i;
    }
  }
  if (nearest < 0) return -1;
  const geo_maps_struct& target = tiles[size_t(nearest)];
  const int snappedColumn = NearestEdge(a, target.FirstColumn, target.Columns);
  const int snappedRow = NearestEdge(b, target.FirstRow, target.Rows);
  // The target itself is tested too, since both coordinates can snap to its own first lines. The
  // outputs are written only after this loop, so a refused snap leaves the caller's position as it
  // was.
  for (int i = 0; i < int(tiles.size()); ++i) {
    if (i == dragged) continue;
    if (tiles[size_t(i)].FirstColumn == snappedColumn && tiles[size_t(i)].FirstRow == snappedRow)
      return -1;
  }
  column = snappedColumn;
  row = snappedRow;
  return nearest;
}

void AlignTilePosition(geo_maps_struct& tile, int gridType) {
  if (gridType == GridHorizontalHex && tile.FirstRow % 2 != 0) --tile.FirstRow;
  if (gridType == GridVerticalHex && tile.FirstColumn % 2 != 0) --tile.FirstColumn;
}

void RoundTilePositionsUp(DynamicArray<geo_maps_struct>& tiles, int gridType) {
  for (geo_maps_struct& tile : tiles) {
    if (!IsPlaced(tile)) continue;
    if (gridType == GridHorizontalHex && tile.FirstRow % 2 != 0) ++tile.FirstRow;
    if (gridType == GridVerticalHex && tile.FirstColumn % 2 != 0) ++tile.FirstColumn;
  }
}

void AdjustMirroredColumn(geo_maps_struct& tile, int gridType) {
  if (gridType != GridHorizontalHex || !IsPlaced(tile)) return;
  if (tile.Mirror) {
    tile.FirstColumn = std::max(0, tile.FirstColumn - 1);
  } else {
    // The step is taken first and 1 is then turned back into 0, so a tile at column 0 stays there
    // while one at column 5 goes to 6.
    ++tile.FirstColumn;
    if (tile.FirstColumn == 1) tile.FirstColumn = 0;
  }
}

int RightEdgeColumn(int columns, int gridType) {
  const int edge = std::max(columns, 0);
  // On vertical-hex maps an odd edge steps back to keep the start even: 15 columns give 14, so the
  // added tile overlaps the last column.
  return gridType == GridVerticalHex && edge % 2 != 0 ? edge - 1 : edge;
}

float FitPreviewScale(int previewWidth, int previewHeight, int columns, int rows) {
  // A preview not laid out yet gets a scale that draws nothing, never a division by zero.
  constexpr float Largest = 100000.0f;
  if (previewWidth <= 0 || previewHeight <= 0) return Largest;
  // The whole map fills the preview in one of its directions: a small map is drawn with
  // several pixels per hex, so its tiles can be seen and dragged.
  const float scale = std::max(float(columns) / float(previewWidth), float(rows) / float(previewHeight));
  // The larger ratio wins so that both directions fit: 200 columns on 100 pixels need 2, 50 rows
  // on 100 pixels need 0.5, and the result is 2. A map without hexes gets 1, which keeps later
  // divisions valid.
  return scale > 0.0f ? std::min(scale, Largest) : 1.0f;
}

QRect TilePreviewRect(const geo_maps_struct& tile, float scale, int gridType, bool widen) {
  int width = tile.Columns;
  int height = tile.Rows;
  // Flip and mirror together cancel the extra row or column, hence the test for exactly one of
  // them.
  if (widen && (tile.Flip != 0) != (tile.Mirror != 0)) {
    if (gridType == GridVerticalHex) ++height;
    if (gridType == GridHorizontalHex) ++width;
  }
  const float s = scale > 0 ? scale : 1.0f;
  const int left = int(float(tile.FirstColumn) / s);
  const int top = int(float(tile.FirstRow) / s);
  const int right = int(float(tile.FirstColumn + width) / s);
  const int bottom = int(float(tile.FirstRow + height) / s);
  // A QRect built from two points includes both, so touching tiles share a pixel line: at scale 2,
  // columns 10 to 30 cover pixels 5 to 15, and a tile starting at column 30 also begins at pixel
  // 15.
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

int TileAtPreviewPoint(const DynamicArray<geo_maps_struct>& tiles, float scale, int x, int y) {
  // Searched from the end so that the later tile wins on shared or overlapping pixels. The grid
  // type passed below has no effect while `widen` is false.
  for (int i = int(tiles.size()) - 1; i >= 0; --i) {
    const geo_maps_struct& tile = tiles[size_t(i)];
    if (!IsPlaced(tile)) continue;
    if (TilePreviewRect(tile, scale, 0, false).contains(x, y)) return i;
  }
  return -1;
}

int DragPosition(int pixel, float scale, int snapStep) {
  // Pixel 37 at scale 1.5 gives hex 55, and a snap step of 10 cuts that to 50. A step of 0 or less
  // leaves the hex unsnapped.
  int hex = int(float(pixel) * scale);
  if (snapStep > 0) hex = hex / snapStep * snapStep;
  return std::max(hex, 0);
}

int TileCentreHex(const geo_maps_struct& tile, int columns) {
  // On a map of 100 columns, a tile of 20 columns and 10 rows at column 10, row 4 gives 20 + 9 *
  // 100 = 920.
  return (tile.FirstColumn + tile.Columns / 2) + (tile.FirstRow + tile.Rows / 2) * columns;
}
