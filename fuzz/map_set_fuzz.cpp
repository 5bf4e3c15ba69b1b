// The geomorphic builder's map set file (".qg3"): tile records, set and companion names, end mark.
#include "FuzzSupport.h"
#include "MapGlobals.h"
#include "MapSetFile.h"

namespace {
geo_maps_struct SeedTile(const char* name, int column, int row, int flip, int mirror) {
  geo_maps_struct tile;
  tile.MapPath = name;
  tile.SymbolSetName = "riduda horizontal hex.set";
  tile.FirstColumn = column;
  tile.FirstRow = row;
  tile.Columns = 41;
  tile.Rows = 31;
  tile.GridType = 2;
  tile.Flip = flip;
  tile.Mirror = mirror;
  return tile;
}
}  // namespace

void WriteFuzzSeeds(const QString& folder) {
  GeoTiles = {SeedTile("a.qm3", 0, 0, 0, 0), SeedTile("b.qm3", 41, 0, 1, 0),
              SeedTile("c.qm3", NoValue, NoValue, 1, 1)};
  WriteMapSetFile(folder + QStringLiteral("three.qg3"));
  GeoTiles.resize(1);
  MapEcxFile.clear();
  WriteMapSetFile(folder + QStringLiteral("one.qg3"));
  GeoTiles.clear();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadMapSetFile(FuzzInputFile(data, size, QStringLiteral("input.qg3")));
  GeoTiles.clear();
  MapEcxFile.clear();
  return 0;
}
