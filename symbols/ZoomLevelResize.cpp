/*
 * Resamples one zoom level of a symbol set to a new cell size, or takes a level out. Both entry
 * points check the request first, then drop the display level, then change the lists that are
 * indexed by level. A resize reads the old cells from the source sheet, draws them scaled into a
 * freshly laid out sheet, and records the new cell rectangles as it goes; the sheet itself is
 * stored last. Terrain cells share one size and sit in a plain grid, while unit cells keep
 * individual sizes and are placed by a computed layout. Terrain changes also carry line widths,
 * overlay pictures and hex geometry along.
 */
#include "ZoomLevelResize.h"

#include "DisplayLevel.h"
#include "MapGlobals.h"
#include "SheetPixels.h"
#include "SheetRepacking.h"
#include "SymbolCells.h"
#include "SymbolSetLimits.h"
#include "ZoomGeometry.h"

#include <algorithm>
#include <cmath>

namespace {
// An index past the end is ignored, so a per-level list shorter than the level count is left as it
// is.
template <class List>
void EraseEntry(List& list, int index) {
  if (index >= 0 && index < int(list.size())) list.erase(list.begin() + index);
}

// A picture that filled its old hex covers its new hex exactly: holes the scaling left inside
// take the old centre colour, colour that spilled outside becomes transparent.
void FillFullHex(QImage& sheet, const QRect& cell, const QImage& mask, QRgb centre) {
  // Sheet, cell and mask may differ in size, so both loops stop at the smallest of them. `row`
  // already starts at the cell's left edge, which lets x index the cell and the mask alike.
  for (int y = 0; y < cell.height(); ++y) {
    if (cell.top() + y >= sheet.height() || y >= mask.height()) break;
    QRgb* row = reinterpret_cast<QRgb*>(sheet.scanLine(cell.top() + y)) + cell.left();
    for (int x = 0; x < cell.width() && x < mask.width() && cell.left() + x < sheet.width(); ++x) {
      // The mask is black inside the shape and white outside, so black here means "inside",
      // whereas black in the sheet means an empty pixel.
      const bool inside = IsPureBlack(mask.pixel(x, y));
      if (inside && IsPureBlack(row[x]))
        row[x] = centre;
      else if (!inside && !IsPureBlack(row[x]))
        row[x] = qRgb(0, 0, 0);
    }
  }
}

// Symbol 0's cell sets the size for the whole level: each symbol gets a w2 x h2 place, whatever
// its own old size was. Returns the level written, or -1 if symbol 0 has no cell or no slot could
// be added.
int ResizeTerrainLevel(symbol_data& set, int k, bool increase, int amount, bool toNewLevel,
                       const std::function<void(int)>& progress) {
  const int N = int(set.Symbols.size());
  const QSize old = SymbolCellSize(set.Symbols[0], k);
  if (old.isEmpty()) return -1;
  const int w2 = NewCellSize(old.width(), increase, amount);
  const int h2 = NewCellSize(old.height(), increase, amount);
  // This copy holds on to the old pixels while a slot is added and until the new sheet replaces
  // the old one.
  const QImage source = set.LevelImages[k].Sheet;
  const int t = toNewLevel ? AddLevelSlot(1, 0, w2, false) : k;
  if (t < 0) return -1;
  symbol_data& s = TerrainSymbolSets[0];
  s.CellSizes[t] = w2;
  const bool hex = s.GridType == 1 || s.GridType == 2;
  QImage mask;
  if (hex) {
    // HexOutline is a shared global, so it is put back once the mask has been drawn.
    const hex_outline_struct kept = HexOutline;
    mask = NewSheetImage(w2, h2);
    DrawHexMask(w2, s.GridType, mask);
    HexOutline = kept;
  }
  const int columns = std::min(N, ResizedCellsPerRow);
  // Rounds up to whole rows: 120 symbols give (120 + 49) / 50 = 3 rows, and 50 symbols give
  // exactly 1.
  const int rows = (N + ResizedCellsPerRow - 1) / ResizedCellsPerRow;
  QImage sheet = NewSheetImage(columns * w2, rows * h2);
  int x = 0, y = 0;
  for (int j = 0; j < N; ++j) {
    if (progress) progress(j);
    // The old rectangle must be read before SetSymbolCellRect below, because in place (t equal to
    // k) that call overwrites the same entry.
    const QRect cell = SymbolCellOf(s.Symbols[j], k);
    if (cell.isValid() && !source.isNull()) {
      const QImage scaled = StretchNearest(source, cell, w2, h2);
      CopyPixels(scaled, scaled.rect(), sheet, QPoint(x, y));
      if (hex) {
        // Fullness is judged on the unscaled picture, since scaling may itself open holes along
        // the edge. The fill colour is also the old picture's centre pixel.
        const QImage oldCell = source.copy(cell);
        if (IsFullHexCell(oldCell, s.GridType))
          FillFullHex(sheet, QRect(x, y, w2, h2), mask,
                      oldCell.pixel(oldCell.width() / 2, oldCell.height() / 2));
      }
    }
    // A symbol without a picture still gets its rectangle, so symbol j always sits in column j %
    // 50 of row j / 50.
    SetSymbolCellRect(1, t, j, x, y, x + w2, y + h2);
    if ((j + 1) % ResizedCellsPerRow == 0) {
      x = 0;
      y += h2;
    } else {
      x += w2;
    }
  }
  s.LevelImages[t].Sheet = sheet;
  BuildGridOverlayImages(s.LevelCount);
  SetUpZoomGeometry(s.LevelCount);
  // Line widths follow the cell width: going from 40 to 50 gives a ratio of 1.25, so a width of 3
  // becomes 3.75 and is cut to 3.
  ScaleLineWidths(k, t, float(w2) / float(old.width()));
  return t;
}

// Each symbol is resized from its own cell. The amount is added to both sides, so proportions
// shift: 40 x 30 plus 10 becomes 50 x 40. A symbol with no cell counts as 0 x 0 and ends up with
// an empty rectangle.
int ResizeUnitLevel(symbol_data& set, int k, bool increase, int amount, bool toNewLevel,
                    const std::function<void(int)>& progress) {
  const int N = int(set.Symbols.size());
  DynamicArray<QSize> cells(N);
  for (int j = 0; j < N; ++j) {
    const QSize old = SymbolCellSize(set.Symbols[j], k);
    cells[j] = old.isEmpty() ? QSize(0, 0)
                             : QSize(NewCellSize(old.width(), increase, amount),
                                     NewCellSize(old.height(), increase, amount));
  }
  const sheet_layout layout = LayOutCells(cells, ResizedCellsPerRow);
  const QImage source = set.LevelImages[k].Sheet;
  const int t = toNewLevel ? AddLevelSlot(2, CurrentUnitSet, 0, false) : k;
  if (t < 0) return -1;
  symbol_data& s = UnitSymbolSets[CurrentUnitSet];
  QImage sheet = NewSheetImage(layout.Size.width(), layout.Size.height());
  for (int j = 0; j < N; ++j) {
    if (progress) progress(j);
    // Read before the rectangle is overwritten below, as source and target level may be the same.
    const QRect cell = SymbolCellOf(s.Symbols[j], k);
    const QPoint at = layout.Origins[j];
    if (cell.isValid() && !source.isNull() && !cells[j].isEmpty()) {
      const QImage scaled = StretchNearest(source, cell, cells[j].width(), cells[j].height());
      CopyPixels(scaled, scaled.rect(), sheet, at);
    }
    SetSymbolCellRect(2, t, j, at.x(), at.y(), at.x() + cells[j].width(), at.y() + cells[j].height());
  }
  s.LevelImages[t].Sheet = sheet;
  return t;
}
}  // namespace

