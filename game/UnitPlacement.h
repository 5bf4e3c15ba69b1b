#pragma once
// Units reach the map, move on it and leave it only through these operations, which keep each
// unit's location, the on-map list (draw order) and the per-hex lists in step and rebuild the
// stack pictures of the hexes they touch.
#include "ArrayHelpers.h"

#include <functional>

// MoveUnitsWithUndo modes.
constexpr int PlaceUnitsMode = 1;    // placing units: undo step "Unit Placement"
constexpr int MoveUnitsMode = 2;     // moving units: undo step "Unit Movement", marks them moved
constexpr int ReplayUnitsMode = 3;   // replay playback: no undo step
constexpr int DropDragMode = 4;      // a drag dropped on another hex: marks them moved
constexpr int ReturnDragMode = 5;    // a drag put back on its source hex

// Places one unit on a hex (nothing for an invalid unit or a location off the map). A unit off
// the map leaves its pool first; one on the map leaves its old hex. With toTop it goes on top of
// the draw order and its new hex's list and picture are rebuilt; without, it keeps its draw
// position and the new hex's list is left as it was.
void PutUnitAtLocation(int unit, int location, bool toTop);
// Takes each unit off the map, then rebuilds once the picture of every hex that lost one.
void TakeUnitsOffMap(const DynamicArray<int>& units);
// Places a group on one hex, in list order (the last listed ends on top), as one game action:
// modes 1 and 2 take their undo step first; 2 and 4 mark the units moved. `record` appends the
// action's replay entries after the change, inside the same undo step, and only while replay
// entries are recorded. Once the game has started, placing and moving (modes 1, 2 and 4) let
// the units spot and be spotted as any other move does. Nothing happens for a location off the
// map or an empty list.
void MoveUnitsWithUndo(int location, const DynamicArray<int>& units, int mode,
                       const std::function<void()>& record = {});
// Placing units made for the placement (Place Another, pasting copies) as one "Unit Placement"
// step: `make` creates them inside the step, so that undoing the placement takes them away too.
// The replay log gets each new unit's record, then their placement. Nothing happens for a
// location off the map; no step remains when `make` makes none.
void PlaceNewUnitsWithUndo(int location, const std::function<DynamicArray<int>()>& make);
// Places a group without an undo step (cards, group windows, unit editor): then the hex's
// picture, and visibility once the game has started.
void MoveUnits(const DynamicArray<int>& units, int location, bool toTop);
// A click on a hex while placing units: the panel's picked units are remembered as the logged-on
// player's newest group, recorded as placed and placed on the hex in one "Unit Placement" step;
// the pick is then emptied. False (nothing done) when nothing is picked or the hex is off the
// map.
bool PlacePanelSelection(int location);
