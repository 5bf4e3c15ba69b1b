#include "PlaceUnitsInstall.h"

#include "DesignModeTable.h"
#include "GameViewLink.h"
#include "MainForm.h"
#include "SymbolSetModel.h"
#include "TDsnPnl_PlaceUnits.h"
#include "UnitPlacement.h"
#include "ui_TMainForm.h"

#include <QPointer>

namespace {
constexpr int PlaceUnitsDesignMode = 30;
}

void StartPlaceUnits(TMainForm& form) {
  if (UnitSymbolSets.empty()) return;
  form.form()->MapWin->setCursor(Qt::PointingHandCursor);
  form.SetStatusText(QStringLiteral("Place Units: Click Map to Place Unit "));
  form.ClearHexMarkAndRedraw();
  form.StartDesignMode(PlaceUnitsDesignMode, -1);
}

void InstallPlaceUnits(TMainForm& form) {
  auto* panel = new TDsnPnl_PlaceUnits(form);
  panel->setParent(&form);
  panel->hide();
  DsnPnl_PlaceUnits = panel;
  QObject::connect(panel, &QObject::destroyed, [panel] {
    if (DsnPnl_PlaceUnits == panel) DsnPnl_PlaceUnits = nullptr;
  });

  DesignModeHandler place;
  place.panel = panel;
  place.start = [panel](int, int) { panel->Prepare(); };
  // The placement redraws the map itself; the grid then shows what is left of the pool.
  place.press = [panel](const MapPointer& p) {
    if (PlacePanelSelection(p.hex)) panel->ShowPoolUnits();
  };
  form.DesignModes().Register(PlaceUnitsDesignMode, place);
  form.BindCommand("MM_PlaceUnits", [&form] { StartPlaceUnits(form); });

  // A game undo while placing fills the grid again from the restored game.
  InstallPlacePanelRefill([guard = QPointer<TDsnPnl_PlaceUnits>(panel)] {
    if (guard) guard->ShowPoolUnits();
  });
}
