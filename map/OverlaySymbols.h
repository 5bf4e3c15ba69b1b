#pragma once
// Overlay symbols: for maps whose symbol set draws roads and rivers as terrain symbols, the hex
// lines and sides of chosen hexes are turned into the symbols the line/symbol link table names.
#include "MapGlobals.h"

// Places the linked symbols of the lines and sides of the listed hexes (a hex listed twice is
// handled twice). Nothing without a link table.
void GenerateOverlaySymbols(const DynamicArray<int>& lineHexes, const DynamicArray<int>& sideHexes);
// The symbol layer an overlay symbol goes to: the first already holding it, else the first
// named like "RivEri Overlay", else a new one on top. -1 when the map has no symbol layer or
// no room for another layer (told once per generation).
int FindOverlayLayerForSymbol(int symbol);
// The linked symbols of the hex's lines of one type.
void PlaceLineOverlaySymbols(int hex, int lineType);
