#pragma once
// The line-definition block shared by the map file, the layer configuration and the
// line-definition file: marker 10300, widths per definition V, count, then per definition
// name, pen style, colour and V widths, and 0xFE. The older layout has no marker and no V
// (three widths each).
#include "MapTypes.h"

#include <cstdio>

constexpr int32_t LineDefinitionsMarker = 10300;

// Writes `list` (LineDefinitions by default) as one block at the stream's position.
void WriteLineDefinitions(FILE* stream);
void WriteLineDefinitions(FILE* stream, const DynamicArray<linedefs_struct>& list);
// Reads one block into `list`. A block whose end byte is not 0xFE is reported once and the
// stream is moved past the next 0xFE. Counts are capped by the bytes left in the file.
bool ReadLineDefinitions(FILE* stream, DynamicArray<linedefs_struct>& list);
