/*
 * A requested list is reduced to valid, distinct indices in descending order, then handed to
 * DeleteSymbol one at a time. Removing everything builds the full index list and takes the same
 * path.
 */
#include "SymbolRemoval.h"

#include "MapGlobals.h"
#include "SymbolEdits.h"
#include "SymbolSetModel.h"

#include <algorithm>
#include <functional>

int RemoveSymbols(int setType, DynamicArray<int> symbols) {
  if (setType != 1 && setType != 2) return 0;
  const symbol_data* set = SymbolSetFor(setType, -1);
  if (!set) return 0;
  const int N = int(set->Symbols.size());
  symbols.erase(std::remove_if(symbols.begin(), symbols.end(),
                               [N](int s) { return s < 0 || s >= N; }),
                symbols.end());
  std::sort(symbols.begin(), symbols.end(), std::greater<int>());
  // std::unique drops only neighbouring repeats, so it relies on the sort above.
  symbols.erase(std::unique(symbols.begin(), symbols.end()), symbols.end());
  // The lowest index is last after the sort: for three symbols, 2, 1, 0 becomes 2, 1 and symbol 0
  // stays.
  if (setType == 1 && int(symbols.size()) >= N && !symbols.empty()) symbols.pop_back();
  for (const int symbol : symbols) DeleteSymbol(setType, symbol);
  return int(symbols.size());
}

int RemoveAllSymbols(int setType) {
  const symbol_data* set = SymbolSetFor(setType == 1 ? 1 : 2, -1);
  if (!set || (setType != 1 && setType != 2)) return 0;
  DynamicArray<int> all(set->Symbols.size());
  for (int i = 0; i < int(all.size()); ++i) all[i] = i;
  const int removed = RemoveSymbols(setType, all);
  if (setType == 1) AltSymbols.clear();
  return removed;
}
