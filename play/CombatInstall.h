#pragma once
// Combat in the game views: "Begin Combat", the selection steps of a combat (design modes 35
// choose attackers, 36 choose defenders, 37 ready to roll and after-combat moves) and the combat
// panel that goes with them.
#include "ArrayHelpers.h"

class TDsnPnl_Combat;
class TMainForm;

// The kept combat panel (null until first needed).
extern TDsnPnl_Combat* DsnPnl_Combat;

void InstallCombat(TMainForm& form);
// The window's combat panel, made now when it is not made yet.
TDsnPnl_Combat* CombatPanel(TMainForm& form);
// "Begin Combat": with a player logged on, a new combat whose attackers are picked first on the
// selected hex.
void StartCombat(TMainForm& form);
// One step of a combat's selection; the combat picker is hidden first.
//   step 1: choose attackers (mode 35); with `reset` a new combat starts whose attackers are
//           `units` (those of them the logged-on player may see);
//   step 2: choose defenders (mode 36);
//   any other step: ready to roll (mode 37), the panel left as it is.
// With a location (0 or more) the picker then opens on it and its units join the side being
// chosen. The objects window calls this with step 1, its location, reset and its selection.
void BeginCombatSelection(TMainForm& form, int step, int location, bool reset, const DynamicArray<int>& units);
// A player handing over ends the combat under way as "Done" ends it, before or after the dice
// (what the combat recorded stays), and the panel keeps no side or pick of that player's.
void EndCombatForHandOver(TMainForm& form);
