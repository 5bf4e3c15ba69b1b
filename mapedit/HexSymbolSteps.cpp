/*
 * Merges the symbols of all shown symbol layers at one hex into a sorted list and picks the next
 * from it.
 */
#include "HexSymbolSteps.h"

#include "LayerAccess.h"

#include <algorithm>

int NextShownSymbolInHex(int hex, int symbol) {
  DynamicArray<int> list;
  for (int slot : LayerDrawOrder) {
    const layer_struct* layer = LayerAt(slot);
    if (!layer || layer->Kind != LayerSymbols || !layer->On) continue;
    if (hex < 0 || hex >= int(layer->Symbols.size())) continue;
    for (int s : layer->Symbols[size_t(hex)]) list.push_back(s);
  }
  std::sort(list.begin(), list.end());
  list.erase(std::unique(list.begin(), list.end()), list.end());
  const auto found = std::find(list.begin(), list.end(), symbol);
  size_t start = found == list.end() ? 0 : size_t(found - list.begin());
  // In 3, 5, 8 a given 8 is last, so the search restarts at 3.
  if (start + 1 == list.size()) start = 0;
  for (size_t i = start; i < list.size(); ++i)
    if (list[i] != symbol) return list[i];
  return symbol;
}
