/*
 * Lets a player pick two hexes and see the line of sight between them. The menu item stores the
 * selected hex as spotter and arms the target mode; the next press on a valid hex fills the
 * results window and runs it modally. The spotter hex, target hex and window pointer are shared
 * state that outlives each call, so a hand-over has to clear the hexes.
 */
#include "LosPointCommand.h"

#include "Bitmaps.h"
#include "DesktopLook.h"
#include "GamePopupMenu.h"
#include "LosSightLine.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapGlobals.h"
#include "ModalDialogs.h"
#include "TLOSForm.h"

#include <QAction>
#include <QMenu>

namespace {
TLOSForm* LOSForm = nullptr;

void SelectLosPoint(TMainForm& form) {
  SetHighlightHex(MapData.SelectedHex, 0x00FF00, MapData.MarkedHexes, MapData.MarkedHexColours);
  LosSpotterHex = MapData.SelectedHex;
  LosTargetHex = -1;
  form.SetStatusText(QStringLiteral("Point to Point LOS: Select second Los Point on map."));
  DesignMode = LosTargetMode;
  form.RedrawMap();
}

void TargetClicked(TMainForm& form, int hex) {
  // A press off the map returns before anything changes, so the mode stays armed with the same
  // spotter.
  if (hex < 0 || hex >= MapData.HexCount) return;
  TLOSForm* los = LosResultsForm(form);
  LosTargetHex = hex;
  los->SetSpotterAndTarget(LosSpotterHex, hex);
  // The first piece of each end when there is one, else the bare ground.
  los->SpotterIndex = los->SpotterList.size() > 1 ? 1 : 0;
  los->TargetIndex = los->TargetList.size() > 1 ? 1 : 0;
  los->FormShow();
  RunModal(*los);
}
}  // namespace

TLOSForm* LosResultsForm(TMainForm& form) {
  return KeptPart(LOSForm, &form, [&form] {
    auto* los = new TLOSForm(form, &form);
    // The pointer is cleared only if it still names this window, so a late destruction cannot wipe
    // out a newer one.
    QObject::connect(los, &QObject::destroyed, [los] {
      if (LOSForm == los) LOSForm = nullptr;
    });
    return los;
  });
}

void InstallLosPointCommand(TMainForm& form) {
  InstallLosSightLine(form);

  auto* item = new QAction(QStringLiteral("Select LOS Point"), GamePopupMenu(form));
  item->setObjectName(QStringLiteral("gmePopSelectLOSPoint"));
  GamePopupMenu(form)->addAction(item);
  form.BindCommand("gmePopSelectLOSPoint", [&form] { SelectLosPoint(form); });

  DesignModeHandler target;
  target.press = [&form](const MapPointer& pointer) { TargetClicked(form, pointer.hex); };
  form.DesignModes().Register(LosTargetMode, target);
}

void EndLosPointForHandOver(TMainForm& form) {
  if (LOSForm && LOSForm->isVisible()) LOSForm->reject();
  // Only this command's own mode is ended; another mode under way is left alone.
  if (DesignMode == LosTargetMode) form.ResetDesignMode();
  LosSpotterHex = -1;
  LosTargetHex = -1;
}
