#include "GameLogOn.h"

#include "CombatInstall.h"
#include "FloatingWindows.h"
#include "GameRecords.h"
#include "GameUndo.h"
#include "GameViewLink.h"
#include "LosPointCommand.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapDragInstall.h"
#include "MapGlobals.h"
#include "MapUndo.h"
#include "ModalDialogs.h"
#include "PlaceUnitsInstall.h"
#include "PlayerLogOn.h"
#include "StructuredMovementInstall.h"
#include "TGMEDice.h"
#include "TGMEReplay.h"
#include "TGMESelectObjects.h"
#include "TPlrLogOn.h"
#include "ui_TMainForm.h"

namespace {
// The player at the machine has logged off: what that player had under way or open goes before
// the next one picks a name (windows of pools and hands follow the viewer on their own). Undo
// offers nothing while the box is up: its steps, and its hint, are the previous player's (the
// symbol editor's own steps, above 1000, are left to it).
void ClearPreviousPlayersWork(TMainForm& form) {
  // What the player had under way ends as "Done" would end it; what it recorded stays.
  EndStructuredMovementForHandOver(form);
  EndCombatForHandOver(form);
  EndPlaceUnitsForHandOver(form);
  EndLosPointForHandOver(form);
  if (MapDragHandling* drag = MapDrag(form)) drag->EndForHandOver();
  // Any other mode of the game's (placing cards, a zoom click armed); the symbol editor's own,
  // above 1000, is left to it.
  if (DesignMode != 0 && DesignMode < 1000) form.ResetDesignMode();
  if (GMEDice) GMEDice->EndForHandOver();
  if (GMEReplay) GMEReplay->EndForHandOver();
  CloseLocationWindows();
  if (GMESelectObjects) GMESelectObjects->close();
  // The pieces of the last right-click are what a double click would move.
  CurrentSelection.rightClickUnits.clear();
  GameVals.panelSelection.clear();
  if (DesignMode < 1000) form.UpdateUndoButton(QString());
  // The mark and the read-out name the hex the previous player last clicked and pointed at;
  // "Begin Combat" and the movement would start on it.
  MapData.SelectedHex = -1;
  if (!MapData.MarkedHexes.empty()) form.ClearHexMarkAndRedraw();
  form.ClearHexReadout();
  form.ClearUnitStats();
  // Where the previous player was looking tells where that player's pieces and plans are.
  form.ShowMapFromItsCorner();
}

// Another player (or a visitor) now sits at the machine: the steps taken before are dropped as
// a closed game's are, so none is named or taken back for the wrong player; the replay log and
// the turn start stay, and still replay the turn. The player who logged on again keeps them.
void HandOverUndoSteps(TMainForm& form, int previous) {
  if (previous >= 0 && GameVals.loggedOnPlayer == previous) {
    if (DesignMode < 1000) form.UpdateUndoButtonForView();
    return;
  }
  DropAllGameUndo();
  DiscardMapUndo();
}

// What the map and the windows show depends on who sits at the machine.
void ShowForViewer(TMainForm& form) {
  ShowPiecesAnew();
  ShowPlayerLabel(form);
  ApplyLogOnCommands(form);
}
}  // namespace

void LogOnPlayer(TMainForm& form) {
  const int previous = GameVals.loggedOnPlayer;
  // The pool and hand windows the previous player had asked for are asked for the next one.
  const group_buttons_struct windowsAsked = GroupButtonsDown();
  {
    // Making the dialog logs the previous player off: while the next one picks a name, the
    // map and the windows behind the box show what a visitor may see. A game just opened
    // shows no pieces behind the box at all, and nothing of it is open yet.
    TPlrLogOn dialog(&form);
    ClearPreviousPlayersWork(form);
    if (GameVals.drawStacks) {
      ShowForViewer(form);
    } else {
      ShowPlayerLabel(form);
      ApplyLogOnCommands(form);
    }
    ShowGroupButtonsAsWindows();
    // Last, so that nothing ending above leaves its words there: the status line said what the
    // previous player was doing; behind the box and after it, it names the game's state.
    form.ShowLoadedStatus();
    RunModal(dialog);
  }
  HandOverUndoSteps(form, previous);
  ShowForViewer(form);
  ShowGroupWindowsForViewer(windowsAsked);
  form.ShowLoadedStatus();
}

void ShowPlayerLabel(TMainForm& form) {
  const int player = GameVals.loggedOnPlayer;
  form.form()->lblGmePlr->setText(QStringLiteral("Player: ") + LoggedOnPlayerName(player) +
                                  QStringLiteral(" (") + QString::number(player) +
                                  QStringLiteral(")"));
}

void ApplyLogOnCommands(TMainForm& form) {
  Ui::TMainForm* ui = form.form();
  const bool visitor = GameVals.loggedOnPlayer < 0;
  QWidget* creationButtons[] = {ui->SB_EditGmeDashBoard, ui->SB_EditPlayers, ui->SB_EditUnits,
                                ui->SB_CreateCards,      ui->SB_EditForcePools, ui->SB_QuickGmeXMode};
  for (QAction* submenu : {ui->MM_GameEdit->menuAction(), ui->MM_GamePlay->menuAction()})
    submenu->setEnabled(true);
  for (QAction* item : {ui->MM_MapCreationMode, ui->MM_GameCreationMode, ui->MM_GamePlayMode})
    form.EnableCommand(item, !visitor);
  for (QWidget* button : {static_cast<QWidget*>(ui->SB_MapView), static_cast<QWidget*>(ui->SB_GameView),
                          static_cast<QWidget*>(ui->SB_PlayView)})
    form.EnableCommand(button, !visitor);
  for (QWidget* button : creationButtons) form.EnableCommand(button, !visitor);
  form.EnableCommand(ui->SB_GmeInfo, true);
  if (visitor) {
    // A visitor watches: no editing, no play. "Player LogOn" stays, so a player can take the
    // seat again without reopening the game.
    ui->MM_GameEdit->menuAction()->setEnabled(false);
    for (QAction* item : ui->MM_GamePlay->actions())
      if (item != ui->MM_SwitchPlr) item->setEnabled(false);
    ui->MM_MapCreationMode->setChecked(false);
    ui->MM_GameCreationMode->setChecked(false);
    ui->MM_GamePlayMode->setChecked(true);
    return;
  }
  // What a visitor before had disabled comes back; the loaded game's rules then refine it.
  for (QAction* item : ui->MM_GamePlay->actions())
    if (!item->isSeparator()) form.EnableCommand(item, true);
  form.EnableLoadedCommands();
  // A started game keeps Map Creation locked in Game Play, whoever logged on.
  if (ViewMode == 3) form.SetViewMode(3);
}
