#include "BuilderInstall.h"

#include "MainForm.h"
#include "MainState.h"
#include "MapEditSupport.h"
#include "TRIDUdaBuilder.h"

namespace {
void ShowBuilder(TMainForm& form) {
  // The builder rebuilds the map under any mode left running.
  form.HideBasicDesignPanels();
  TRIDUdaBuilder& builder = MapBuilderWindow(form);
  builder.ResetTileGrid();
  builder.show();
  builder.raise();
}
}  // namespace

void InstallMapBuilder(TMainForm& form) {
  form.showMapBuilder = [&form] { ShowBuilder(form); };
  BindMapEditCommand(form, "MM_Tessaron", [&form] {
    // The map on show is about to become the builder's first tile: always offer to save it.
    // Cancel leaves it as it was, unchanged too when it was.
    const int32_t changed = MapChanged;
    MapChanged = 1;
    if (form.AskToSaveChanges() < 0) {
      MapChanged = changed;
      return;
    }
    ShowBuilder(form);
    form.RedrawMap();
  });
}
