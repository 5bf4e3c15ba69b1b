/*
 * Turns a click on a hex into changes of the map's layers: symbols are placed, cycled, taken off
 * or reordered, areas are filled and hexes cleared. Symbol edits on the active layer reach their
 * list through ActiveSymbols and leave the lists alone when it gives null. The placing options and
 * the cycling state are globals, and the cycling state carries over from one click to the next.
 * The two area fills take their undo snapshot before they change a hex.
 */
#include "HexEditActions.h"

#include "ActiveLayerLabel.h"
#include "AreaRegion.h"
#include "HexEdits.h"
#include "LayerAccess.h"
#include "MainForm.h"
#include "MainState.h"
#include "MapLayers.h"
#include "MapUndo.h"
#include "SymbolSetModel.h"
#include "TerrainCombinations.h"
#include "WaitCursor.h"

#include <QApplication>
#include <algorithm>

bool AddSymbolsOnTop = true;
bool AllowDuplicates = false;
bool RandomAlternate = false;
bool CycleVariants = false;
int CycleLastHex = -1;
int CycleLastSymbol = -1;

namespace {
// The pointer leads into the layer itself, so a push or pop through it edits the map directly. It
// is null when no layer is active.
map_ter_sym_struct* ActiveSymbols(int hex) {
  layer_struct* layer = LayerAt(ActiveLayer);
  return layer ? HexEntry(layer->Symbols, hex) : nullptr;
}

const DynamicArray<symbol_data_struct>* TerrainSymbols() {
  const symbol_data* set = SymbolSetFor(1, 0);
  return set ? &set->Symbols : nullptr;
}

// The layers a clear works on, in draw order.
DynamicArray<int> LayersToClear(int layerKind, int scope) {
  DynamicArray<int> layers;
  // Scope 1 gives one slot at most, and none when the active layer is of another kind.
  if (scope == 1) {
    if (const layer_struct* layer = LayerAt(ActiveLayer); layer && layer->Kind == layerKind)
      layers.push_back(ActiveLayer);
    return layers;
  }
  for (int slot : LayerDrawOrder) {
    const layer_struct* layer = LayerAt(slot);
    if (!layer || layer->Kind != layerKind) continue;
    // The active layer counts even while hidden. A scope other than 1 or 2 passes this test and
    // takes every layer of the kind.
    if (scope == 2 && !layer->On && slot != ActiveLayer) continue;
    layers.push_back(slot);
  }
  return layers;
}
}  // namespace

void TakeMapSnapshot(const QString& caption) {
  PrepareGameUndo(-1, caption);
  RecordOrRestoreMapUndo(1);
}

int PlaceSymbolAtHex(int hex) {
  MapChanged = 1;
  // Cycling takes over here, so the duplicate, random and on-top options below play no part in it.
  if (CycleVariants) return CycleSymbolVariant(hex, CurrentMapSymbol);
  // The variant is drawn again on each call, so an area fill can put different ones in
  // neighbouring hexes.
  const int symbol = RandomAlternate ? PickRandomAlternate(CurrentMapSymbol) : CurrentMapSymbol;
  // The duplicate test looks at the symbol chosen, not at its random variant.
  if (!AllowDuplicates && HexHasSymbol(CurrentMapSymbol, hex, ActiveLayer)) return 0;
  map_ter_sym_struct* list = ActiveSymbols(hex);
  if (!list) return symbol;
  // An empty hex has no top symbol to replace, and back() on an empty list is undefined, so the
  // first symbol is pushed under either option.
  if (AddSymbolsOnTop || list->empty()) list->push_back(symbol);
  else list->back() = symbol;
  return symbol;
}

int CycleSymbolVariant(int hex, int symbol) {
  map_ter_sym_struct* list = ActiveSymbols(hex);
  if (!list) return -1;
  const DynamicArray<symbol_data_struct>* symbols = TerrainSymbols();
  DynamicArray<int> family;
  if (symbols && symbol >= 0 && symbol < int(symbols->size())) {
    // A name shorter than four characters is used whole. The symbol's own name contains the key,
    // so a valid index leaves at least one member in the family.
    const QString key = (*symbols)[size_t(symbol)].Name.left(4);
    for (int i = 0; i < int(symbols->size()); ++i)
      if ((*symbols)[size_t(i)].Name.contains(key, Qt::CaseSensitive)) family.push_back(i);
  }
  if (family.empty()) return -2;
  // A click on another hex forgets the last symbol, so the family is appended there instead of
  // replacing what that hex already held.
  if (hex != CycleLastHex) CycleLastSymbol = -1;
  CycleLastHex = hex;
  if (!list->empty() && CycleLastSymbol >= 0) {
    const auto found = std::find(family.begin(), family.end(), list->back());
    // With a family of 4, 9 and 12, a top symbol 9 becomes 12, while 12 gives index 3, which wraps
    // to 0 and so to 4. A top symbol from outside the family is replaced by the first member.
    int next = found == family.end() ? 0 : int(found - family.begin()) + 1;
    if (next >= int(family.size())) next = 0;
    list->back() = family[size_t(next)];
    CycleLastSymbol = family[size_t(next)];
  } else {
    list->push_back(family[0]);
    CycleLastSymbol = family[0];
  }
  return CycleLastSymbol;
}

int PickRandomAlternate(int symbol) { return RandomVariant(symbol); }

