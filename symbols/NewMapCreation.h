#pragma once
// Creating a new map or tile on disk and in memory: from an existing terrain set, or from a raw
// definition (grid and cell size per level) for which a new terrain set is made beside the map.
#include "ArrayHelpers.h"

#include <QString>

// Grid and levels of a terrain set file as the new-map dialog shows them.
struct new_map_set_levels_struct {
  int gridType = 0;
  int hexFlag = 0;
  DynamicArray<int> cellSizes;  // per level: the height of the set's first symbol
};
// A default geomorphic set still in the previous version's ".set" form is converted beside
// itself (the old file kept aside) and DefaultGeoTerrainSet names the converted ".tst" from then
// on. The loaded sets stay as they are. True when DefaultGeoTerrainSet names a ".tst" after it.
bool ConvertDefaultGeoSet();

// Reads them without touching the loaded sets. 1 read; 0 when the file cannot be opened (no
// message) or read (the box "Could not load default symbol set: <path>").
int ReadNewMapSetLevels(const QString& path, new_map_set_levels_struct& levels);

struct new_map_request_struct {
  QString mapPath;  // the new map file; its folder exists
  bool raw = false;
  int gridType = 3;              // raw: 1 vertical hex, 2 horizontal hex, 3 squares
  DynamicArray<int> cellSizes;   // raw: cell size per level
  QString setPath;               // from a set: the terrain set file
  int columns = 0;
  int rows = 0;
  bool tile = false;
  int baseElevation = 0;
};

// Makes the new map the open one (terrain set loaded, default layers, MapPath the new file)
// and writes it. 1 done. 0 failed after telling the user; the map that was open before (if
// any) is open again, as it was.
int CreateNewMapFile(const new_map_request_struct& request);
