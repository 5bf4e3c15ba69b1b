/*
 * Rebuilds the sheets of a symbol set so that the cells lie in list order without gaps. For each
 * level the cell sizes are collected, laid out in rows, and the pixels copied from the old sheet
 * to the new origins. The layout keeps one origin per symbol, in the same order as the symbol
 * list, so index k means the same symbol throughout.
 */
#include "SheetRepacking.h"

#include "SheetPixels.h"
#include "SymbolCells.h"
#include "ZoomGeometry.h"

#include <algorithm>

// Example with 2 per row and cells 10x5, 20x8, 12x6: the origins are (0,0), (10,0), (0,8) and the
// sheet is 30 x 14. An empty list gives 0 x 0.
sheet_layout LayOutCells(const DynamicArray<QSize>& cells, int perRow) {
  perRow = std::max(1, perRow);
  sheet_layout layout;
  layout.Origins.reserve(cells.size());
  int x = 0, y = 0, rowHeight = 0, width = 0;
  for (int k = 0; k < int(cells.size()); ++k) {
    layout.Origins.push_back(QPoint(x, y));
    x += cells[k].width();
    rowHeight = std::max(rowHeight, cells[k].height());
    width = std::max(width, x);
    if ((k + 1) % perRow == 0) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
  }
  layout.Size = QSize(width, y + rowHeight);
  return layout;
}

// A symbol without a cell on the level still adds a 0 x 0 entry, which keeps the indices in step.
DynamicArray<QSize> LevelCellSizes(const symbol_data& set, int level) {
  DynamicArray<QSize> cells;
  cells.reserve(set.Symbols.size());
  for (const symbol_data_struct& s : set.Symbols) cells.push_back(SymbolCellSize(s, level));
  return cells;
}

QSize ProjectRepackedSheet(const symbol_data& set, int perRow) {
  if (set.LevelCount <= 0) return QSize(0, 0);
  return LayOutCells(LevelCellSizes(set, set.LevelCount - 1), std::max(10, perRow)).Size;
}

bool RepackSymbolSheets(int setType, int perRow, const std::function<void(int, int)>& progress) {
  if (setType != 1 && setType != 2) return false;
  symbol_data* set = SymbolSetFor(setType, -1);
  if (!set) return false;
  const int L = std::min(set->LevelCount, int(set->LevelImages.size()));
  for (int level = 0; level < L; ++level) {
    // The old sheet is held until the level is done, because its cells are still being read while
    // the symbols get their new places.
    const QImage old = set->LevelImages[level].Sheet;
    const sheet_layout layout = LayOutCells(LevelCellSizes(*set, level), perRow);
    QImage sheet = NewSheetImage(layout.Size.width(), layout.Size.height());
    for (int k = 0; k < int(set->Symbols.size()); ++k) {
      if (progress) progress(level, k);
      // The old cell must be read before SetSymbolCellRect overwrites it below.
      const QRect cell = SymbolCellOf(set->Symbols[k], level);
      const QPoint at = layout.Origins[k];
      if (cell.isValid() && !old.isNull()) CopyPixels(old, cell, sheet, at);
      const QSize size = cell.isValid() ? cell.size() : QSize(0, 0);
      SetSymbolCellRect(setType, level, k, at.x(), at.y(), at.x() + size.width(),
                        at.y() + size.height());
    }
    set->LevelImages[level].Sheet = sheet;
  }
  BuildSymbolMasks(setType, -1);
  return true;
}
