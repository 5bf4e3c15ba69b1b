#pragma once
// Small edits of single hexes: erase a hex in one or all layers of a kind, append, remove and
// test symbols, swap symbols for their rotation twins, count and merge layers.
// A layer argument of -1 means every layer of the operation's kind in draw order.
#include "MapGlobals.h"

void EraseHexSymbols(int hex, int layer);
void EraseHexLines(int hex, int layer);
void EraseHexTexts(int hex, int layer);
// Every side touching the hex, wherever stored; the number of entries removed.
int EraseHexSides(int hex, int layer);
void EraseHex(int hex, int layer);

void RemoveSymbolFromHex(int symbol, int hex, int layer);
// The new entry, or null when the hex is outside the layer.
int32_t* AppendSymbolToHex(int symbol, int hex, int layer);
bool HexHasSymbol(int symbol, int hex, int layer);
int SwapToAlternateSymbols(int layer, int hex, bool flip, bool mirror);
int CountLayersOfKind(int kind);
// -1 when the kinds differ, else 1.
int MergeLayerInto(int source, int target);
// 1: symbol layer "Elevation Shading", 2: elevation layer "Elevation", both read from a file.
int FindElevationLayerByName(int mode);
