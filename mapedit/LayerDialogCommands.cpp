#include "LayerDialogCommands.h"

#include "MainForm.h"
#include "TMergeLayers.h"
#include "TQOR_MoveItemsForm.h"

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
