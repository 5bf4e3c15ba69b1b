/*
 * Starts with no set files named, unit slot 0 and the grid settings zeroed.
 */
#include "SymbolStartupDefaults.h"

#include "MapGlobals.h"
#include "SymbolSetModel.h"
#include "ZoomGeometry.h"

void SetSymbolStartupDefaults() {
  MapSymbolSetFile.clear();
  UnitSymbolSetFile.clear();
  CurrentUnitSet = 0;
  NoGridOverlay = 0;
  GridSidesFlag = 0;
}
