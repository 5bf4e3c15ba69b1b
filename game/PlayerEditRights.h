#pragma once
// Who may change which player's settings and alliances. A game master edits every player; any
// other player only their own record and their own alliance list; a visitor nobody. Only a
// game master adds or removes players. Passwords and alliances are a player's own business:
// left open, anyone at the machine could take over another player's pieces or sight.
#include "ArrayHelpers.h"

// The players the person logged on may edit, in the order the editors offer them: everyone
// for a game master; else the logged-on player alone; none for a visitor.
void ListEditablePlayers(DynamicArray<int>& out);
bool MayEditPlayer(int player);
// Adding and removing players, and giving game-master rights.
bool MayManagePlayers();
// A game without players gets its game master; the person creating it is logged on as that
// game master. Answers whether a player was added.
bool EnsureGameMaster();

// The game's pieces, templates and flip definitions: any player logged on while the game is
// being set up, only a game master once it has started; a visitor never.
bool MayEditUnitRecords();
