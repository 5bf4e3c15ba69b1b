/*
 * Derives the drawing geometry of each zoom level from the terrain set in slot 0: cell sizes,
 * pitches, line endpoints and grid pictures. SetUpZoomGeometry refreshes CellSizes from symbol 0
 * and then calls BuildLineEndpoints; BuildGridOverlayImages reads the same sizes, so it belongs
 * after it. BuildGridOverlayStamp asks for the cell of symbol 0 directly. The mask and the stamp
 * share the one HexOutline, which each rebuilds for its own size just before drawing.
 */
#include "ZoomGeometry.h"

#include "DialogSeam.h"
#include "SheetPixels.h"
#include "SymbolSetFile.h"
#include "SymbolSetModel.h"

#include <cmath>

DynamicArray<int> HexPitchX;
DynamicArray<int> HexPitchY;
DynamicArray<hexline_endpoints> LineEndpoints;
DynamicArray<QImage> GridOverlayImages;
QImage GridOverlayImage;
hex_outline_struct HexOutline;
uint8_t PitchTrim = 0;
int NoGridOverlay = 0;
uint8_t GridSidesFlag = 0;
int32_t DrawLevel = 0;

namespace {
symbol_data* Terrain() { return TerrainSymbolSets.empty() ? nullptr : &TerrainSymbolSets[0]; }

bool IsHexSet(const symbol_data& set) { return set.HexFlag != 0; }

// Cuts toward zero, so 30 times 0.125, which is 3.75, gives 3.
int TruncTimes(double e, double f) { return int(std::trunc(e * f)); }
}  // namespace

// Without a positive level count it only shows a message, and without a terrain set it returns
// silently; both leave the arrays as they were. Otherwise every per-level array is sized to `n`
// before any is filled.
void SetUpZoomGeometry(int n) {
  if (n <= 0) {
    Dialogs().showMessage(QStringLiteral("QOR3: Zoom Max has not been set."));
    return;
  }
  symbol_data* set = Terrain();
  if (!set) return;
  set->CellSizes.resize(n);
  HexPitchY.resize(n);
  HexPitchX.resize(n);
  LineEndpoints.resize(n);
  for (int i = 0; i < n; ++i) {
    int width = 0, height = 0;
    GetSymbolCellSize(1, 0, 0, i, width, height);
    if (width > 0) set->CellSizes[i] = width;  // a set without symbols keeps its sizes
  }
  LineEndpoints[0].Valid = 0;
  // Both pitches start as the full cell, and a set without the hex flag keeps them so.
  for (int i = 0; i < n; ++i) HexPitchX[i] = HexPitchY[i] = set->CellSizes[i];
  if (IsHexSet(*set)) {
    for (int i = 0; i < n; ++i) {
      if (set->GridType == 1) {
        // The slanted sides take a fifth of the width (see BuildHexOutline), so neighbouring
        // columns overlap by that much. A cell of 50 gives pitches 40 across and 49 down, or 39
        // and 48 with PitchTrim set.
        HexPitchX[i] = (4 * HexPitchX[i]) / 5;
        if (PitchTrim) {
          HexPitchY[i] -= 2;
          HexPitchX[i] -= 1;
        } else {
          HexPitchY[i] -= 1;
        }
      } else if (set->GridType == 2) {
        HexPitchY[i] = (4 * HexPitchY[i]) / 5;
        if (PitchTrim) {
          HexPitchX[i] -= 2;
          HexPitchY[i] -= 1;
        } else {
          HexPitchY[i] -= 1;
        }
      }
    }
  }
  BuildLineEndpoints(n);
}

