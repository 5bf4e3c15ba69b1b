#pragma once
// What a symbol set may be made to hold: no set, zoom level or cell is made beyond what the
// set's reader opens again (FileLimits.h), so every set that can be saved can be opened.
#include "ArrayHelpers.h"

#include <QString>

// Whether a set (or a list of levels for a new one) of `levels` zoom levels may take another.
bool HasRoomForZoomLevel(int levels);
// The box that says a set holds all the zoom levels it can.
void ReportZoomLevelLimit();
// Empty when cells of widths[i] x heights[i] pixels on level i make a set its reader opens:
// 1 to MaxMapLevels levels, cells of 1 to MaxSymbolCellSize pixels each way (a level without a
// height is square). Otherwise what is wrong, in words.
QString NewSetLevelsProblem(const DynamicArray<int>& widths, const DynamicArray<int>& heights = {});
// The box that says a symbol's cell would be larger than a set may hold; false when the cell
// fits (and no box is shown).
bool ReportCellTooLarge(int level, int width, int height);
