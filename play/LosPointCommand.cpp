#include "LosPointCommand.h"

#include "Bitmaps.h"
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

void TargetClicked(int hex) {
  if (hex < 0 || hex >= MapData.HexCount || !LOSForm) return;
  LosTargetHex = hex;
  LOSForm->SetSpotterAndTarget(LosSpotterHex, hex);
  // The first piece of each end when there is one, else the bare ground.
  LOSForm->SpotterIndex = LOSForm->SpotterList.size() > 1 ? 1 : 0;
  LOSForm->TargetIndex = LOSForm->TargetList.size() > 1 ? 1 : 0;
  LOSForm->FormShow();
  RunModal(*LOSForm);
}
}  // namespace

TLOSForm* LosResultsForm() { return LOSForm; }

void InstallLosPointCommand(TMainForm& form) {
  LOSForm = new TLOSForm(form, &form);
  QObject::connect(LOSForm, &QObject::destroyed, [] { LOSForm = nullptr; });
  InstallLosSightLine(form);

  auto* item = new QAction(QStringLiteral("Select LOS Point"), GamePopupMenu(form));
  item->setObjectName(QStringLiteral("gmePopSelectLOSPoint"));
  GamePopupMenu(form)->addAction(item);
  form.BindCommand("gmePopSelectLOSPoint", [&form] { SelectLosPoint(form); });

  DesignModeHandler target;
  target.press = [](const MapPointer& pointer) { TargetClicked(pointer.hex); };
  form.DesignModes().Register(LosTargetMode, target);
}
