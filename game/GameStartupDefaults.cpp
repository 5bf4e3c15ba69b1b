/*
 * Overwrites global game state in place, so repeated calls end alike.
 */
#include "GameStartupDefaults.h"

#include "GameRecords.h"

DynamicArray<std::array<int, 3>> CardDisplayRules;

void SetGameStartupDefaults() {
  GameVals.gameLoaded = false;
  GameVals.gameFile.clear();
  // Leaves the step files alone, unlike DropAllGameUndo.
  GameVals.undoList.clear();
  Units.clear();
  CardDisplayRules = {{1, 5, 10}};
}
