// A tile's map file as the geomorphic builder reads it: the header the tile picker lists, the
// header for the tile list, then the layers as merge sources. A map is open meanwhile (the
// builder points MapPath at the tile): a tile the reader refuses must leave it, its layers and
// the tile list exactly as they were.
#include "FuzzSeedMaps.h"
#include "FuzzSupport.h"
#include "MapGlobals.h"
#include "MapTileRead.h"
#include "ModelSnapshots.h"
#include "TileFolder.h"

void WriteFuzzSeeds(const QString& folder) { WriteSeedMaps(folder); }

namespace {

QByteArray OpenMapReadingTile(const QString& tile) {
  OpenSeedMap();
  MapPath = tile;
  return MapModelSnapshot();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString tile = FuzzInputFile(data, size, QStringLiteral("input.qm3"));
  int columns = 0;
  int rows = 0;
  QString description;
  ReadTileHeader(tile, columns, rows, description);
  static QByteArray open = OpenMapReadingTile(tile);
  for (const bool headerOnly : {true, false}) {
    if (ReadTileMapFile(headerOnly) == 1)
      open = OpenMapReadingTile(tile);
    else
      RequireUnchanged(open, MapModelSnapshot(), "a tile the reader refused changed the open map");
  }
  return 0;
}