void BuildLineEndpoints(int n) {
  const symbol_data* set = Terrain();
  if (!set) return;
  if (int(LineEndpoints.size()) < n) LineEndpoints.resize(n);
  for (int i = 0; i < n && i < int(set->CellSizes.size()); ++i) {
    const int s = set->CellSizes[i];
    const double e = s;
    hexline_endpoints& r = LineEndpoints[i];
    // Points are numbered from 1 here but stored from 0, so point 12 lands in P[11].
    auto put = [&](int k, int x, int y) { r.P[k - 1] = {x, y}; };
    // Two points near each corner and the corner itself, clockwise from three quarters along the
    // top. With s = 40 they begin (30, 0), (40, 0), (40, 10). A set without the hex flag comes
    // here whatever its grid type.
    if (set->GridType == 3 || set->HexFlag == 0) {
      put(1, 3 * s / 4, 0); put(2, s, 0); put(3, s, s / 4); put(4, s, 3 * s / 4);
      put(5, s, s); put(6, 3 * s / 4, s); put(7, s / 4, s); put(8, 0, s);
      put(9, 0, 3 * s / 4); put(10, 0, s / 4); put(11, 0, 0); put(12, s / 4, 0);
    } else if (set->GridType == 1) {
      // Three points on each slanted side, clockwise from the upper right, and none on the flat
      // top and bottom. With s = 40 the first side gets (34, 5), (36, 10) and (38, 15).
      put(1, TruncTimes(e - 0.15 * e, 1), TruncTimes(e, 0.125));
      put(2, 9 * s / 10, s / 4);
      put(3, TruncTimes(e - 0.05 * e, 1), TruncTimes(0.5 * e - 0.125 * e, 1));
      put(4, TruncTimes(e - 0.05 * e, 1), TruncTimes(0.5 * e + 0.125 * e, 1));
      put(5, 9 * s / 10, 3 * s / 4);
      put(6, TruncTimes(e - 0.15 * e, 1), TruncTimes(e - 0.125 * e, 1));
      put(7, TruncTimes(e, 0.15), TruncTimes(e - 0.125 * e, 1));
      put(8, s / 10, 3 * s / 4);
      put(9, TruncTimes(e, 0.05), TruncTimes(0.5 * e + 0.125 * e, 1));
      put(10, TruncTimes(e, 0.05), TruncTimes(0.5 * e - 0.125 * e, 1));
      put(11, s / 10, s / 4);
      put(12, TruncTimes(e, 0.15), TruncTimes(e, 0.125));
    } else if (set->GridType == 2) {
      // The hex with corners at top and bottom: again three points to a slanted side, clockwise
      // from the right of the top corner, none on the upright sides. With s = 40 the first side
      // gets (26, 2), (30, 4) and (34, 6).
      put(1, TruncTimes(0.5 * e + 0.15 * e, 1), TruncTimes(e, 0.05));
      put(2, 3 * s / 4, s / 10);
      put(3, TruncTimes(e - 0.15 * e, 1), TruncTimes(e, 0.15));
      put(4, TruncTimes(e - 0.15 * e, 1), TruncTimes(e - 0.15 * e, 1));
      put(5, 3 * s / 4, 9 * s / 10);
      put(6, TruncTimes(0.5 * e + 0.15 * e, 1), TruncTimes(e - 0.05 * e, 1));
      put(7, TruncTimes(0.5 * e - 0.15 * e, 1), TruncTimes(e - 0.05 * e, 1));
      put(8, s / 4, 9 * s / 10);
      put(9, TruncTimes(e, 0.15), TruncTimes(e - 0.15 * e, 1));
      put(10, TruncTimes(e, 0.15), TruncTimes(e, 0.15));
      put(11, s / 4, s / 10);
      put(12, TruncTimes(0.5 * e - 0.15 * e, 1), TruncTimes(e, 0.05));
    } else {
      continue;  // an unknown grid type leaves the record as it was
    }
    r.Valid = 1;
  }
}

int GetZoomLevelCount(int setType, int slot) {
  if (setType == 1) return TerrainSymbolSets.empty() ? 0 : TerrainSymbolSets[0].LevelCount;
  if (slot < 0 || slot >= int(UnitSymbolSets.size())) return 0;
  return UnitSymbolSets[slot].LevelCount;
}

// Both sizes stay -1 when the set, symbol or level does not exist, so callers test for a positive
// value. Set type 1 ignores `slot`.
void GetSymbolCellSize(int setType, int slot, int symbol, int level, int& width, int& height) {
  width = height = -1;
  const symbol_data* set = nullptr;
  if (setType == 1)
    set = Terrain();
  else if (slot >= 0 && slot < int(UnitSymbolSets.size()))
    set = &UnitSymbolSets[slot];
  if (!set || symbol < 0 || symbol >= int(set->Symbols.size())) return;
  const symbol_data_struct& s = set->Symbols[symbol];
  if (level < 0 || level >= int(s.Left.size()) || level >= int(s.Right.size()) ||
      level >= int(s.Top.size()) || level >= int(s.Bottom.size()))
    return;
  // The edges are inclusive, hence the + 1: left 50 and right 99 make a width of 50.
  width = s.Right[level] - s.Left[level] + 1;
  height = s.Bottom[level] - s.Top[level] + 1;
}

