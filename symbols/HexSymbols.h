#pragma once
// The terrain symbols a hex shows, as one combination over every shown symbol layer.
#include "ArrayHelpers.h"

// Appends the hex's symbols of the shown symbol layers, in draw order, to `list`; repeated
// values are dropped and the list sorted ascending.
void ListHexSymbols(int hex, DynamicArray<int>& list);
// The symbol after `symbol` in the hex's combination, wrapping round to the first; `symbol`
// itself when the hex holds nothing else.
int NextSymbolInHex(int hex, int symbol);
