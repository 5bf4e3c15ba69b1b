// A map set built as the edition-3 batch build builds it: the set read, each tile it names
// looked up beside it or in the tile folder and added with the size its own file gives, the
// saved placements taken, then the map built from the tiles with every option on (null symbols
// adjusted, seams joined, overlays placed). The tiles are fixed small maps; the set is the
// input, so its counts, placements, flags and claimed sizes are what varies. Whatever it says,
// the build stays within the limits of a built map, and a set the reader refuses leaves the
// tile list as it was.
#include "FileLimits.h"
#include "FuzzSeedMaps.h"
#include "FuzzSupport.h"
#include "MapGlobals.h"
#include "MapSetFile.h"
#include "MapTileRead.h"
#include "ModelSnapshots.h"
#include "TileAssembly.h"
#include "TileFolder.h"

#include <cstdlib>

namespace {

// The tiles the seeds name; they lie in the folder OpenSeedMap writes its maps into.
const char* const kTiles[] = {"every-kind.qm3", "sample.qm3"};
constexpr size_t kMostTilesBuilt = 48;

geo_maps_struct SeedTile(const char* name, int column, int row, int flip, int mirror) {
  return ::SeedTile(name, column, row, flip, mirror, {4, 3, 1, "Default Terrain.tst"});
}

// The map every input starts from, with the tile folder pointing at the seed maps.
void OpenStartMap() {
  OpenSeedMap();
  TileFolder = FuzzFolder() + QStringLiteral("good/");
}

QByteArray InUse() {
  QByteArray out;
  SnapshotPut(out, GeoTiles, MapEcxFile);
  return out;
}

}  // namespace

void WriteFuzzSeeds(const QString& folder) {
  // Side by side, flipped and mirrored, over one another, one not placed; a set claiming sizes
  // its tiles do not have; one large tile over and beside a small one.
  const QByteArray big = kTiles[1];
  const DynamicArray<DynamicArray<geo_maps_struct>> sets = {
      {SeedTile(kTiles[0], 0, 0, 0, 0), SeedTile(kTiles[0], 4, 0, 1, 0),
       SeedTile(kTiles[0], 0, 4, 0, 1), SeedTile(kTiles[0], 4, 4, 1, 1),
       SeedTile(kTiles[0], NoValue, NoValue, 0, 0)},
      {SeedTile(kTiles[0], 0, 0, 1, 0), SeedTile(kTiles[0], 2, 1, 1, 0), SeedTile(kTiles[0], 1, 1, 0, 1)},
      {SeedTile(kTiles[0], 0, 0, 0, 0), SeedTile(kTiles[0], 6, 0, 0, 0)},
      {SeedTile(kTiles[1], 0, 0, 0, 0), SeedTile(kTiles[0], 2, 2, 0, 0), SeedTile(kTiles[0], 40, 0, 1, 0)},
  };
  int n = 0;
  for (const DynamicArray<geo_maps_struct>& set : sets) {
    GeoTiles = set;
    if (n == 2) GeoTiles[1].Columns = GeoTiles[1].Rows = 900;  // claims the tile holds no less
    MapEcxFile.clear();
    WriteMapSetFile(folder + QStringLiteral("set%1.qg3").arg(++n));
  }
  GeoTiles.clear();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OpenStartMap();
  const QByteArray before = InUse();
  const QString set = FuzzInputFile(data, size, QStringLiteral("input.qg3"));
  if (ReadMapSetFile(set) != 1) {
    RequireUnchanged(before, InUse(), "a .qg3 the reader refused changed the tile list");
    return 0;
  }
  // The reader takes up to a thousand tiles (the parse-only target covers that); a build of
  // that many costs seconds under the sanitizers, so this target builds the first few dozen and
  // keeps every input well inside its time limit.
  DynamicArray<geo_maps_struct> saved = GeoTiles;
  if (saved.size() > kMostTilesBuilt) saved.resize(kMostTilesBuilt);
  GeoTiles.clear();
  for (const geo_maps_struct& tile : saved) {
    MapPath = FindMapSetTile(tile.MapPath, set);
    if (AddCurrentMapToTileList() == 1) TakeSavedPlacement(GeoTiles.back(), tile);
  }
  if (GeoTiles.empty()) return 0;
  if (BuildMapFromTiles(1, 1, 1) == 1 &&
      (MapData.HexCount > MaxMapHexes || MapData.HexCount != MapData.Columns * MapData.Rows)) {
    std::fprintf(stderr, "a build made a map of %d x %d hexes\n", MapData.Columns, MapData.Rows);
    std::abort();
  }
  return 0;
}
