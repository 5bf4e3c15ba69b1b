#include "BaseTerrainCommands.h"

#include "BaseTerrainChecks.h"
#include "DialogSeam.h"
#include "MainForm.h"
#include "MapMemo.h"
#include "ModalDialogs.h"
#include "MapEditSupport.h"
#include "SymbolOrder.h"
#include "TQOR_MemoForm.h"
#include "TerrainSetLink.h"

namespace {
constexpr int StandardGroundSymbol = 96;
}

int BlankFillSymbol() {
  // Symbol 96 is the ground of the standard terrain sets; a smaller set has no such symbol,
  // and an index beyond the set would put a symbol on the map that cannot be drawn. Such a set
  // fills with its "Open" symbol, else its first ground symbol of any kind.
  const int count = TerrainSymbolCount();
  if (StandardGroundSymbol < count) return StandardGroundSymbol;
  int first = -1;
  for (int s = 0; s < count; ++s) {
    const int code = BaseTerrainCodeOfSymbol(s);
    if (code == 1) return s;
    if (code > 0 && first < 0) first = s;
  }
  return first;
}

void InstallBaseTerrainCommands(TMainForm& form) {
  BindMapEditCommand(form, "MM_FilterTer", [&form] { MM_FilterTerClick(form); });
  BindMapEditCommand(form, "MM_FilterDupes", [&form] { MM_FilterDupesClick(form); });
  TMainForm* owner = &form;
  InstallMemoViewer([owner] {
    TQOR_MemoForm memo(owner);
    RunModal(memo);
  });
}

void MM_FilterTerClick(TMainForm& form) {
  const int symbol = BlankFillSymbol();
  if (symbol < 0) {
    Dialogs().showMessage(
        QStringLiteral("The terrain symbol set has no base terrain symbol to fill blank locations with."));
    return;
  }
  RecordMapEdit(QStringLiteral("Fill blank locations"));
  DynamicArray<int> hexes;
  FillMissingBaseTerrain(symbol, hexes);
  if (hexes.empty())
    Dialogs().showMessage(QStringLiteral("No blank base terrain locations found."));
  form.RedrawMap();
}

void MM_FilterDupesClick(TMainForm& form) {
  RecordMapEdit(QStringLiteral("Filter duplicate terrain symbols"));
  ResolveMultipleBaseTerrain();
  form.RedrawMap();
}
