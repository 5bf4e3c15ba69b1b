/*
 * Grows, trims and crops the open map by renumbering its hexes, which lie row by row: hex = row *
 * Columns + column. Each edit gives RemapLayers a mapping from old to new numbers; it moves the
 * layers' hex lists and the picked hexes, then sets the new counts. Map sheets are shifted or
 * clamped after that where needed. Trims finish by cutting the pictures, which relies on the new
 * counts, saving them under the new name and dropping those off the map. A crop is four trims in a
 * row.
 */
#include "MapResize.h"

#include "FileText.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "MapViewState.h"
#include "Paths.h"
#include "ReplaceFile.h"
#include "TerrainSetLink.h"

#include <QImage>
#include <algorithm>
#include <utility>

namespace {
// Moves each old hex j's entry to f(j) (f < 0 drops it) in an array of newCount entries.
// An empty hex's list is left as the new array has it, so empty hexes stay untouched.
template <class Array, class F>
void RemapHexArray(Array& array, int newCount, F f) {
  // A fresh array lets old and new numbers overlap without one entry overwriting another that has
  // not moved yet. The mapping must be one to one: of two hexes sent to the same place, the later
  // would win.
  Array moved(static_cast<size_t>(newCount));
  for (size_t j = 0; j < array.size(); ++j) {
    const int to = f(int(j));
    if (to >= 0 && to < newCount && !IsEmptyHex(array[j])) moved[size_t(to)] = std::move(array[j]);
  }
  array = std::move(moved);
}

// Every per-hex list of every layer to the new size, each hex j to f(j).
template <class F>
void RemapLayers(int newColumns, int newRows, F f) {
  const int newCount = newColumns * newRows;
  for (layer_struct& layer : MapLayers) {
    switch (layer.Kind) {
      case LayerSymbols: RemapHexArray(layer.Symbols, newCount, f); break;
      case LayerHexLines: RemapHexArray(layer.HexLines, newCount, f); break;
      case LayerHexSides: RemapHexArray(layer.HexSides, newCount, f); break;
      case LayerElevations: RemapHexArray(layer.Elevations, newCount, f); break;
      case LayerText: RemapHexArray(layer.Texts, newCount, f); break;
      default: break;
    }
  }
  // Hexes the view or the user picked follow their hex, or fall back on the first.
  const auto follow = [&](int32_t& hex) {
    // Compares with the old HexCount, so this has to run before the counts change below. A
    // selected hex outside the old map becomes 0; marked entries outside it stay as they are.
    const int to = hex >= 0 && hex < MapData.HexCount ? f(hex) : -1;
    hex = to >= 0 && to < newCount ? to : 0;
  };
  follow(MapData.SelectedHex);
  for (int32_t& marked : MapData.MarkedHexes)
    if (marked >= 0 && marked < MapData.HexCount) follow(marked);
  MapData.Columns = newColumns;
  MapData.Rows = newRows;
  MapData.HexCount = newCount;
  ViewTopLeftHex = 0;
  ScrollPosition = QPoint(0, 0);
}

// Ignores the sign and leaves at least one row or column: of 8 columns, -3 trims 3 and 10 trims 7.
int TrimCount(int count, int size) { return std::clamp(count < 0 ? -count : count, 0, std::max(0, size - 1)); }

enum class Edge { Left, Right, Top, Bottom };

// Cuts the pictures of every picture layer to the kept area after `n` columns or rows went at
// `edge`, then writes them under the new name and drops those left off the map.
void CutPictures(Edge edge, int n, const picture_trim_struct& trim) {
  for (size_t slot = 0; slot < MapLayers.size(); ++slot) {
    layer_struct& layer = MapLayers[slot];
    if (layer.Kind != LayerImage || layer.Images.empty()) continue;
    const QPoint pitch = trim.hexPitchAt ? trim.hexPitchAt(layer.PinLevel > 0 ? layer.PinLevel : 100)
                                         : QPoint(0, 0);
    const bool columns = edge == Edge::Left || edge == Edge::Right;
    const int step = columns ? pitch.x() : pitch.y();
    // d is the strip removed and e the far edge of the kept map, both in pixels; MapData already
    // has the new counts. With a pitch of 50, 2 columns gone and 10 left, d is 100 and e is 500.
    const int d = step * n;
    const int e = step * (columns ? MapData.Columns : MapData.Rows);
    for (size_t i = 0; i < layer.Images.size(); ++i) {
      map_image_struct& image = layer.Images[i];
      if (image.Pictures.empty() || !image.Pictures[0] || image.Position.empty()) continue;
      QImage& bitmap = *image.Pictures[0];
      if (bitmap.width() <= 0 || bitmap.height() <= 0) continue;
      QPoint& at = image.Position[0];
      const int x = at.x();
      const int y = at.y();
      const int w = bitmap.width();
      const int h = bitmap.height();
      switch (edge) {
        case Edge::Right:
          if (x + w <= e) break;
          // With e at 500, a picture 100 wide at 450 keeps its left 50 pixels. One starting at 500
          // or beyond gets position -1, -1, the mark for off the map.
          if (x < e) bitmap = bitmap.copy(0, 0, e - x, h);
          else at = QPoint(-1, -1);
          break;
        case Edge::Bottom:
          if (y + h <= e) break;
          if (y < e) bitmap = bitmap.copy(0, 0, w, e - y);
          else at = QPoint(-1, -1);
          break;
        case Edge::Left:
          // With d at 100, a picture at 130 moves to 30. One at 30 that is 200 wide loses its
          // first 70 pixels and ends at 0 with 130 left.
          if (x - d >= 0) at.setX(x - d);
          else if (x + w - d > 0) {
            bitmap = bitmap.copy(d - x, 0, w - (d - x), h);
            at.setX(0);
          } else at = QPoint(-1, -1);
          break;
        case Edge::Top:
          if (y - d >= 0) at.setY(y - d);
          else if (y + h - d > 0) {
            bitmap = bitmap.copy(0, d - y, w, h - (d - y));
            at.setY(0);
          } else at = QPoint(-1, -1);
          break;
      }
      // The display copy is made again from the cut picture at the next zoom.
      if (image.Pictures.size() > 1) image.Pictures[1].reset();
      // A picture marked off the map only gets its name cleared and counts as a success. After a
      // failed write FileName is already the new path, so that is the name listed.
      if (!SaveTrimmedPicture(int(slot), int(i), trim.newName, trim.folder))
        trim.unwritten << image.FileName;
    }
  }
  // Waits until the loops are done, because erasing entries would shift the numbers they count by.
  DropUnplacedPictures();
}

void MoveSheetColumns(int by) {
  for (map_sheet_type_struct& s : MapSheets) {
    s.FirstColumn += by;
    s.LastColumn += by;
  }
}
void MoveSheetRows(int by) {
  for (map_sheet_type_struct& s : MapSheets) {
    s.FirstRow += by;
    s.LastRow += by;
  }
}
// Values beyond the removed part move back by n; values inside it end at the edge.
void ShiftDown(int32_t& value, int n) { value = value > n ? value - n : 0; }
}  // namespace

