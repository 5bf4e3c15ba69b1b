#pragma once
// Players, action values, stack order and the defaults of a new game: the model operations
// behind the player, action value, stack symbol and terrain effects editors.
#include "ArrayHelpers.h"

#include <QString>

// Appends a player with the start values ("Player <n>", search range 5, marker sizes for the
// terrain set's zoom levels) and answers its index. Units and alliances are not extended.
int AddPlayer();
// The player's marker sizes for that many levels: 8, 12, 16, ...
void SetPlayerMarkerSizes(int player, int levels);
// AddPlayer, named "GameMaster" with game-master rights.
void AddGameMaster();
// Players can be removed only from a game in set-up with two or more players, no unit record
// (free slots count) and no alliances.
bool CanRemovePlayers();
// Removes the player when CanRemovePlayers holds; indices held elsewhere are not renumbered.
void RemovePlayer(int player);
// Not empty; every character a digit, the first may also be '+' or '-'.
bool IsIntegerText(const QString& text);

// The twelve default action value definitions, replacing any there are.
void SetDefaultActionValues();
// Whether the definitions are exactly the twelve defaults.
bool HasDefaultActionValues();
// Sets the unit's value of definition `id` (number when valueType is 1, else text), adding an
// entry when it has none; the entry's other value stays.
void SetUnitActionValue(int unit, int id, int valueType, int number, const QByteArray& text);
// SetUnitActionValue for every unit of an imported unit class.
void SetClassActionValue(int unitClass, int id, int valueType, int number, const QByteArray& text);
bool IsActionValueUsed(int id);

// Unit types not in the player's draw priority list (and invalid units) have 99999.
constexpr int UnlistedDrawPriority = 99999;
int DrawPriorityOf(int player, int unit);
// The stack symbol the player gives units of this unit's type; -1 and -1 for none.
void StackSymbolOf(int player, int unit, int& symbol, int& set);
// Of the listed units that have a stack symbol for the player, the one of highest priority
// (lowest value; the later on a tie) is appended to `units`, its symbol and set to the others.
void PickStackSymbol(int player, DynamicArray<int>& units, DynamicArray<int>& symbols,
                     DynamicArray<int>& sets);

// Entry `index` of LineEffects (lineTypes) or TerrainEffects to its reset values.
void ResetTerrainEffect(int index, bool lineTypes);
// Appends "Not in Play" and "Markers", the default pools of a new game.
void CreateDefaultPools();
bool HasUnitSymbolSetOfKind(int kind);
// The unit pools (kind 1), in order.
void ListUnitPools(DynamicArray<int>& out);
