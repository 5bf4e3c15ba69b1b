/*
 * Works out edit rights afresh on each call from the logged-on player's index, the game-master
 * flag and the turn, so no answer outlasts a change to them. MayEditPlayer searches the very list
 * that ListEditablePlayers builds, so the two cannot disagree.
 */
#include "PlayerEditRights.h"

#include "GameRecords.h"
#include "MapUtilities.h"
#include "PlayerLogOn.h"
#include "PlayersAndValues.h"

void ListEditablePlayers(DynamicArray<int>& out) {
  out.clear();
  const int self = GameVals.loggedOnPlayer;
  if (IsGameMasterLoggedOn()) {
    // The game master first, as the editors start on the player logged on.
    out.push_back(self);
    for (int player = 0; player < int(Players.size()); ++player)
      if (player != self) out.push_back(player);
    return;
  }
  // An index beyond the player list leaves the result empty, as for a visitor.
  if (self >= 0 && self < int(Players.size())) out.push_back(self);
}

bool MayEditPlayer(int player) {
  DynamicArray<int> editable;
  ListEditablePlayers(editable);
  return FindIntInArray(player, editable) >= 0;
}

bool MayManagePlayers() { return IsGameMasterLoggedOn(); }

bool EnsureGameMaster() {
  if (!Players.empty()) return false;
  AddGameMaster();
  // The list was empty, so the new game master has index 0.
  GameVals.loggedOnPlayer = 0;
  return true;
}

bool MayEditUnitRecords() {
  if (GameVals.loggedOnPlayer < 0) return false;
  return GameVals.turn <= 0 || IsGameMasterLoggedOn();
}
