/*
 * Numbers hexes by the names of the symbols they show, and swaps placed symbols for random ones of
 * equal name. Both jobs reach the terrain set through TerrainSymbols and compare names through
 * SymbolKey, whose null result marks an index outside the set. The numbering only reads the layers
 * and fills HexTerrainIds, while RandomizeTerrainSymbols writes into MapLayers and does not
 * renumber.
 */
#include "TerrainCombinations.h"

#include "LayerAccess.h"
#include "ProgramRandom.h"
#include "SymbolSetModel.h"

#include <algorithm>
#include <unordered_map>

DynamicArray<int> HexTerrainIds;

namespace {
const DynamicArray<symbol_data_struct>* TerrainSymbols() {
  const symbol_data* set = SymbolSetFor(1, 0);
  return set ? &set->Symbols : nullptr;
}

// Names as 8-bit text, the form in which variants are compared.
QByteArray SymbolKey(const DynamicArray<symbol_data_struct>* symbols, int symbol) {
  if (!symbols || symbol < 0 || symbol >= int(symbols->size())) return QByteArray();
  return (*symbols)[size_t(symbol)].Name.toLatin1();
}
}  // namespace

void NumberHexTerrainCombinations() {
  const int hexCount = std::max(MapData.HexCount, 0);
  DynamicArray<DynamicArray<int>> lists(static_cast<size_t>(hexCount));
  for (int slot : LayerDrawOrder) {
    const layer_struct* layer = LayerAt(slot);
    if (!layer || layer->Kind != LayerSymbols || !layer->On) continue;
    // The layer's list and the map may differ in length, so the shorter count bounds both indexes.
    const int count = std::min(hexCount, int(layer->Symbols.size()));
    for (int hex = 0; hex < count; ++hex)
      for (int symbol : layer->Symbols[size_t(hex)]) lists[size_t(hex)].push_back(symbol);
  }
  // A combination is keyed by its symbols' names, so variants of one terrain share an id; a
  // symbol outside the set keeps its index as its key.
  const DynamicArray<symbol_data_struct>* symbols = TerrainSymbols();
  std::unordered_map<std::string, int> ids;
  HexTerrainIds.assign(size_t(hexCount), 0);
  int next = 1;
  for (int hex = 0; hex < hexCount; ++hex) {
    DynamicArray<int>& list = lists[size_t(hex)];
    if (list.empty()) continue;
    // Sorting makes the layer order irrelevant and brings repeats together for unique: 7, 3, 7
    // becomes 3, 7.
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    // The leading mark keeps a symbol named 12 (=12) apart from index 12 outside the set (#12).
    std::string key;
    for (int symbol : list) {
      const QByteArray name = SymbolKey(symbols, symbol);
      // Appended piece by piece: a temporary built with operator+ trips GCC 12's -Wrestrict
      // false alarm at -O3.
      key += name.isNull() ? '#' : '=';
      key += name.isNull() ? std::to_string(symbol) : name.toStdString();
      key += '\n';
    }
    // emplace leaves a known key's id alone, so keys A, B, A get 1, 2, 1.
    auto [it, added] = ids.emplace(key, next);
    if (added) ++next;
    HexTerrainIds[size_t(hex)] = it->second;
  }
}

int RandomVariant(int symbol) {
  const DynamicArray<symbol_data_struct>* symbols = TerrainSymbols();
  const QByteArray name = SymbolKey(symbols, symbol);
  // A missing set gives a null name too, so `symbols` is not null past this point.
  if (name.isNull()) return symbol;
  DynamicArray<int> variants;
  for (int i = 0; i < int(symbols->size()); ++i)
    if ((*symbols)[size_t(i)].Name.toLatin1() == name) variants.push_back(i);
  // The symbol matches its own name, so the list has at least one entry and the modulo never
  // divides by zero.
  return variants[size_t(ProgramRandom() % int(variants.size()))];
}

void RandomizeTerrainSymbols(int scope, int symbol) {
  DynamicArray<int> layers;
  if (scope == 1) {
    if (const layer_struct* layer = LayerAt(ActiveLayer); layer && layer->Kind == LayerSymbols)
      layers.push_back(ActiveLayer);
  } else {
    for (int slot : LayerDrawOrder) {
      const layer_struct* layer = LayerAt(slot);
      if (!layer || layer->Kind != LayerSymbols) continue;
      // Scope 2 takes the active layer even while it is hidden.
      if (scope == 2 && !layer->On && slot != ActiveLayer) continue;
      layers.push_back(slot);
    }
  }
  for (int slot : layers)
    for (map_ter_sym_struct& hex : MapLayers[size_t(slot)].Symbols)
      for (int32_t& entry : hex)
        if (entry >= 0 && (symbol == -1 || entry == symbol)) entry = RandomVariant(entry);
}
