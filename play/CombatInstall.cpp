#include "CombatInstall.h"

#include "Combat.h"
#include "DesignModeTable.h"
#include "GamePopupMenu.h"
#include "GameRecords.h"
#include "MainForm.h"
#include "MapGlobals.h"
#include "MapViewState.h"
#include "TDsnPnl_Combat.h"
#include "TGMESelectCombatUnits.h"
#include "ui_TMainForm.h"

#include <QAction>
#include <QMenu>

TDsnPnl_Combat* DsnPnl_Combat = nullptr;

namespace {
constexpr int AttackersMode = 35;
constexpr int DefendersMode = 36;
constexpr int ReadyMode = 37;
}  // namespace

void BeginCombatSelection(TMainForm& form, int step, int location, bool reset, const DynamicArray<int>& units) {
  TDsnPnl_Combat* panel = DsnPnl_Combat;
  if (!panel) return;
  TGMESelectCombatUnits* picker = panel->picker();
  if (picker->isVisible()) picker->hide();
  if (step == 1) {
    if (reset) panel->ResetCombat(units);
    form.StartDesignMode(AttackersMode, location);
    form.SetStatusText(QStringLiteral("Select Attacking Units..."));
  } else if (step == 2) {
    form.StartDesignMode(DefendersMode, location);
    form.SetStatusText(QStringLiteral("Select Defending Units..."));
  } else {
    DesignMode = ReadyMode;
    form.SetStatusText(
        QStringLiteral("Select [Roll Dice/Enter Combat] or select [Add From Map] to select more units..."));
  }
  if (location >= 0) {
    picker->ShowLocation(location);
    picker->show();
    picker->raise();
  }
}

void StartCombat(TMainForm& form) {
  if (GameVals.loggedOnPlayer < 0) return;
  const int hex = MapData.SelectedHex;
  BeginCombatSelection(form, 1, hex >= 0 && hex < MapData.HexCount ? hex : -1, true, {});
}

void InstallCombat(TMainForm& form) {
  auto* panel = new TDsnPnl_Combat(form);
  panel->setParent(&form);
  panel->hide();
  DsnPnl_Combat = panel;
  QObject::connect(panel, &QObject::destroyed, [panel] {
    if (DsnPnl_Combat == panel) DsnPnl_Combat = nullptr;
  });

  DesignModeHandler combat;
  combat.panel = panel;
  combat.press = [&form, panel](const MapPointer& pointer) {
    if (pointer.hex < 0 || pointer.hex >= MapData.HexCount) return;
    if (DesignMode == ReadyMode) {
      if (CombatMoveClick(pointer.hex)) form.RedrawMap();
      return;
    }
    panel->picker()->ShowLocation(pointer.hex);
    panel->picker()->show();
    panel->picker()->raise();
  };
  // The panel's picks are what a right click would act on: no pop-up while it is up.
  combat.rightPress = [](const MapPointer&) { return true; };
  combat.beforeHide = [panel] { panel->FormClose(); };
  combat.end = [panel](int) { panel->FormClose(); };
  form.DesignModes().Register(AttackersMode, ReadyMode, combat);
  form.BindCommand("SB_Combat", [&form] { StartCombat(form); });

  QMenu* popup = GamePopupMenu(form);
  if (!popup->findChild<QAction*>(QStringLiteral("gmePopStartCombat"))) {
    QAction* begin = popup->addAction(QStringLiteral("Begin Combat"));
    begin->setObjectName(QStringLiteral("gmePopStartCombat"));
    form.BindCommand("gmePopStartCombat", [&form] { StartCombat(form); });
  }

  // An undo while the panel is up may have turned or brought back units: show them anew.
  QObject::connect(form.form()->UnDoIt, &QPushButton::clicked, panel, [panel] {
    if (panel->isVisible()) panel->RefreshSides('B');
  });
}