int EraseTopVisibleSymbol(int hex) {
  // Going backwards through the draw order meets the topmost layer first.
  for (auto it = LayerDrawOrder.rbegin(); it != LayerDrawOrder.rend(); ++it) {
    layer_struct* layer = LayerAt(*it);
    if (!layer || layer->Kind != LayerSymbols || !layer->On) continue;
    map_ter_sym_struct* list = HexEntry(layer->Symbols, hex);
    if (!list || list->empty()) continue;
    list->pop_back();
    MapChanged = 1;
    return 1;
  }
  return 0;
}

int RemoveTopSymbolAtHex(int hex) {
  map_ter_sym_struct* list = ActiveSymbols(hex);
  if (!list) return 0;
  MapChanged = 1;
  if (!list->empty()) list->pop_back();
  return 1;
}

void FillSymbolArea(int hex) {
  if (!HexOnMap(hex)) return;
  if (!LayerAt(ActiveLayer)) {
    const int layer = GetOrCreateLayerOfKind(LayerSymbols);
    if (layer < 0) return;
    if (MainForm) SetActiveLayer(*MainForm, layer);
    else ActiveLayer = layer;
  }
  // The ids are indexed by hex below, so there must be one for each hex of the present map.
  if (int(HexTerrainIds.size()) != MapData.HexCount) NumberHexTerrainCombinations();
  // The region is matched against this copy, apart from the shared ids that the loop below
  // overwrites.
  DynamicArray<int> ids = HexTerrainIds;
  const int id = ids[size_t(hex)];
  WaitCursor busy;
  MapChanged = 1;
  TakeMapSnapshot(QStringLiteral("Map Fill"));
  const DynamicArray<int> region = CollectRegion(
      MapData.Columns, MapData.Rows, hex, [&](int h) { return ids[size_t(h)] == id; });
  for (int h : region) {
    PlaceSymbolAtHex(h);
    HexTerrainIds[size_t(h)] = 0;
  }
  // The placed symbols changed the combinations, so the ids are made afresh for the next fill.
  NumberHexTerrainCombinations();
}

void FillElevationArea(int hex) {
  layer_struct* layer = LayerAt(ActiveLayer);
  if (!HexOnMap(hex) || !layer || layer->Kind != LayerElevations) return;
  DynamicArray<int32_t>& elevations = layer->Elevations;
  if (hex >= int(elevations.size())) return;
  WaitCursor busy;
  MapChanged = 1;
  TakeMapSnapshot(QStringLiteral("Elevation Fill"));
  const int value = elevations[size_t(hex)];
  // The list and the map may differ in length, and only hexes found in both are touched.
  const int count = std::min(int(elevations.size()), MapData.HexCount);
  // When the whole map has one elevation it is filled directly, without walking the neighbours.
  if (std::all_of(elevations.begin(), elevations.begin() + count,
                  [value](int32_t e) { return e == value; })) {
    std::fill(elevations.begin(), elevations.begin() + count, CurrentElevation);
    return;
  }
  const DynamicArray<int> region = CollectRegion(
      MapData.Columns, MapData.Rows, hex,
      [&](int h) { return h < count && elevations[size_t(h)] == value; });
  for (int h : region) elevations[size_t(h)] = CurrentElevation;
}

void ClearLocation(int kind, int hex, bool recordUndo, int scope) {
  if (recordUndo) TakeMapSnapshot(QStringLiteral("Location Clear"));
  // Indexed by kind; entry 0 only holds the place, as kinds start at 1.
  static const uint8_t layerKinds[] = {0, LayerSymbols, LayerHexLines, LayerHexSides, LayerText};
  if (kind < 1 || kind > 4) return;
  for (int slot : LayersToClear(layerKinds[kind], scope)) {
    switch (kind) {
      case 1: EraseHexSymbols(hex, slot); break;
      case 2: EraseHexLines(hex, slot); break;
      case 3: EraseHexSides(hex, slot); break;
      case 4: EraseHexTexts(hex, slot); break;
    }
  }
  MapChanged = 1;
}

void ClearHexInActiveLayer(int hex) {
  const layer_struct* layer = LayerAt(ActiveLayer);
  if (!layer) return;
  MapChanged = 1;
  switch (layer->Kind) {
    case LayerSymbols: EraseHexSymbols(hex, ActiveLayer); break;
    case LayerHexLines: EraseHexLines(hex, ActiveLayer); break;
    case LayerHexSides: EraseHexSides(hex, ActiveLayer); break;
    case LayerText: EraseHexTexts(hex, ActiveLayer); break;
    default: break;
  }
}

void ClearHexInAllLayers(int hex) {
  EraseHex(hex, -1);
  MapChanged = 1;
}

bool CopySymbolFromMap(int hex) {
  const map_ter_sym_struct* list = ActiveSymbols(hex);
  if (!list) return false;
  for (int symbol : *list) {
    // With 3, 5 and 8 in the hex and 3 current, 5 is taken, and the next call goes back to 3.
    if (symbol != CurrentMapSymbol) {
      CurrentMapSymbol = symbol;
      break;
    }
  }
  return true;
}

bool PushSymbolDown(int hex) {
  map_ter_sym_struct* list = ActiveSymbols(hex);
  if (!list || list->size() < 2) return false;
  // Reverse iterators see the top symbol first, and rotating by one sends it to the far end, the
  // bottom: 1, 2, 3 with 3 on top becomes 3, 1, 2.
  std::rotate(list->rbegin(), list->rbegin() + 1, list->rend());
  MapChanged = 1;
  return true;
}
