/*
 * Checks a planned level or cell against the limits a set's reader accepts, and shows a box where
 * the user has to be told. The level checks answer before anything is added, and the caller acts
 * on the returned value.
 */
#include "SymbolSetLimits.h"

#include "DialogSeam.h"
#include "FileLimits.h"
#include "NewMap.h"

#include <algorithm>

// Strictly below the limit: a set already holding MaxMapLevels levels is full.
bool HasRoomForZoomLevel(int levels) { return levels < MaxMapLevels; }

void ReportZoomLevelLimit() {
  Dialogs().systemBox(QStringLiteral("Warning"),
                      QStringLiteral("A symbol set holds at most %1 zoom levels, and this one has "
                                     "them all. Remove a level before adding another.")
                          .arg(MaxMapLevels));
}

QString NewSetLevelsProblem(const DynamicArray<int>& widths, const DynamicArray<int>& heights) {
  // The new-map dialog's rule for the levels of a square-celled set, on the widths and then on
  // the heights.
  const QString problem = NewMapLevelsProblem(widths);
  if (!problem.isEmpty()) return problem;
  // Heights replace widths one level at a time, so a level without a height is checked as a
  // square: widths {20, 40} with heights {30} give sides {30, 40}.
  DynamicArray<int> sides = widths;
  for (size_t i = 0; i < sides.size() && i < heights.size(); ++i) sides[i] = heights[i];
  return NewMapLevelsProblem(sides);
}

bool ReportCellTooLarge(int level, int width, int height) {
  // The longer side decides, and a cell of exactly MaxSymbolCellSize passes.
  if (std::max(width, height) <= MaxSymbolCellSize) return false;
  Dialogs().systemBox(QStringLiteral("Warning"),
                      QStringLiteral("The symbol cannot be added: its level %1 cell would be %2 x %3 "
                                     "pixels, and a symbol's cell may be at most %4 pixels each way.")
                          .arg(level + 1)
                          .arg(width)
                          .arg(height)
                          .arg(MaxSymbolCellSize));
  return true;
}
