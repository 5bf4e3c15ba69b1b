#pragma once
// Seed maps for the map and tile readers, written by the map writer: the shipped sample map and
// a small map holding a layer of every kind, sheets and line definitions.
#include "MapTypes.h"

#include <QString>

// Writes "sample.qm3" and "every-kind.qm3" into `folder` (ending in '/'). False on failure.
bool WriteSeedMaps(const QString& folder);

// Opens "every-kind.qm3" (written into the scratch folder the first time) as the user opens a
// map: the known good map the targets' oracles start from. Aborts when it cannot be opened.
void OpenSeedMap();

// One tile of a seed map set: the tile file `name`, placed at (column, row) with its flip and
// mirror, recorded with the size, grid type and terrain set given.
struct SeedTileSize {
  int columns = 0;
  int rows = 0;
  int gridType = 0;
  const char* symbolSet = "";
};
geo_maps_struct SeedTile(const char* name, int column, int row, int flip, int mirror,
                         const SeedTileSize& size);