void AddColumnsRight(int n) {
  if (n <= 0 || MapData.Columns <= 0) return;
  const int W = MapData.Columns;
  const int W2 = W + n;
  // Wider rows renumber every hex below the first row: with W 4 and 2 columns added, hex 5 (row 1,
  // column 1) becomes 1 + 1 * 6 = 7. Sheet columns count from the left, so they stay.
  RemapLayers(W2, MapData.Rows, [=](int j) { return j % W + (j / W) * W2; });
}

void AddColumnsLeft(int n) {
  if (n <= 0 || MapData.Columns <= 0) return;
  const int W = MapData.Columns;
  const int W2 = W + n;
  // Like the right side plus n: with W 4 and 2 columns added, hex 5 becomes 1 + 2 + 6 = 9.
  RemapLayers(W2, MapData.Rows, [=](int j) { return j % W + n + (j / W) * W2; });
  MoveSheetColumns(n);
}

void AddRowsTop(int n) {
  if (n <= 0 || MapData.Columns <= 0) return;
  const int W = MapData.Columns;
  // With W 4 and 2 rows added, hex 5 becomes 13, the same column two rows further down.
  RemapLayers(W, MapData.Rows + n, [=](int j) { return j + n * W; });
  MoveSheetRows(n);
}

void AddRowsBottom(int n) {
  if (n <= 0 || MapData.Columns <= 0) return;
  // New rows come after the last number, so hexes keep theirs and only the arrays grow.
  RemapLayers(MapData.Columns, MapData.Rows + n, [](int j) { return j; });
}

