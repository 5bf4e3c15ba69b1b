#include "MapStartupDefaults.h"

#include "ElevationShading.h"
#include "MapGlobals.h"

void SetMapStartupDefaults() {
  MapChanged = 0;
  SymElevLinkFile.clear();
  MapData.Loaded = false;
  MapData.UndoList.clear();
  MapLayers.clear();
  // The staged hex line and side always hold one element for the next click to fill.
  StagedHexLine.assign(1, HexLine_struct{});
  StagedHexSide.assign(1, HexSide_struct{});
}