// Takes height before width, the reverse of GetSymbolCellSize; two ints swapped by mistake would
// still compile.
void GetTerrainCellSize(int level, int& height, int& width) {
  height = width = -1;
  const symbol_data* set = Terrain();
  if (!set || set->Symbols.empty()) return;
  if (level < 0 || level >= int(set->Symbols[0].Left.size())) return;
  GetSymbolCellSize(1, 0, 0, level, width, height);
}

void ListLevelsBySize(int setType, int slot, DynamicArray<int>& levels) {
  levels.clear();
  const DynamicArray<symbol_data>& sets = setType == 1 ? TerrainSymbolSets : UnitSymbolSets;
  const int index = setType == 1 ? 0 : slot;
  if (index < 0 || index >= int(sets.size())) return;
  levels = StoredLevelOrder(setType, sets[index]);
}

// Writes the shared HexOutline, whose Count stays 0 for a size of 0 or less or an unknown grid
// type. For c = 50 the last pixel a is 49, the flat side runs from d = 10 to e = 39, and the side
// corners lie at f = 25. BuildGridOverlayStamp picks segments by index, so their order here must
// not change without it.
void BuildHexOutline(int c, int gridType) {
  HexOutline = hex_outline_struct{};
  if (c <= 0) return;
  const int a = c - 1, d = c / 5, e = c - d - 1, f = c / 2;
  auto add = [](int x1, int y1, int x2, int y2) {
    HexOutline.Segments[HexOutline.Count++] = {x1, y1, x2, y2};
  };
  if (gridType == 3) {
    add(0, 0, a, 0);
    add(0, 0, 0, a);
    add(0, a, a, a);
    add(a, 0, a, a);
  } else if (gridType == 1) {
    add(d, 0, e, 0);
    add(d, a, e, a);
    add(e, 0, a, f);
    add(e, a, a, f);
    add(d, 0, 0, f);
    add(d, a, 0, f);
  } else if (gridType == 2) {
    const int g = c == 10 ? f - 1 : f;
    add(0, d, 0, e);
    add(a, d, a, e);
    add(f, 0, a, d);
    add(g, 0, 0, d);
    add(g, a, a, e);
    add(f, a, 0, e);
  }
}

