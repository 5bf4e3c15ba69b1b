// The symbol editor's "Utilities" menu: removing symbols, optimizing the sheets, merging
// another set and resizing the zoom levels. Each hands over to its dialog and then brings the
// editor back onto the edited set.
#include "DefragSyms.h"
#include "DeleteSyms.h"
#include "DialogSeam.h"
#include "DisplayLevel.h"
#include "DsnPnlSymbols.h"
#include "MapGlobals.h"
#include "MapViewState.h"
#include "JUXAltSyms.h"
#include "MergeSyms.h"
#include "ModalDialogs.h"
#include "Preferences.h"
#include "ReSizeSyms.h"
#include "SymImportSheet.h"
#include "SymLoadImages.h"
#include "SymbolEditorState.h"
#include "SymbolOrder.h"
#include "SymbolSetModel.h"

#include <algorithm>

namespace {
// The edited symbol's level may be gone after levels were removed.
void KeepEditedLevelInRange() {
  const symbol_data* set = SymbolSetFor(SymEdSetKind == 1 ? 1 : 2, -1);
  const int levels = set ? set->LevelCount : 0;
  if (SymEdLevel >= levels) SymEdLevel = std::max(0, levels - 1);
}
}  // namespace

void TDsnPnl_Symbols::SE_XSymsClick() {
  if (!ConfirmSymbolRemoval()) return;
  AskSaveActiveSymbol();
  {
    TDeleteSyms dialog(this);
    dialog.redrawMap = redrawMap;
    RunModal(dialog);
  }
  AfterSetUtility();
}

void TDsnPnl_Symbols::SE_DefragSetClick() {
  AskSaveActiveSymbol();
  {
    TDefragSyms dialog(this);
    RunModal(dialog);
  }
  AfterSetUtility();
}

void TDsnPnl_Symbols::SE_MergeSymsClick() {
  AskSaveActiveSymbol();
  const int before = SymbolCount(SymEdSetKind);
  {
    TMergeSyms dialog(this);
    RunModal(dialog);
  }
  // The merged symbols go into the set file at once, as new and imported ones do.
  if (SymbolCount(SymEdSetKind) != before) SaveSet(SymEdSetKind);
  // Merged symbols get their display-level cells before anything draws them.
  if (MapData.Loaded) BuildScaledZoomLevel(ZoomPercent, -1);
  AfterSetUtility();
}

void TDsnPnl_Symbols::SE_ReSizeClick() {
  AskSaveActiveSymbol();
  {
    TReSizeSyms dialog(this);
    dialog.redrawMap = redrawMap;
    RunModal(dialog);
  }
  AfterSetUtility();
  if (redrawMap) redrawMap();
}

void TDsnPnl_Symbols::AfterSetUtility() {
  KeepEditedLevelInRange();
  SymEdLevelImages.clear();
  RefreshAfterSetChange();
  if (SymbolCount(SymEdSetKind) == 0) EnableEditing(false);
}

void TDsnPnl_Symbols::SE_ImportImagesClick() {
  AskSaveActiveSymbol();
  {
    TSymLoadImages dialog(this);
    RunModal(dialog);
  }
  AfterPictureImport();
}

void TDsnPnl_Symbols::ImportGameUnitSheet1Click() {
  AskSaveActiveSymbol();
  {
    TSymImportSheet dialog(this);
    RunModal(dialog);
  }
  AfterPictureImport();
}

void TDsnPnl_Symbols::AfterPictureImport() {
  SaveSet(SymEdSetKind);
  if (MapData.Loaded) BuildScaledZoomLevel(ZoomPercent, -1);
  symbol_data* set = SymbolSetFor(SymEdSetKind == 1 ? 1 : 2, -1);
  if (set && set->DisplayOrder.size() != set->Symbols.size()) SortSymbolOrder(0, SymEdSetKind);
  FillSymbolList();
  GoToSymbol(0);
  SelectSymbol(0);
}

void TDsnPnl_Symbols::SE_EditGameViewsClick() {
  {
    TJUXAltSyms dialog(this, SymEdSetKind);
    RunModal(dialog);
  }
  // Sorting in the dialog may have changed the set's display order.
  FillSymbolList();
}
