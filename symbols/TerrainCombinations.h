#pragma once
// Hex terrain combinations and random variants. A hex's combination is the set of terrain
// symbols it shows over every shown symbol layer, sorted and without repeats; two variants of
// one terrain (symbols of exactly equal names) count as the same terrain. The fill tool floods
// hexes of one combination, the hover read-out reports it, and the random-terrain tool swaps
// placed symbols for random variants of the same name.
#include "ArrayHelpers.h"

// One id per hex: 0 for a hex that shows no symbol, else ids from 1 given in hex order to the
// first hex of each new combination. Valid until a shown symbol layer changes.
extern DynamicArray<int> HexTerrainIds;

// Rebuilds HexTerrainIds for the loaded map.
void NumberHexTerrainCombinations();
// A variant of the symbol (a terrain symbol of exactly the same name, itself included) drawn
// with the program's generator; the symbol itself for one outside the terrain set.
int RandomVariant(int symbol);
// Replaces placed symbols by random variants. Scope 1: the active layer; 2: every shown symbol
// layer of the draw order plus the active layer; any other: every symbol layer of the draw
// order. Symbol -1 replaces every placement, else only the placements of that symbol.
void RandomizeTerrainSymbols(int scope, int symbol);
