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
// Reads one block into `list`; true when the block is whole. A damaged block (its end byte is
// not 0xFE, or its counts announce more than the file holds) is reported once, the stream is
// moved past the next 0xFE and the result is false; `list` then holds what could be read, for
// the map file, which goes on with the rest of the file. Counts are capped by the bytes left.
bool ReadLineDefinitions(FILE* stream, DynamicArray<linedefs_struct>& list);
// The same without a word to the user and without moving on: for files that hold nothing but
// the block and take it whole or not at all.
bool ParseLineDefinitions(FILE* stream, DynamicArray<linedefs_struct>& list);
