#pragma once
// A combat: two sides of units (GameVals.attackers, GameVals.defenders) picked from the map, the
// sums of their action values, the entry into combat and the after-combat flips, removals and
// moves. The units picked in the combat panel's grids are GameVals.panelSelection; they always
// belong to one side. Every change to the game is one game action (GameAction.h).
#include "ArrayHelpers.h"

#include <QStringList>

constexpr int AttackerSide = 1;
constexpr int DefenderSide = 2;

// The combat's locations and their highlight colours (TColor), parallel lists.
struct combat_hex_colours_struct {
  DynamicArray<int> locations;
  DynamicArray<int> colours;
};

// The side's list: GameVals.attackers for AttackerSide, else GameVals.defenders.
DynamicArray<int>& CombatSide(int side);

// Whether the logged-on player may attack with the unit: a game master with any; any other
// player with their own pieces, their allies' and pieces of no player, never an enemy's.
bool MayAttackWith(int unit);
// A new combat, not entered: nothing picked, no defenders, and as attackers those of the units
// the logged-on player may see and attack with.
void ResetCombatSides(const DynamicArray<int>& attackers);
// Whether the combat under way has been entered ("Roll Dice / Enter Combat"): its after-combat
// flips and removals act only then. An Undo of a combat's step puts its sides, its pick and this
// back as they stood before the step, while that combat is still the one under way.
bool CombatEntered();

// The attackers' locations take green, darkened by 30 for each new location (the first
// (0, 225, 0)); then the defenders' locations red likewise ((225, 0, 0) first), a location that
// holds attackers keeping theirs.
void BuildCombatHexColours(combat_hex_colours_struct& out);
// The colour of the location, `fallback` when it is not listed.
int CombatHexColour(const combat_hex_colours_struct& colours, int location, int fallback);
// The map's marked hexes become the combat's locations (attackers' first) in their colours.
void MarkCombatHexes(const combat_hex_colours_struct& colours);

// The combat statistics: "Attackers", the attackers' sums, "Defenders ", the defenders' sums.
// A sums line holds "<name>: <sum> " for each definition with a sum other than 0, in definition
// order. Every numeric definition is shown for both sides from here on (its combatDisplay
// becomes 'B' when an attacker holds it).
QStringList CombatStatsLines();

// The units at the location the combat picker offers: those there the logged-on player may see,
// in draw order, cards included. The picker's state of each: -1 on the other side, or an
// enemy's piece offered as an attacker (cannot be picked); else 1, and the unit joins the side
// being chosen.
void OfferCombatUnitsAt(int side, int location, DynamicArray<int>& units, DynamicArray<int>& states);
// Whether the location holds anything the picker would offer the logged-on player; a click on
// any other hex is no pick.
bool HoldsCombatUnits(int location);
// A click on the picker's entry i: 1 leaves the side (0), 0 joins it (1), -1 nothing.
void TogglePickerEntry(int side, int i, const DynamicArray<int>& units, DynamicArray<int>& states);
// What the player may see changed (another player logged on, a new turn): the sides, the
// panel's picks and a chooser's list keep only the pieces the player now sees, the attackers
// only those the player may attack with. Answers whether anything was dropped.
bool DropUnseenCombatUnits();
// An Undo took pieces off the map (a placement taken back): they leave the sides and the pick,
// so that no combat is entered with, nor any after-combat action done on, a piece not there.
// Answers whether anything was dropped.
bool DropCombatUnitsOffTheMap();
void DropUnseenPickerEntries(DynamicArray<int>& units, DynamicArray<int>& states);

// A click on a unit in a side's grid: the other side's units leave the pick, the unit is
// picked or unpicked.
void ToggleCombatPick(int side, int unit);
// "Remove" before the roll: the picked units of the side leave it (and stay picked).
void TakePickedOffSide(int side);
// A unit dragged within a side's grid: the side's order changes, and its units come to the top
// of the map's draw order in that order.
void MoveWithinSide(int side, int from, int to);

// "Roll Dice / Enter Combat": with units on both sides, every one of them has fought and the
// combat's start is recorded, as one "Enter Combat" step. False when a side is empty.
bool EnterCombat();
// After-combat "Flip" of the picked units (cards turn over, pieces flip to their flip template)
// as one "Combat Flip" step, recorded with the side. False when nothing turned or the combat
// has not been entered.
bool FlipCombatPick(int side);
// The unit pools the pieces an after-combat "Remove" takes off the map may go into, in pool
// order: those the logged-on player may see that may hold pieces of every owner of them as well
// (the owner's own pool, one of a player in the owner's alliance list, everyone's; a piece of no
// player puts no bound). A piece so never lands in another side's pool, and the list names no
// pool the remover may not see. Empty: the pieces go out of play.
void ListCombatRemovalPools(const DynamicArray<int>& pieces, DynamicArray<int>& out);
// After-combat "Remove" of the picked units as one "Combat Remove" step: the picked cards go to
// the bottom of `cardContainer`, face down (they stay where they are when it names no deck or
// hand); the picked pieces go into `pool`, or off the map into no pool for -1. The pieces put
// into the pool are recorded as moved into it, the other units that left the map as removed
// with the side; every picked unit leaves the side and the pick is emptied. False (nothing
// done) when nothing is picked or the combat has not been entered.
bool RemoveCombatPick(int side, int cardContainer, int pool);
// A map click after combat: the picked units move to the hex as one "Unit Movement" step, the
// hex becomes the first marked hex, and the move is recorded with side 1. False when nothing is
// picked or the hex is off the map.
bool CombatMoveClick(int hex);
