/*
 * Wires structured movement into the main window as design mode 34. The play button checks for a
 * logged-on player and a selected hex with movable units before it starts the mode, whose start
 * handler then sets up the panel and the movement. A map press goes to StructuredMoveClick, and
 * its answer decides what the panel and the status line show. A hand-over ends the movement by
 * closing the panel.
 */
#include "StructuredMovementInstall.h"

#include "Bitmaps.h"
#include "DesignPanels.h"
#include "GameRecords.h"
#include "LayerAccess.h"
#include "LocationLists.h"
#include "MainForm.h"
#include "MapGlobals.h"
#include "MapViewState.h"
#include "StructuredMovement.h"
#include "TDsnPnl_MoveUnits.h"
#include "TGMELocSelUnits.h"

TDsnPnl_MoveUnits* DsnPnl_MoveUnits = nullptr;

namespace {
constexpr int StructuredMoveMode = 34;
constexpr int StartColour = 0x00FF00;  // green
const std::string MoveUnitsName = "MoveUnits";
const char* const MovePrompt = "Structured Unit Movement: Click a location to move the picked units there";
const char* const NothingPickedPrompt =
    "Structured Unit Movement: Nothing is picked to move. Pick units in the panel first";
}  // namespace

TDsnPnl_MoveUnits* MoveUnitsPanel(TMainForm& form) {
  return DesignPanel<TDsnPnl_MoveUnits>(form, MoveUnitsName);
}

void StartStructuredMovement(TMainForm& form) {
  // The button stays usable without a player or a location: it says what it needs instead.
  if (GameVals.loggedOnPlayer < 0) {
    form.SetStatusText(QStringLiteral("Structured Unit Movement: Log on as a player to move units"));
    return;
  }
  const int hex = MapData.SelectedHex;
  DynamicArray<int> pieces;
  // A hex off the map leaves the list empty, so it ends in the same prompt as a hex without
  // movable units.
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
  AddDesignPanel(form, MoveUnitsName, DsnPnl_MoveUnits);

  DesignModeHandler move;
  move.panelName = MoveUnitsName;
  // The handlers hold the form by reference, so it must outlive their registration.
  move.start = [&form](int, int location) {
    MoveUnitsPanel(form)->Prepare(location);
    BeginStructuredMove(location);
    // The line says what the movement wants, not what the tool before it said last.
    form.SetStatusText(QLatin1String(MovePrompt));
  };
  move.press = [&form](const MapPointer& pointer) {
    switch (StructuredMoveClick(pointer.hex)) {
      case StructuredStep::CurrentLocation:
        MoveUnitsPanel(form)->locationPopup()->ShowLocation(pointer.hex);
        break;
      case StructuredStep::Moved:
        // The pop-up was opened for the location before this step, so it goes away.
        MoveUnitsPanel(form)->locationPopup()->close();
        MoveUnitsPanel(form)->GroupMoved();
        form.SetStatusText(QLatin1String(MovePrompt));
        break;
      case StructuredStep::NothingPicked:
        form.SetStatusText(QLatin1String(NothingPickedPrompt));
        break;
      case StructuredStep::Ignored:
        break;
    }
    form.RedrawMap();
  };
  move.closed = [] {
    // The panel is made on first need, so the pointer can still be null; asking MoveUnitsPanel
    // instead would make a panel just to close it.
    if (DsnPnl_MoveUnits) DsnPnl_MoveUnits->FormClose();
  };
  form.DesignModes().Register(StructuredMoveMode, move);
  form.BindCommand("SB_UnitMovement", [&form] { StartStructuredMovement(form); });
}

void EndStructuredMovementForHandOver(TMainForm& form) {
  // Checking the mode first keeps a hand-over from making or closing the panel when this mode is
  // not on.
  if (DesignMode == StructuredMoveMode) MoveUnitsPanel(form)->ClosePanel();
}
