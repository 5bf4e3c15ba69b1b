#pragma once
// Shading a map by height: a list of terrain symbols from low to high ground gives every hex
// the one symbol of its elevation in the symbol layer "Elevation Shading". The list is kept in
// the symbol/elevation link file (".qex").
#include "MapGlobals.h"

#include <QString>

// Path of the symbol/elevation link file last opened or saved; empty when none.
extern QString SymElevLinkFile;

// What the shading reads of the elevation layer, taken once when the user starts.
struct elevation_survey_struct {
  int Min = 0;                 // the lowest elevation, never above 0
  int Max = 0;                 // the highest elevation, never below 0
  DynamicArray<int> Values;    // the distinct elevations, ascending
};
// Min and max start from 0; a maximum above 32000 becomes 32000, a minimum below -32001
// becomes -32000.
elevation_survey_struct SurveyElevations(int elevationLayer);

// Elevation span of each of `links` symbols, truncated (the span itself when there are none).
int RangePerSymbol(const elevation_survey_struct& survey, int links);
// The band of row k of `links` rows: low and high as the list shows them.
void ElevationBand(const elevation_survey_struct& survey, int links, int k, int& low, int& high);

// Results of ApplyElevationShading.
enum class ShadingResult { Applied, NoLayer };
// Gives every hex the symbol of its elevation in the first symbol layer of the draw order
// named "Elevation Shading" (any letter case), made on top when there is none. With as many
// symbols as distinct values each value gets its own symbol; otherwise the span is cut into
// equal bands, the first band holding a hex's value wins. A hex given a symbol holds exactly
// that symbol in the shading layer; a hex without one keeps its list. `shadingLayer` receives
// the layer's slot.
ShadingResult ApplyElevationShading(int elevationLayer, const elevation_survey_struct& survey,
                                    const DynamicArray<int>& links, int* shadingLayer = nullptr);

// The default path of the link file: the terrain set's file, else the map's, as ".QEX".
QString DefaultSymElevLinkFile();

// Reads a link file: 3 version, 32-bit big-endian count, the symbol indices. Results:
// 1 read (`links` holds the non-negative values), 0 of another version or a count of 0 or less
// (`links` untouched), -1 damaged or unreadable (`error` says why; `links` untouched).
int ReadSymElevLinkFile(const QString& path, DynamicArray<int>& links, QString& error);
// Writes the file, replacing the old one only once every byte is written; false on failure.
bool WriteSymElevLinkFile(const QString& path, const DynamicArray<int>& links);
// Removes every value at or above the symbol count; returns how many went.
int RemoveUnknownSymbols(DynamicArray<int>& links, int symbolCount);
