/*
 * Gives the view's globals their start values by plain assignment, then has
 * SetObjectEditStartupDefaults set the object editor's own.
 */
#include "ViewStartupDefaults.h"

#include "MainState.h"
#include "MapGlobals.h"
#include "MapViewState.h"
#include "ObjectEditState.h"

void SetViewStartupDefaults() {
  MapBuilderShown = false;
  MapMenuProfile = 1;
  HexLabelsOn = 1;
  HandoffCommand = 0;
  LineOrSideMode = 0;
  CurrentElevation = 0;
  ElevationDisplay = 0;
  DesignMode = 0;
  StoreViewInMap = 1;
  ShowMapText = true;
  UnitDisplayMode = 1;
  CurrentMapSymbol = 0;
  CurrentLineType = 0;
  LineClickStage = 0;
  KeepLayerOrder = false;
  // Object editing locks zooming and steps by levels only while it runs.
  ZoomLocked = false;
  ZoomByLevels = false;
  // A default QImage is null and holds no pixels, so nothing can be painted on it yet.
  MapBuffer = QImage();
  ObjectPickMap = QImage();
  SetObjectEditStartupDefaults();
}
