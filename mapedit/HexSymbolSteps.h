#pragma once
// Stepping through the terrain symbols a hex shows over its shown symbol layers (sorted,
// without repeats): the one after a given symbol, wrapping round; the first when the symbol
// is not there; the symbol itself when the hex shows nothing else.
int NextShownSymbolInHex(int hex, int symbol);