// 115 plus 10 gives 120 rather than 125, and 8 minus 5 gives 5 rather than 3.
int NewCellSize(int oldSize, bool increase, int amount) {
  return std::clamp(increase ? oldSize + amount : oldSize - amount, MinResizedCell, MaxResizedCell);
}

// Builds the outline for the picture's width in the global HexOutline and restores the former one
// afterwards. An outline point outside the picture, or an outline with no segments, makes the
// answer false.
bool IsFullHexCell(const QImage& cell, int gridType) {
  if (gridType != 1 && gridType != 2) return false;
  const hex_outline_struct kept = HexOutline;
  BuildHexOutline(cell.width(), gridType);
  bool full = HexOutline.Count > 0;
  for (int i = 0; i < HexOutline.Count && full; ++i) {
    const outline_segment& segment = HexOutline.Segments[i];
    full = cell.valid(segment.x1, segment.y1) && !IsPureBlack(cell.pixel(segment.x1, segment.y1));
  }
  HexOutline = kept;
  return full;
}

// A definition with no width at `source` is skipped, which also ensures that back() below has an
// entry to copy. A list too short for `target` is padded with its last width: with 2 entries and
// target 3 it grows to 4, and then entry 3 is set.
void ScaleLineWidths(int source, int target, float ratio) {
  if (source < 0 || target < 0) return;
  for (linedefs_struct& def : LineDefinitions) {
    if (source >= int(def.Widths.size())) continue;
    const int32_t from = def.Widths[source];
    while (int(def.Widths.size()) <= target) def.Widths.push_back(def.Widths.back());
    def.Widths[target] = int32_t(std::trunc(float(from) * ratio));
  }
}

