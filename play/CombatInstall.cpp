#include "CombatInstall.h"

#include "Combat.h"
#include "DesignModeTable.h"
#include "DesignPanels.h"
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
const std::string CombatPanelName = "Combat";
const char* const AttackersPrompt = "Select Attacking Units...";
const char* const DefendersPrompt = "Select Defending Units...";
}  // namespace

TDsnPnl_Combat* CombatPanel(TMainForm& form) {
  return DesignPanel<TDsnPnl_Combat>(form, CombatPanelName);
}

void BeginCombatSelection(TMainForm& form, int step, int location, bool reset, const DynamicArray<int>& units) {
  TDsnPnl_Combat* panel = CombatPanel(form);
  if (!panel) return;
  TGMESelectCombatUnits* picker = panel->picker();
  if (picker->isVisible()) picker->hide();
  if (step == 1) {
    if (reset) panel->ResetCombat(units);
    form.StartDesignMode(AttackersMode, location);
    form.SetStatusText(QLatin1String(AttackersPrompt));
  } else if (step == 2) {
    form.StartDesignMode(DefendersMode, location);
    form.SetStatusText(QLatin1String(DefendersPrompt));
  } else {
    DesignMode = ReadyMode;
    form.SetStatusText(
        QStringLiteral("Select [Roll Dice/Enter Combat] or select [Add From Map] to select more units..."));
  }
  // A location with nothing to pick opens no picker: the player picks on the map instead.
  if (location >= 0 && HoldsCombatUnits(location)) {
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
  AddDesignPanel(form, CombatPanelName, DsnPnl_Combat, [&form](TDsnPnl_Combat* panel) {
    // An undo while the panel is up may have turned or brought back units, or taken back the
    // combat's entry: show the combat as it now stands.
    QObject::connect(form.form()->UnDoIt, &QPushButton::clicked, panel, [panel] {
      if (panel->isVisible()) panel->ShowAfterUndo();
    });
    // Who sees which piece changed: the combat keeps, and shows, only what the player now sees.
    QObject::connect(&form, &TMainForm::piecesShownChanged, panel, [panel] {
      const bool dropped = DropUnseenCombatUnits();
      TGMESelectCombatUnits* picker = panel->picker();
      if (picker->isVisible()) {
        DropUnseenPickerEntries(picker->pickerUnits, picker->pickerStates);
        picker->DrawGridDrawCell();
      }
      if (dropped && panel->isVisible()) panel->RefreshSides('B');
    });
  });

  DesignModeHandler combat;
  combat.panelName = CombatPanelName;
  combat.press = [&form](const MapPointer& pointer) {
    if (pointer.hex < 0 || pointer.hex >= MapData.HexCount) return;
    if (DesignMode == ReadyMode) {
      if (CombatMoveClick(pointer.hex)) form.RedrawMap();
      return;
    }
    // A stray click on a hex with nothing to pick leaves the picker and the sides as they were.
    if (!HoldsCombatUnits(pointer.hex)) {
      form.SetStatusText(QStringLiteral("Nothing to pick at Loc %1. %2")
                             .arg(pointer.hex)
                             .arg(QLatin1String(DesignMode == AttackersMode ? AttackersPrompt : DefendersPrompt)));
      return;
    }
    TGMESelectCombatUnits* picker = CombatPanel(form)->picker();
    picker->ShowLocation(pointer.hex);
    picker->show();
    picker->raise();
  };
  // The panel's picks are what a right click would act on: no pop-up while it is up.
  combat.rightPress = [](const MapPointer&) { return true; };
  combat.beforeHide = [] {
    if (DsnPnl_Combat) DsnPnl_Combat->FormClose();
  };
  // Done, the panel's close box or anything else ending the mode ends the combat: the status
  // line says so, and whether the dice had been rolled.
  combat.end = [&form](int) {
    if (!DsnPnl_Combat) return;
    DsnPnl_Combat->FormClose();
    const QString said = form.StatusText().trimmed();
    const QString ended = DsnPnl_Combat->DiceRolled()
                              ? QStringLiteral("Combat ended.")
                              : QStringLiteral("Combat ended before the dice were rolled.");
    form.SetStatusText(said.isEmpty() ? ended : QLatin1Char(' ') + said + QStringLiteral(" - ") + ended);
  };
  form.DesignModes().Register(AttackersMode, ReadyMode, combat);
  form.BindCommand("SB_Combat", [&form] { StartCombat(form); });

  QMenu* popup = GamePopupMenu(form);
  if (!popup->findChild<QAction*>(QStringLiteral("gmePopStartCombat"))) {
    QAction* begin = popup->addAction(QStringLiteral("Begin Combat"));
    begin->setObjectName(QStringLiteral("gmePopStartCombat"));
    form.BindCommand("gmePopStartCombat", [&form] { StartCombat(form); });
  }
}

void EndCombatForHandOver(TMainForm& form) {
  if (!DsnPnl_Combat) return;
  // The panel stays up under a zoom click armed from it: the combat is still on then.
  const bool inCombatMode = DesignMode >= AttackersMode && DesignMode <= ReadyMode;
  if (inCombatMode || !DsnPnl_Combat->isHidden()) form.ResetDesignMode();
  DsnPnl_Combat->ResetCombat({});
}
