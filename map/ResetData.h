#pragma once
// Emptying the open document: the map, its symbol sets and the game all live in program-wide
// globals, so closing one means clearing those. The symbol sets and the game sit in libraries
// above the map model; they install their clearers here once (InstallDataResetLink) so that one
// call reaches everything.
#include <functional>

struct data_reset_link_struct {
  // Empties the game; keepReplay keeps the replay log, keepSelection the map view's piece index.
  std::function<void(bool keepReplay, bool keepSelection)> ClearGameData;
  std::function<void()> FreeAllSymbolSets;
  // The previous version's map arrays and unit classes.
  std::function<void()> ClearLegacyMapData;
  std::function<void()> ClearLegacyUnitClasses;
};
void InstallDataResetLink(const data_reset_link_struct& link);

// The game (nothing kept), the map layers, sheets and draw order, the symbol sets, the previous
// version's map data and unit classes, in this order. The undo lists, line definitions, file
// names, view, preferences and recent list are left as they are.
void ResetAllData();
// The installed game clearer, when there is one.
void ClearGameData(bool keepReplay, bool keepSelection);
void ClearLegacyMapData();
void ClearLegacyUnitClasses();
