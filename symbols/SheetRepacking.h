#pragma once
// Packing a set's cells anew: every symbol in list order, rows of at most n cells, each row as
// high as its tallest cell. Deleted symbols leave cells behind on the sheets and cells of
// different sizes leave gaps; repacking rebuilds the sheets without either.
#include "ArrayHelpers.h"
#include "SymbolSetModel.h"

#include <QPoint>
#include <QSize>
#include <functional>

struct sheet_layout {
  QSize Size;                     // the sheet that holds every cell
  DynamicArray<QPoint> Origins;   // per cell, its top-left corner
};

// Rows of `perRow` cells (at least 1) in the given order; the widest row gives the width and
// the sum of the rows' tallest cells the height.
sheet_layout LayOutCells(const DynamicArray<QSize>& cells, int perRow);
// The cells of every symbol of the set on one level.
DynamicArray<QSize> LevelCellSizes(const symbol_data& set, int level);
// The size the sheet of the set's last own level would have with `perRow` cells a row (values
// below 10 count as 10).
QSize ProjectRepackedSheet(const symbol_data& set, int perRow);

// Rebuilds every own level's sheet of the set (type 1 the terrain set, 2 the current unit set)
// with `perRow` cells a row; symbols keep their indices and pixels, only their cells move.
// `progress` (level, symbol) is told before each symbol is placed. False when there is no set.
bool RepackSymbolSheets(int setType, int perRow,
                        const std::function<void(int, int)>& progress = {});