namespace {
// A one-pixel line from (x1, y1) to (x2, y2), end point included or not (Bresenham).
void PlotLine(QImage& image, int x1, int y1, int x2, int y2, QRgb colour, bool withEnd) {
  // `dy` is kept negative so that one error term serves both axes; a step may move x, y or both.
  // From (0, 0) to (2, 1) it sets (0, 0), (1, 1) and (2, 1).
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int x = x1, y = y1;
  for (;;) {
    const bool atEnd = x == x2 && y == y2;
    // Pixels outside the image are skipped but the walk goes on, so a line may leave the picture.
    // The cast needs an image of 32 bits per pixel.
    if ((!atEnd || withEnd) && image.rect().contains(x, y))
      reinterpret_cast<QRgb*>(image.scanLine(y))[x] = colour;
    if (atEnd) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

// Fills the 4-connected area of pure white around (x, y) with `colour`.
// Fills the white area around (x, y) (four-connected) with `colour`, a row span at a time. The
// stack holds spans still to look at, never single pixels: a few per row of a convex area such
// as a cell's outline, where a stack of pixels grew with the area of the cell.
void FloodFillWhite(QImage& image, int x, int y, QRgb colour) {
  // Compared with the whole pixel, top byte included. `colour` must differ from it, since filled
  // spans are told from unfilled ones only by no longer being white.
  const QRgb white = 0xFFFFFFFFu;
  if (!image.rect().contains(x, y)) return;
  const int width = image.width();
  const int height = image.height();
  auto row = [&](int py) { return reinterpret_cast<QRgb*>(image.scanLine(py)); };
  if (row(y)[x] != white) return;
  // A seed: some white pixel of row `y` from which the span through it is filled.
  struct Seed {
    int x, y;
  };
  DynamicArray<Seed> seeds{{x, y}};
  while (!seeds.empty()) {
    const Seed seed = seeds.back();
    seeds.pop_back();
    QRgb* line = row(seed.y);
    // Another span may have filled this pixel after the seed was pushed.
    if (line[seed.x] != white) continue;
    int left = seed.x;
    while (left > 0 && line[left - 1] == white) --left;
    int right = seed.x;
    while (right + 1 < width && line[right + 1] == white) ++right;
    for (int px = left; px <= right; ++px) line[px] = colour;
    // One seed per white run touching the filled span, in the rows above and below.
    for (const int ny : {seed.y - 1, seed.y + 1}) {
      if (ny < 0 || ny >= height) continue;
      const QRgb* next = row(ny);
      for (int px = left; px <= right; ++px) {
        if (next[px] != white) continue;
        // One seed is enough, as the span is widened both ways when it is taken up. The pixel that
        // ends the run is not white, so the loop's own step may pass over it.
        seeds.push_back({px, ny});
        while (px <= right && next[px] == white) ++px;
      }
    }
  }
}
}  // namespace

// Leaves the cell black and the corners outside a hex white. A larger bitmap keeps its size, and
// only its top left square is redrawn; one too small in either direction is replaced.
void DrawHexMask(int size, int gridType, QImage& bitmap) {
  if (size <= 0) return;
  if (bitmap.isNull() || bitmap.width() < size || bitmap.height() < size)
    bitmap = NewSheetImage(std::max(size, bitmap.width()), std::max(size, bitmap.height()));
  // PlotLine and FloodFillWhite write 32-bit pixels straight into the rows, so the format must be
  // settled before they run.
  if (bitmap.format() != SheetFormat) bitmap.convertTo(SheetFormat);
  FillPixels(bitmap, QRect(0, 0, size, size), 0xFFFFFF);
  BuildHexOutline(size, gridType);
  for (int i = 0; i < HexOutline.Count; ++i) {
    const outline_segment& s = HexOutline.Segments[i];
    PlotLine(bitmap, s.x1, s.y1, s.x2, s.y2, 0xFF000000u, true);
  }
  // The outline is drawn first because it is what stops the fill, which starts at the centre: (25,
  // 25) for a size of 50.
  FloodFillWhite(bitmap, size / 2, size / 2, 0xFF000000u);
}

void BuildGridOverlayImages(int count) {
  const symbol_data* set = Terrain();
  if (!set) return;
  if (int(GridOverlayImages.size()) < count) GridOverlayImages.resize(count);
  for (int i = 0; i < count; ++i) {
    const int a = i < int(set->CellSizes.size()) ? set->CellSizes[i] : 0;
    // Cleared before the size test, so a level without a cell size ends with a null image and not
    // an old one.
    GridOverlayImages[i] = QImage();
    if (a <= 0) continue;
    QImage image = NewSheetImage(a, a);
    DrawHexMask(a, set->GridType, image);
    InvertBlackWhite(image);
    GridOverlayImages[i] = image;
  }
}

void BuildGridOverlayStamp(int level, int32_t gridColour) {
  int w = 0, h = 0;
  GetSymbolCellSize(1, 0, 0, level, w, h);
  // Cleared before the checks, so a failed call leaves no stamp of an earlier level behind.
  GridOverlayImage = QImage();
  const symbol_data* set = Terrain();
  if (!set || w <= 0 || h <= 0) return;
  GridOverlayImage = NewSheetImage(w, h);
  // A negative colour stands for none chosen and gives mid grey.
  const TColor colour = gridColour < 0 ? 0x808080 : gridColour;
  const QRgb pen = TColorToRgb(colour) | 0xFF000000u;
  BuildHexOutline(w, set->GridType);
  DynamicArray<int> drawn;
  // Only half of the sides are drawn, here the top and the two left slants; the opposite sides
  // come from the stamps of the neighbouring cells. The other hex grid uses the left side and both
  // upper slants, a square grid the top and left.
  if (set->GridType == 1) drawn = {0, 4, 5};
  else if (set->GridType == 2) drawn = {0, 2, 3};
  else drawn = {0, 1};
  for (int i : drawn) {
    if (i >= HexOutline.Count) continue;
    const outline_segment& s = HexOutline.Segments[i];
    // The end pixel is left out, so on a square grid the far ends of the top and left sides are
    // left to the next cells' stamps.
    PlotLine(GridOverlayImage, s.x1, s.y1, s.x2, s.y2, pen, false);
  }
}
