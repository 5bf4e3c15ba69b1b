/*
 * Edits what single hexes hold in the map's layers, and merges, counts or finds layers. The
 * erasing functions let LayersForOperation turn the layer argument into slots and empty the hex's
 * list in each. Sides are the exception: one may be stored with a neighbour, so they are found
 * through their owners. The symbol functions work on one layer and change nothing when it or the
 * hex's list is missing.
 */
#include "HexEdits.h"

#include "HexLinesSides.h"
#include "LayerAccess.h"

#include <algorithm>

void EraseHexSymbols(int hex, int layer) {
  if (hex >= MapData.HexCount) return;
  for (int slot : LayersForOperation(layer, LayerSymbols))
    if (map_ter_sym_struct* list = HexEntry(MapLayers[size_t(slot)].Symbols, hex)) list->clear();
}

void EraseHexLines(int hex, int layer) {
  if (hex >= MapData.HexCount) return;
  for (int slot : LayersForOperation(layer, LayerHexLines))
    if (map_hexline_type_struct* list = HexEntry(MapLayers[size_t(slot)].HexLines, hex)) list->clear();
}

void EraseHexTexts(int hex, int layer) {
  if (hex >= MapData.HexCount) return;
  for (int slot : LayersForOperation(layer, LayerText)) {
    map_text_type_struct* list = HexEntry(MapLayers[size_t(slot)].Texts, hex);
    if (!list) continue;
    for (text_struct& item : *list) {
      item.Sizes.clear();
      item.Positions.clear();
    }
    list->clear();
  }
}

int EraseHexSides(int hex, int layer) {
  if (!HexOnMap(hex)) return 0;
  side_owner_struct owners[7];
  GetHexSideOwners(hex, owners);
  int removed = 0;
  for (int slot : LayersForOperation(layer, LayerHexSides)) {
    // Owners are numbered from 1 to 6, hence the array of seven.
    for (int k = 1; k <= 6; ++k) {
      if (!HexOnMap(owners[k].Owner)) continue;  // empty position or missing neighbour
      map_hexside_type_struct* list = HexEntry(MapLayers[size_t(slot)].HexSides, owners[k].Owner);
      if (!list) continue;
      const int bit = owners[k].Bit;
      const auto before = list->size();
      list->erase(std::remove_if(list->begin(), list->end(),
                                 [bit](const hxside_struct& e) { return (e.Bits & bit) != 0; }),
                  list->end());
      removed += static_cast<int>(before - list->size());
    }
  }
  return removed;
}

void EraseHex(int hex, int layer) {
  EraseHexSymbols(hex, layer);
  EraseHexLines(hex, layer);
  EraseHexSides(hex, layer);
  EraseHexTexts(hex, layer);
}

// Takes out every occurrence of the symbol and keeps the order of the rest.
void RemoveSymbolFromHex(int symbol, int hex, int layer) {
  layer_struct* l = LayerAt(layer);
  map_ter_sym_struct* list = l ? HexEntry(l->Symbols, hex) : nullptr;
  if (!list) return;
  list->erase(std::remove(list->begin(), list->end(), symbol), list->end());
}

// The pointer leads into the hex's list and is good only until that list changes.
int32_t* AppendSymbolToHex(int symbol, int hex, int layer) {
  layer_struct* l = LayerAt(layer);
  map_ter_sym_struct* list = l ? HexEntry(l->Symbols, hex) : nullptr;
  if (!list) return nullptr;
  list->push_back(symbol);
  return &list->back();
}

bool HexHasSymbol(int symbol, int hex, int layer) {
  layer_struct* l = LayerAt(layer);
  const map_ter_sym_struct* list = l ? HexEntry(l->Symbols, hex) : nullptr;
  return list && std::find(list->begin(), list->end(), symbol) != list->end();
}

// Gives 0 when no swap was asked for or there are no twins at all, else 1, even if no symbol
// changed.
int SwapToAlternateSymbols(int layer, int hex, bool flip, bool mirror) {
  if ((!flip && !mirror) || AltSymbols.empty()) return 0;
  layer_struct* l = LayerAt(layer);
  map_ter_sym_struct* list = l ? HexEntry(l->Symbols, hex) : nullptr;
  if (!list) return 1;
  for (int32_t& s : *list) {
    if (s < 0 || s >= static_cast<int>(AltSymbols.size())) continue;
    const rotated_syms_struct& twins = AltSymbols[size_t(s)];
    const int twin = flip && mirror ? twins.FlippedMirrored : flip ? twins.Flipped : twins.Mirrored;
    // A negative twin means there is none, and the symbol stays as it is.
    if (twin >= 0) s = twin;
  }
  return 1;
}

int CountLayersOfKind(int kind) { return static_cast<int>(DrawOrderLayersOfKind(kind).size()); }

// Appends the source's items after the target's, hex by hex, and leaves the source as it was.
int MergeLayerInto(int source, int target) {
  layer_struct* from = LayerAt(source);
  layer_struct* to = LayerAt(target);
  if (!from || !to || from->Kind != to->Kind) return -1;
  if (source == target) return 1;  // merging a layer into itself would double it
  auto merge = [](auto& fromArray, auto& toArray) {
    // The shortest length bounds the loop. Without the max, a negative hex count would turn into a
    // huge size_t.
    const size_t n = std::min({fromArray.size(), toArray.size(), size_t(std::max(0, MapData.HexCount))});
    for (size_t i = 0; i < n; ++i) toArray[i].insert(toArray[i].end(), fromArray[i].begin(), fromArray[i].end());
  };
  switch (from->Kind) {
    case LayerSymbols: merge(from->Symbols, to->Symbols); break;
    case LayerHexLines: merge(from->HexLines, to->HexLines); break;
    case LayerHexSides: merge(from->HexSides, to->HexSides); break;
    case LayerText: merge(from->Texts, to->Texts); break;
    // Two layers of any other kind are left alone, and the result is still 1.
    default: break;
  }
  return 1;
}

// Only a layer whose State is 1 and whose name matches in exact letter case is found; -1 means
// none. Any mode but 1 and 2 gives 0, so the result is a slot only for those two.
int FindElevationLayerByName(int mode) {
  int kind;
  QString name;
  if (mode == 1) {
    kind = LayerSymbols;
    name = QStringLiteral("Elevation Shading");
  } else if (mode == 2) {
    kind = LayerElevations;
    name = QStringLiteral("Elevation");
  } else {
    return 0;
  }
  for (int slot : DrawOrderLayersOfKind(kind)) {
    const layer_struct& layer = MapLayers[size_t(slot)];
    if (layer.State == 1 && layer.Name == name) return slot;
  }
  return -1;
}
