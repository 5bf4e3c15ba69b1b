#include "LayerDialogCommands.h"

#include "MainForm.h"
#include "MapEditSupport.h"
#include "MapLayers.h"
#include "TMAPEditLayers.h"
#include "TMergeLayers.h"
#include "TQOR_MoveItemsForm.h"

void MM_ViewEditLayersClick(TMainForm& form) {
  if (LayerDrawOrder.empty()) return;
  RunLayerManager(form);
}

void RunLayerManager(TMainForm& form) {
  TMAPEditLayers dialog(&form);
  const int result = dialog.exec();
  if (result < 0 || MapLayers.empty()) return;
  if (result > 0 && LayerFitsDesignMode(result - 1)) MakeLayerActive(result - 1);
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
