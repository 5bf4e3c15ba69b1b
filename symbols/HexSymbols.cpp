/*
 * Gathers the symbols a hex shows on the visible symbol layers into one sorted list without
 * repeats, and steps through that list from a given symbol.
 */
#include "HexSymbols.h"

#include "MapGlobals.h"
#include "MapLayers.h"

void ListHexSymbols(int hex, DynamicArray<int>& list) {
  for (int slot : LayerDrawOrder) {
    if (slot < 0 || slot >= int(MapLayers.size())) continue;
    const layer_struct& layer = MapLayers[slot];
    if (layer.Kind != LayerSymbols || !layer.On) continue;
    if (hex < 0 || hex >= int(layer.Symbols.size())) continue;
    for (int symbol : layer.Symbols[hex]) list.push_back(symbol);
  }
  RemoveDuplicateInts(list);
  SortAscending(list);
}

int NextSymbolInHex(int hex, int symbol) {
  DynamicArray<int> list;
  ListHexSymbols(hex, list);
  int start = 0;
  for (int i = 0; i < int(list.size()); ++i)
    if (list[i] == symbol) {
      start = i;
      break;
    }
  // In 3, 7, 9 the symbol 9 wraps to 3 and 7 leads to 9; a symbol not in the list starts from the
  // first.
  if (start == int(list.size()) - 1) start = 0;
  for (int i = start; i < int(list.size()); ++i)
    if (list[i] != symbol) return list[i];
  return symbol;
}