int ResizeZoomLevel(int setType, int level, bool increase, int amount, bool toNewLevel,
                    const std::function<void(int)>& progress) {
  if ((setType != 1 && setType != 2) || amount < 1) return -1;
  symbol_data* set = SymbolSetFor(setType, -1);
  if (!set || set->Symbols.empty() || level < 0 || level >= set->LevelCount ||
      level >= int(set->LevelImages.size()))
    return -1;
  // A new level is never one more than the set's reader opens.
  if (toNewLevel && !HasRoomForZoomLevel(set->LevelCount)) {
    ReportZoomLevelLimit();
    return -1;
  }
  // Reached only after the request has been accepted, so a refusal above leaves the display level
  // in place.
  DropDisplayLevel(setType);
  return setType == 1 ? ResizeTerrainLevel(*set, level, increase, amount, toNewLevel, progress)
                      : ResizeUnitLevel(*set, level, increase, amount, toNewLevel, progress);
}

bool RemoveZoomLevel(int setType, int k) {
  if (setType != 1 && setType != 2) return false;
  symbol_data* set = SymbolSetFor(setType, -1);
  if (!set || set->LevelCount <= 1 || k < 0 || k >= set->LevelCount) return false;
  DropDisplayLevel(setType);
  // Lists indexed by level must lose the same entry, or the levels above k would read a
  // neighbour's data. With 3 levels and k = 1, old level 2 becomes level 1.
  EraseEntry(set->LevelImages, k);
  for (symbol_data_struct& s : set->Symbols)
    for (DynamicArray<int>* list : {&s.Left, &s.Right, &s.Top, &s.Bottom}) EraseEntry(*list, k);
  EraseEntry(SymEdLevelImages, k);
  set->LevelCount -= 1;
  if (setType == 1) {
    EraseEntry(set->CellSizes, k);
    EraseEntry(HexPitchX, k);
    EraseEntry(HexPitchY, k);
    EraseEntry(GridOverlayImages, k);
    for (linedefs_struct& def : LineDefinitions) EraseEntry(def.Widths, k);
    for (layer_struct& layer : MapLayers) {
      // Texts on text layers keep a size and a position per zoom level, so these shift down too.
      if (layer.Kind != LayerText) continue;
      for (map_text_type_struct& hex : layer.Texts)
        for (text_struct& text : hex) {
          EraseEntry(text.Sizes, k);
          EraseEntry(text.Positions, k);
        }
    }
    // The count has already been lowered, so geometry and overlays are rebuilt for the remaining
    // levels only.
    SetUpZoomGeometry(set->LevelCount);
    BuildGridOverlayImages(set->LevelCount);
  }
  return true;
}
