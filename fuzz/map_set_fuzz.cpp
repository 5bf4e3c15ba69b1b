// The geomorphic builder's map set file (".qg3"): tile records, set and companion names, end mark.
// A tile list is in use before each input: a file the reader refuses must leave it, and the
// companion name, as they were.
#include "FuzzSeedMaps.h"
#include "FuzzSupport.h"
#include "MapGlobals.h"
#include "MapSetFile.h"
#include "ModelSnapshots.h"

namespace {
geo_maps_struct SeedTile(const char* name, int column, int row, int flip, int mirror) {
  return ::SeedTile(name, column, row, flip, mirror, {41, 31, 2, "riduda horizontal hex.set"});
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

namespace {

QByteArray InUse() {
  QByteArray out;
  SnapshotPut(out, GeoTiles, MapEcxFile);
  return out;
}

QByteArray SetGoodTileList() {
  GeoTiles = {SeedTile("kept.qm3", 0, 0, 0, 1), SeedTile("other.qm3", NoValue, NoValue, 0, 0)};
  MapEcxFile = QStringLiteral("kept.ecx");
  return InUse();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QByteArray good = SetGoodTileList();
  if (ReadMapSetFile(FuzzInputFile(data, size, QStringLiteral("input.qg3"))) == 1)
    good = SetGoodTileList();
  else
    RequireUnchanged(good, InUse(), "a .qg3 the reader refused changed the tile list");
  return 0;
}
