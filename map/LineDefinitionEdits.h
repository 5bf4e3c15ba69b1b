#pragma once
// Changes to the map's table of line definitions (LineDefinitions) that keep the hex lines and
// hex sides drawn with them pointing at the same definition: a hex line or side stores its
// definition's index in its type byte, so deleting or reordering definitions renumbers them.
#include "MapTypes.h"

// Appends a definition named "Line " + (count after the append + 1), black, solid, with one
// width per zoom level of `levelCount` (level i: i + 1) and one more for the drawing level,
// which takes the width of `zoomLevel`. The list is made long enough to hold `drawLevel` too.
// Returns the new index.
int AddLineDefinition(int levelCount, int zoomLevel, int drawLevel);

// Removes the definition and, in every hex-line and hex-side layer, every line or side of its
// type; lines and sides of later definitions move down one type. False for a bad index.
bool DeleteLineDefinition(int index);

// Exchanges definition `index` with its neighbour (direction 'U': index - 1, 'D': index + 1)
// and the types of the lines and sides drawn with them, so the map looks the same. The
// neighbour's index, or -1 when it lies outside the table (nothing changes then).
int SwapLineDefinitions(int index, char direction);

// Steps the width of one level by +1 or -1, kept within 0 and 255; the width afterwards, or -1
// for a bad definition or level. The list grows to hold the level.
int StepLineWidth(int index, int level, int step);
