#include "HandoffBuild.h"

#include "MainForm.h"
#include "MainState.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "MapSetFile.h"
#include "MapTileRead.h"
#include "Paths.h"
#include "TileAssembly.h"
#include "TileFolder.h"

namespace {

bool BuildFromSet(TMainForm& form, const QString& setPath) {
  if (ReadMapSetFile(setPath) != 1) return false;
  // The set names its tiles without their folder.
  if (TileFolder.isEmpty()) TileFolder = DefaultTileFolder();
  for (geo_maps_struct& tile : GeoTiles)
    tile.MapPath = FindMapSetTile(tile.MapPath, setPath);
  GeoBuildTiles = GeoTiles;

  // Opening the first tile makes the tile list that one tile; the others are added after it,
  // and each takes its saved placement.
  if (form.OpenMap(GeoBuildTiles[0].MapPath, false) != 1 || GeoTiles.empty())
    return false;
  // Each keeps the size its own file gives it.
  GeoTiles.resize(1);
  TakeSavedPlacement(GeoTiles[0], GeoBuildTiles[0]);
  for (size_t i = 1; i < GeoBuildTiles.size(); ++i) {
    MapPath = GeoBuildTiles[i].MapPath;
    if (AddCurrentMapToTileList() != 1) return false;
    TakeSavedPlacement(GeoTiles.back(), GeoBuildTiles[i]);
  }
  // A merge that failed part-way leaves a map with tiles missing: that is no answer to give.
  if (BuildMapFromTiles(1, 1, 1) < 0) return false;
  MapKind = 1;
  return WriteMapFile(ChangeFileExt(setPath, QStringLiteral(".QM3"))) == 1;
}

}  // namespace

int RunHandoffBuild(TMainForm& form) {
  const QString setPath = HandoffSetFile.isEmpty() ? QString() : ResolvePath(HandoffSetFile);
  MapSetPath.clear();
  const bool built = !setPath.isEmpty() && BuildFromSet(form, setPath);
  // The exit file names the built map only when there is one to name.
  if (built) MapSetPath = setPath;
  WriteBuilderExitFile(HandoffCommand);
  return built ? 1 : 0;
}
