#pragma once
// Each player's last placed groups (newest first, at most five), which the Place Another menu
// offers to place again as fresh copies.
#include "ArrayHelpers.h"

#include <QString>

constexpr int LastPlacedGroupLimit = 5;

// Stores the units as the player's newest group; the oldest of five is dropped. Nothing for an
// invalid player.
void RememberLastPlaced(int player, const DynamicArray<int>& units);
// Place Another: fresh copies of the group's units placed on the hex as one "Unit Placement"
// step. Nothing for an invalid player or group, an empty group or a hex off the map; units
// deleted since the group was placed are left out.
void PlaceLastPlacedGroup(int player, int group, int location);
// The group's menu text: each unit's description and a blank, in group order, stopping with
// "+" once the text passes 60 characters and more units follow. Empty when nobody valid is
// logged on or the group does not exist.
QString LastPlacedCaption(int player, int group);
