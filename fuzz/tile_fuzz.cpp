// A tile's map file as the geomorphic builder reads it: the header the tile picker lists, the
// header for the tile list, then the layers as merge sources.
#include "FuzzSeedMaps.h"
#include "FuzzSupport.h"
#include "MapGlobals.h"
#include "MapLayers.h"
#include "MapTileRead.h"
#include "TileFolder.h"

void WriteFuzzSeeds(const QString& folder) { WriteSeedMaps(folder); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MapPath = FuzzInputFile(data, size, QStringLiteral("input.qm3"));
  int columns = 0;
  int rows = 0;
  QString description;
  ReadTileHeader(MapPath, columns, rows, description);
  ReadTileMapFile(true);
  ReadTileMapFile(false);
  GeoTiles.clear();
  ClearMapLayers();
  return 0;
}
