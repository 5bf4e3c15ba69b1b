#include "StructuredMovementInstall.h"

#include "Bitmaps.h"
#include "GameRecords.h"
#include "LayerAccess.h"
#include "LocationLists.h"
#include "MainForm.h"
#include "MapGlobals.h"
#include "StructuredMovement.h"
#include "TDsnPnl_MoveUnits.h"
#include "TGMELocSelUnits.h"

TDsnPnl_MoveUnits* DsnPnl_MoveUnits = nullptr;

namespace {
constexpr int StructuredMoveMode = 34;
constexpr int StartColour = 0x00FF00;  // green
}  // namespace

void StartStructuredMovement(TMainForm& form) {
  // The button stays usable without a player or a location: it says what it needs instead.
  if (GameVals.loggedOnPlayer < 0) {
    form.SetStatusText(QStringLiteral("Structured Unit Movement: Log on as a player to move units"));
    return;
  }
  const int hex = MapData.SelectedHex;
  DynamicArray<int> pieces;
  if (HexOnMap(hex)) ListMovableUnitsAt(hex, pieces);
  if (pieces.empty()) {
    form.SetStatusText(QStringLiteral("Structured Unit Movement: Click a location with units first"));
    return;
  }
  SetHighlightHex(hex, StartColour, MapData.MarkedHexes, MapData.MarkedHexColours);
  form.RedrawMap();
  form.StartDesignMode(StructuredMoveMode, hex);
}

void InstallStructuredMovement(TMainForm& form) {
  auto* panel = new TDsnPnl_MoveUnits(form);
  panel->setParent(&form);
  panel->hide();
  DsnPnl_MoveUnits = panel;
  QObject::connect(panel, &QObject::destroyed, [panel] {
    if (DsnPnl_MoveUnits == panel) DsnPnl_MoveUnits = nullptr;
  });

  DesignModeHandler move;
  move.panel = panel;
  move.start = [panel](int, int location) {
    panel->Prepare(location);
    BeginStructuredMove(location);
  };
  move.press = [&form, panel](const MapPointer& pointer) {
    switch (StructuredMoveClick(pointer.hex)) {
      case StructuredStep::CurrentLocation:
        panel->locationPopup()->ShowLocation(pointer.hex);
        break;
      case StructuredStep::Moved:
        panel->locationPopup()->close();
        break;
      case StructuredStep::Ignored:
        break;
    }
    form.RedrawMap();
  };
  move.closed = [panel] { panel->FormClose(); };
  form.DesignModes().Register(StructuredMoveMode, move);
  form.BindCommand("SB_UnitMovement", [&form] { StartStructuredMovement(form); });
}
