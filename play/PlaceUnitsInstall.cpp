#include "PlaceUnitsInstall.h"

#include "DesignModeTable.h"
#include "DesignPanels.h"
#include "GameViewLink.h"
#include "MainForm.h"
#include "MapViewState.h"
#include "SymbolSetModel.h"
#include "TDsnPnl_PlaceUnits.h"
#include "UnitPlacement.h"
#include "ui_TMainForm.h"

namespace {
constexpr int PlaceUnitsDesignMode = 30;
const std::string PlaceUnitsName = "PlaceUnits";
}

TDsnPnl_PlaceUnits* PlaceUnitsPanel(TMainForm& form) {
  return DesignPanel<TDsnPnl_PlaceUnits>(form, PlaceUnitsName);
}

void StartPlaceUnits(TMainForm& form) {
  if (UnitSymbolSets.empty()) return;
  form.form()->MapWin->setCursor(Qt::PointingHandCursor);
  form.SetStatusText(QStringLiteral("Place Units: Click Map to Place Unit "));
  form.ClearHexMarkAndRedraw();
  form.StartDesignMode(PlaceUnitsDesignMode, -1);
}

void InstallPlaceUnits(TMainForm& form) {
  AddDesignPanel(form, PlaceUnitsName, DsnPnl_PlaceUnits);

  DesignModeHandler place;
  place.panelName = PlaceUnitsName;
  place.start = [&form](int, int) { PlaceUnitsPanel(form)->Prepare(); };
  // The placement redraws the map itself; the grid then shows what is left of the pool.
  place.press = [&form](const MapPointer& p) {
    if (PlacePanelSelection(p.hex)) PlaceUnitsPanel(form)->ShowPoolUnits();
  };
  form.DesignModes().Register(PlaceUnitsDesignMode, place);
  form.BindCommand("MM_PlaceUnits", [&form] { StartPlaceUnits(form); });

  // A game undo while placing fills the grid again from the restored game (a panel not made
  // yet fills itself when its mode starts).
  InstallPlacePanelRefill([] {
    if (DsnPnl_PlaceUnits) DsnPnl_PlaceUnits->ShowPoolUnits();
  });
  // Who sees which piece changed (another player logged on): the pools and their pieces anew,
  // as the player now at the machine may see them.
  QObject::connect(&form, &TMainForm::piecesShownChanged, &form, [] {
    if (DsnPnl_PlaceUnits && DsnPnl_PlaceUnits->isVisible()) DsnPnl_PlaceUnits->Prepare();
  });
}

void EndPlaceUnitsForHandOver(TMainForm& form) {
  if (!DsnPnl_PlaceUnits) return;
  if (DesignMode == PlaceUnitsDesignMode || !DsnPnl_PlaceUnits->isHidden()) form.ResetDesignMode();
  DsnPnl_PlaceUnits->ForgetChoices();
}