void TrimColumnsRight(int count, const picture_trim_struct* pictures) {
  const int W = MapData.Columns;
  const int n = TrimCount(count, W);
  const int W2 = W - n;
  if (n > 0) {
    // From 6 columns to 4, hex 9 (row 1, column 3) becomes 1 * 4 + 3 = 7, while hex 10 in column 4
    // is dropped.
    RemapLayers(W2, MapData.Rows, [=](int j) { return j % W < W2 ? (j / W) * W2 + j % W : -1; });
    for (map_sheet_type_struct& s : MapSheets) {
      // The first column is held one below the last, so a sheet wholly in the cut part takes the
      // last two columns: with 4 left, 4 to 5 becomes 2 to 3.
      if (s.FirstColumn > W2 - 2) s.FirstColumn = W2 - 2;
      if (s.LastColumn > W2 - 1) s.LastColumn = W2 - 1;
    }
  }
  // Runs even when n is 0, so a trim that removes nothing still writes the pictures under the new
  // name.
  if (pictures) CutPictures(Edge::Right, n, *pictures);
}

void TrimColumnsLeft(int count, const picture_trim_struct* pictures) {
  const int W = MapData.Columns;
  const int n = TrimCount(count, W);
  const int W2 = W - n;
  if (n > 0) {
    // From 6 columns to 4, hex 9 (row 1, column 3) becomes 4 + 3 - 2 = 5, and hex 7 in column 1 is
    // dropped.
    RemapLayers(W2, MapData.Rows, [=](int j) { return j % W >= n ? (j / W) * W2 + j % W - n : -1; });
    for (map_sheet_type_struct& s : MapSheets) {
      ShiftDown(s.FirstColumn, n);
      ShiftDown(s.LastColumn, n);
    }
  }
  if (pictures) CutPictures(Edge::Left, n, *pictures);
}

void TrimRowsTop(int count, const picture_trim_struct* pictures) {
  const int W = MapData.Columns;
  const int n = TrimCount(count, MapData.Rows);
  if (n > 0) {
    RemapLayers(W, MapData.Rows - n, [=](int j) { return j >= n * W ? j - n * W : -1; });
    for (map_sheet_type_struct& s : MapSheets) {
      ShiftDown(s.FirstRow, n);
      ShiftDown(s.LastRow, n);
    }
  }
  if (pictures) CutPictures(Edge::Top, n, *pictures);
}

void TrimRowsBottom(int count, const picture_trim_struct* pictures) {
  const int W = MapData.Columns;
  const int n = TrimCount(count, MapData.Rows);
  const int H2 = MapData.Rows - n;
  if (n > 0) {
    const int kept = W * H2;
    RemapLayers(W, H2, [=](int j) { return j < kept ? j : -1; });
    for (map_sheet_type_struct& s : MapSheets) {
      if (s.FirstRow > H2 - 2) s.FirstRow = H2 - 2;
      if (s.LastRow > H2 - 1) s.LastRow = H2 - 1;
    }
  }
  if (pictures) CutPictures(Edge::Bottom, n, *pictures);
}

int AlignHexToEvenRow(int hex) {
  const int columns = MapData.Columns;
  if (TerrainGridType() != 2 || columns <= 0 || hex < 0) return hex;
  if (((hex / columns) & 1) == 0) return hex;
  // An odd row moves up one: with 10 columns, hex 35 becomes 25. Hex 10 would land on 0, which
  // fails the test, so it moves down to 20.
  return hex - columns > 0 ? hex - columns : hex + columns;
}

bool CropRectangle(const DynamicArray<int>& picks, crop_rect_struct& rect) {
  if (picks.size() < 2 || MapData.Columns <= 0) return false;
  int a = picks[0];
  int b = picks[1];
  if (a == b) return false;
  if (b < a) {
    std::swap(a, b);
    a = AlignHexToEvenRow(a);
  }
  const int W = MapData.Columns;
  // Checked after the alignment, which can move a corner down a row.
  if (a < 0 || b < 0 || a >= MapData.HexCount || b >= MapData.HexCount) return false;
  // The lower number need not have the lower column: with W 10, picks 17 and 42 give columns 2 to
  // 7 and rows 1 to 4.
  rect.column1 = std::min(a % W, b % W);
  rect.column2 = std::max(a % W, b % W);
  rect.row1 = std::min(a / W, b / W);
  rect.row2 = std::max(a / W, b / W);
  // Corners in one row or one column would leave a map without rows or columns.
  return rect.column1 < rect.column2 && rect.row1 < rect.row2;
}

