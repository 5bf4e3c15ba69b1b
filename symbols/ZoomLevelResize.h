#pragma once
// Changing the zoom levels of a set (type 1 the terrain set, 2 the current unit set): one
// level's pictures resampled to larger or smaller cells, in place or into a new level, and a
// level removed with everything kept per level. Pixels are resampled nearest-neighbour, so no
// colours blend and pure black (transparent) stays exact.
#include "SymbolSetModel.h"

#include <functional>

// Cells never leave this range of sizes, whatever the amount.
constexpr int MinResizedCell = 5;
constexpr int MaxResizedCell = 120;
// Rows of a resized sheet hold this many cells.
constexpr int ResizedCellsPerRow = 50;

// The old size plus or minus the amount, held within 5 to 120.
int NewCellSize(int oldSize, bool increase, int amount);
// True when the cell picture reaches the first point of every outline segment of its hex
// (those pixels are not black); always false on square grids.
bool IsFullHexCell(const QImage& cell, int gridType);
// Every line definition's width at `target` becomes the width at `source` times `ratio`,
// truncated.
void ScaleLineWidths(int source, int target, float ratio);
// Resizes own level `level` of the set by `amount` pixels; with `toNewLevel` the result goes
// into a new last level and `level` stays. The level written, or -1 when nothing changed (no
// set, no symbols, amount below 1, no such level, or, after a box, no room for a new level). `progress` is told each symbol's index.
int ResizeZoomLevel(int setType, int level, bool increase, int amount, bool toNewLevel,
                    const std::function<void(int)>& progress = {});
// Removes own level `level`; a set keeps at least one level. False when nothing changed.
bool RemoveZoomLevel(int setType, int level);
