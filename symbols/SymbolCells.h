#pragma once
// A symbol's cell on one level as a rectangle, and the sizes of every symbol's cell on a
// level: the set utilities (merge, repacking, resizing) all work from these.
#include "SymbolSetModel.h"

#include <QRect>
#include <QSize>

// The inclusive cell of a symbol on a level; a null rectangle when the level has no entry.
inline QRect SymbolCellOf(const symbol_data_struct& s, int level) {
  if (level < 0 || level >= int(s.Left.size()) || level >= int(s.Top.size()) ||
      level >= int(s.Right.size()) || level >= int(s.Bottom.size()))
    return QRect();
  return QRect(QPoint(s.Left[level], s.Top[level]), QPoint(s.Right[level], s.Bottom[level]));
}

// The cell's size on a level; an empty or missing cell gives 0 x 0.
inline QSize SymbolCellSize(const symbol_data_struct& s, int level) {
  const QRect cell = SymbolCellOf(s, level);
  return cell.isValid() ? cell.size() : QSize(0, 0);
}

// The set's level images beyond its own levels (the scaled display level) are dropped, with
// the terrain set's per-level lists, so that level work sees the own levels only. Whoever
// draws the map builds the display level again afterwards.
void DropDisplayLevel(int setType);