bool CropMapToHexes(const DynamicArray<int>& picks, const picture_trim_struct* pictures) {
  crop_rect_struct r;
  if (!CropRectangle(picks, r)) return false;
  // Taken before the first trim, since each trim changes MapData and the counts below refer to the
  // uncropped map.
  const int rows = MapData.Rows;
  const int columns = MapData.Columns;
  TrimRowsTop(r.row1, pictures);
  // The second corner's own row is cut too, and its column likewise: of 10 rows with corners in
  // rows 2 and 7, 2 go at the top and 3 at the bottom, leaving old rows 2 to 6.
  TrimRowsBottom(rows - r.row2, pictures);
  TrimColumnsRight(columns - r.column2, pictures);
  TrimColumnsLeft(r.column1, pictures);
  return true;
}

void CopyPictureEntry(int layer, int to, int from) {
  if (layer < 0 || size_t(layer) >= MapLayers.size()) return;
  DynamicArray<map_image_struct>& images = MapLayers[size_t(layer)].Images;
  if (to < 0 || from < 0 || size_t(to) >= images.size() || size_t(from) >= images.size()) return;
  map_image_struct& target = images[size_t(to)];
  const map_image_struct& source = images[size_t(from)];
  // Only the description is copied; the target keeps the bitmaps it had. A source without a
  // position gives -1, -1, which DropUnplacedPictures treats as unplaced.
  target.Extra = source.Extra;
  target.Transparent = source.Transparent;
  target.FileName = source.FileName;
  if (target.Position.empty()) target.Position.resize(1);
  target.Position[0] = source.Position.empty() ? QPoint(-1, -1) : source.Position[0];
}

void RemovePictureEntry(int layer, int entry) {
  if (layer < 0 || size_t(layer) >= MapLayers.size()) return;
  DynamicArray<map_image_struct>& images = MapLayers[size_t(layer)].Images;
  if (entry < 0 || size_t(entry) >= images.size()) return;
  // The entry goes with its own bitmaps: nothing has to be read again from the files.
  images.erase(images.begin() + entry);
}

void DropUnplacedPictures() {
  for (layer_struct& layer : MapLayers) {
    if (layer.Kind != LayerImage) continue;
    // Entries without a loaded bitmap go as well, not just those off the map. Later entries move
    // up, so entry numbers taken before this call may no longer fit.
    std::erase_if(layer.Images, [](const map_image_struct& image) {
      if (image.Pictures.empty() || !image.Pictures[0]) return true;
      const QImage& bitmap = *image.Pictures[0];
      if (bitmap.width() < 1 || bitmap.height() < 1) return true;
      return image.Position.empty() || image.Position[0].x() < 0 || image.Position[0].y() < 0;
    });
  }
}

QString TrimmedPicturePath(int layer, int entry, const QString& newName, const QString& folder) {
  if (layer < 0 || size_t(layer) >= MapLayers.size()) return QString();
  const DynamicArray<map_image_struct>& images = MapLayers[size_t(layer)].Images;
  if (entry < 0 || size_t(entry) >= images.size()) return QString();
  const map_image_struct& image = images[size_t(entry)];
  if (image.Position.empty() || image.Position[0].x() < 0 || image.Position[0].y() < 0) return QString();
  const QString base = ExtractFileName(LocalPath(image.FileName));
  // The map file stores the name beside the map's own, so it is one that file keeps.
  const QString prefix = SpelledFileText(newName) + QLatin1Char('_');
  // A picture cut before under this name keeps its name, so names do not grow with each crop.
  if (base.startsWith(prefix, Qt::CaseInsensitive)) return folder + base;
  // For the new name Map2, Hills.png becomes Map2_Hills.png. The folder is joined as given, so it
  // must end in a separator.
  return folder + prefix + base;
}

bool SaveTrimmedPicture(int layer, int entry, const QString& newName, const QString& folder) {
  const QString path = TrimmedPicturePath(layer, entry, newName, folder);
  if (layer < 0 || size_t(layer) >= MapLayers.size()) return false;
  DynamicArray<map_image_struct>& images = MapLayers[size_t(layer)].Images;
  if (entry < 0 || size_t(entry) >= images.size()) return false;
  map_image_struct& image = images[size_t(entry)];
  // The entry is known to exist here, so an empty path means the picture is off the map and there
  // is nothing to write.
  if (path.isEmpty()) {
    image.FileName.clear();
    return true;
  }
  image.FileName = path;
  if (image.Pictures.empty() || !image.Pictures[0]) return false;
  return SaveBitmapReplacing(LocalPath(path), *image.Pictures[0]);
}
