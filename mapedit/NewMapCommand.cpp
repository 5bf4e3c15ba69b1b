#include "NewMapCommand.h"

#include "DisplayLevel.h"
#include "Edition.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapFile.h"
#include "MapGlobals.h"
#include "QuickLayerBox.h"
#include "TMAPCreateNew.h"

void CreateNewMap1Click(TMainForm& form) {
  if (Edition == 3) return;
  if (form.AskToSaveChanges() < 0) return;
  form.ResetDesignMode();
  TMAPCreateNew dialog(&form);
  const int result = dialog.exec();
  if (result != QDialog::Accepted) {
    // A creation that failed has brought the previous map back (or left none): show what is
    // loaded now.
    if (dialog.mapTouched) {
      if (MapData.Loaded) {
        BuildScaledZoomLevel(ZoomPercent > 0 ? ZoomPercent : 100, -1);
        form.ResetMapView();
        form.RedrawMap();
      } else {
        form.SetMapOpenState(false);
      }
    }
    return;
  }
  MapOptionBytes.assign(7, 1);
  MapChanged = 1;
  MapUntitled = 0;
  MapData.Loaded = true;
  ViewTopLeftHex = 0;
  // The file written by the dialog holds the default layers only; this write adds the
  // picture layers.
  if (WriteMapFile(MapPath) == 1) {
    form.AddRecentMap(MapPath);
    MapChanged = 0;
  }
  form.SetMapOrTileCommands(MapKind == 3 ? 2 : 1);
  form.SetMapOpenState(true);
  form.SetViewMode(1);
  form.RedrawMap();
  ShowQuickLayers(2);
}
