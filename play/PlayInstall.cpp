#include "PlayInstall.h"

#include "AdvanceTurnCommand.h"
#include "CardPopupItems.h"
#include "CombatInstall.h"
#include "DesktopLook.h"
#include "GameFileCommands.h"
#include "FloatingWindows.h"
#include "GameLogOn.h"
#include "GameRecords.h"
#include "GamePopupMenu.h"
#include "LosService.h"
#include "LosPointCommand.h"
#include "MainForm.h"
#include "MapDragInstall.h"
#include "UnitPopupItems.h"
#include "PlaceCardsCommand.h"
#include "PlaceUnitsInstall.h"
#include "PlayerLogOn.h"
#include "TGMEDice.h"
#include "StructuredMovementInstall.h"
#include "TGMEEditGameTurns.h"
#include "TGMEPasswordReq.h"
#include "TGMEReplay.h"
#include "TGMESelectObjects.h"
#include "TTCPIPChat.h"
#include "ui_TMainForm.h"

#include <QPointer>

void InstallGamePlay(TMainForm& form) {
  form.BindCommand({"MM_MapCreationMode", "SB_MapView"}, [&form] { form.SetViewMode(1); });
  form.BindCommand({"MM_GameCreationMode", "SB_GameView"}, [&form] { form.SetViewMode(2); });
  form.BindCommand({"MM_GamePlayMode", "SB_PlayView"}, [&form] { form.SetViewMode(3); });
  form.BindCommand({"MM_OpenGame", "OpnGme", "SpeedButton1"}, [&form] { OpenGame(form); });
  form.BindCommand({"MM_SaveGame", "SB_SaveGame", "SpeedButton2"}, [&form] { SaveGame(form); });
  form.BindCommand("MM_SaveGameAs", [&form] { SaveGameAs(form); });
  form.BindCommand("MM_AdvanceTurn", [&form] { AdvanceTurn(form); });
  // The play panel's button ends a turn for a player only: a visitor's click does nothing.
  form.BindCommand("SB_AdvTrn", [&form] {
    if (GameVals.loggedOnPlayer >= 0) AdvanceTurn(form);
  });
  form.BindCommand("MM_TurnNames", [&form] {
    if (GameVals.gameLoaded) EditGameTurns(&form);
  });
  form.BindCommand("MM_SwitchPlr", [&form] { LogOnPlayer(form); });
  // "Clear Design Mode" on the creation panel and "Done" on the play panel.
  form.BindCommand("SB_QuickGmeXMode", [&form] { form.ResetDesignMode(); });
  form.BindCommand("SpeedButton14", [&form] { form.ResetDesignMode(); });
  InstallStructuredMovement(form);
  InstallGamePopupMenu(form);
  InstallPlaceUnits(form);
  // The objects window (after the pop-up menu, whose "Expand Selection" opens it).
  InstallSelectObjects(form);

  form.openGameFile = [&form](const QString& path) { return OpenGameFile(form, path); };
  form.saveGame = [&form] { return SaveGame(form); };

  // Until a game is open and someone logs on there is no view to change to.
  Ui::TMainForm* ui = form.form();
  ui->MM_GamePlayMode->setEnabled(false);
  for (QWidget* button : {static_cast<QWidget*>(ui->SB_MapView), static_cast<QWidget*>(ui->SB_GameView),
                          static_cast<QWidget*>(ui->SB_PlayView)})
    button->setEnabled(false);
  for (QToolButton* button : {ui->SB_MapView, ui->SB_GameView, ui->SB_PlayView})
    button->setCheckable(true);

  // Made when first asked for and kept for the run, owned by the window.
  SetPasswordRequestMaker([owner = QPointer<TMainForm>(&form)]() -> TGMEPasswordReq* {
    if (!owner) return nullptr;
    auto* request = new TGMEPasswordReq(owner.data());
    ApplyDesktopLookToPart(request);
    return request;
  });
  InstallPlayerConfirmation(&AskPlayersToConfirm);

  // The dice window: made when first asked for, then kept.
  form.BindCommand({"MM_RollDice", "SB_RollDice"}, [&form] { DiceWindow(&form)->ShowModeless(); });
  // Fog of war asks line of sight for the players whose settings say so.
  InstallLineOfSight();
  InstallLosPointCommand(form);

  // Combat: "Begin Combat", its panel and design modes 35 to 37.
  InstallCombat(form);
  // Replay viewer and chat: made when first asked for (not at start) and kept, shown beside the
  // map.
  form.BindCommand("sbGmeReplay", [&form] {
    if (!GMEReplay || GMEReplay->parent() != &form) GMEReplay = new TGMEReplay(&form);
    GMEReplay->ShowModeless();
  });
  form.BindCommand("MM_NetPlay", [&form] {
    if (!TCPIPChat || TCPIPChat->parent() != &form) TCPIPChat = new TTCPIPChat(&form);
    TCPIPChat->ShowModeless();
  });

  // Pieces dragged on the map, and the pop-up's placing and unit items. The items are prepared
  // inside form.showGamePopup: a tool that must keep the pop-up shut wraps it after this.
  InstallMapDrag(form);
  InstallUnitPopupItems(form);
  // The pop-up's card items (prepared inside the unit items' wrapper) and "Place Cards".
  InstallCardPopupItems(form);
  InstallPlaceCards(form);
  // The floating group windows of stacks and pools, which take map drags dropped on them.
  InstallFloatingWindows(form);
}
