/*
 * Runs the modal layer dialogs from the main window and redraws the map afterwards, since each may
 * have changed what is drawn.
 */
#include "LayerDialogCommands.h"

#include "ActiveLayerLabel.h"
#include "MainForm.h"
#include "MapEditSupport.h"
#include "MapLayers.h"
#include "QuickLayerBox.h"
#include "TMAPEditLayers.h"
#include "TMAPQuickLayer.h"
#include "TMergeLayers.h"
#include "TQOR_MoveItemsForm.h"

void MM_ViewEditLayersClick(TMainForm& form) {
  if (LayerDrawOrder.empty()) return;
  // The box would show the layers as they were: it is hidden while the manager runs.
  const bool boxShown = QuickLayerBox() && QuickLayerBox()->isVisible();
  if (boxShown) ShowQuickLayers(3);
  RunLayerManager(form);
  if (boxShown) ShowQuickLayers(1);
}

void RunLayerManager(TMainForm& form) {
  TMAPEditLayers dialog(&form);
  const int result = dialog.exec();
  if (result < 0 || MapLayers.empty()) return;
  // A positive result is a layer slot plus one, so 3 makes slot 2 active, while 0 keeps the active
  // layer and still redraws.
  if (result > 0 && LayerFitsDesignMode(result - 1)) SetActiveLayer(form, result - 1);
  form.RedrawMap();
}

void MM_MergeLayersClick(TMainForm& form) {
  TMergeLayers dialog(&form);
  dialog.exec();
  form.RedrawMap();
}

void MM_MoveLayerItemsClick(TMainForm& form) {
  TQOR_MoveItemsForm dialog(&form);
  dialog.exec();
  form.RedrawMap();
}
