#include "GameReset.h"

#include "DragMove.h"
#include "GameRecords.h"
#include "GameUndo.h"
#include "GameViewLink.h"
#include "ResetData.h"
#include "SymbolSetModel.h"

void ClearGameRecords(bool keepReplayLog, bool keepMapSelectionLists) {
  GameVals.legacyValueNames = {};
  GameVals.legacyMatrix = {};
  GameVals.alliances.clear();
  GameVals.legacyHistory.clear();
  GameVals.forcePools.clear();
  GameVals.autoFlips.clear();
  GameVals.statusDots.clear();
  GameVals.turnNames.clear();
  GameVals.infoPages.clear();
  Units.clear();
  ActionValues.clear();
  Players.clear();
  if (!keepMapSelectionLists) MapUnitIndex = UIMapSel_struct{};
  if (!keepReplayLog) ReplayLog.clear();
  GameVals.gameLoaded = false;
  if (keepReplayLog || keepMapSelectionLists) return;
  // The turn start file belongs to the game that goes; a game opened or created next must not
  // carry it into its own file.
  DeleteReplayStartFile();
  // The undo steps are snapshots of this game: undone in the next one they would put this
  // game's pieces, and what its players saw, back on the map.
  DropAllGameUndo();
  GameVals = game_vals_struct{};
  LegacySettings = legacy_settings_struct{};
  CurrentSelection = CurSel_struct{};
  DragDrop = DrgNDrp_struct{};
  ShowGameClosed();
}

void InstallGameDataReset() {
  data_reset_link_struct link;
  link.ClearGameData = [](bool keepReplay, bool keepSelection) {
    ClearGameRecords(keepReplay, keepSelection);
  };
  link.FreeAllSymbolSets = [] { FreeAllSymbolSets(); };
  link.ClearLegacyUnitClasses = [] { LegacyUnitClasses.clear(); };
  InstallDataResetLink(link);
}
