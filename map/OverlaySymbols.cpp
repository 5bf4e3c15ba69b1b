#include "OverlaySymbols.h"

#include "HexEdits.h"
#include "HexLinesSides.h"
#include "LayerAccess.h"
#include "LineSymLinks.h"
#include "MapLayers.h"
#include "TerrainSetLink.h"

#include <QHash>

namespace {
const QString OverlayLayerName = QStringLiteral("RivEri Overlay");

// While one generation runs, the layer found for each symbol. Placing a symbol only adds it
// to the layer found for it, so a later search for the same symbol finds that layer again:
// the search over every hex of every symbol layer is done once per symbol, not per placement.
QHash<int, int>* OverlayLayerCache = nullptr;
// Whether this generation has told the user that the map has no room for an overlay layer: it
// says so once, not once per symbol.
bool* OverlayLimitReported = nullptr;

// A link that is missing or names no symbol of the set places nothing.
void PlaceOverlaySymbol(int symbol, int hex) {
  if (symbol < 0) return;
  int layer = -1;
  if (OverlayLayerCache && OverlayLayerCache->contains(symbol)) {
    layer = OverlayLayerCache->value(symbol);
  } else {
    layer = FindOverlayLayerForSymbol(symbol);
    if (OverlayLayerCache && layer >= 0) OverlayLayerCache->insert(symbol, layer);
  }
  if (layer >= 0) AppendSymbolToHex(symbol, hex, layer);
}

struct OverlayLayerCacheScope {
  QHash<int, int> cache;
  bool limitReported = false;
  OverlayLayerCacheScope() {
    OverlayLayerCache = &cache;
    OverlayLimitReported = &limitReported;
  }
  ~OverlayLayerCacheScope() {
    OverlayLayerCache = nullptr;
    OverlayLimitReported = nullptr;
  }
};

bool AnySideOnMap() {
  for (int slot : DrawOrderLayersOfKind(LayerHexSides))
    for (const map_hexside_type_struct& sides : MapLayers[size_t(slot)].HexSides)
      if (!sides.empty()) return true;
  return false;
}

bool AnyLineOnMap() {
  for (int slot : DrawOrderLayersOfKind(LayerHexLines))
    for (const map_hexline_type_struct& lines : MapLayers[size_t(slot)].HexLines)
      if (!lines.empty()) return true;
  return false;
}
}  // namespace

int FindOverlayLayerForSymbol(int symbol) {
  const DynamicArray<int> symbolLayers = DrawOrderLayersOfKind(LayerSymbols);
  if (symbolLayers.empty()) return -1;
  for (int slot : symbolLayers)
    for (const map_ter_sym_struct& list : MapLayers[size_t(slot)].Symbols)
      for (int32_t s : list)
        if (s == symbol) return slot;
  for (int slot : symbolLayers)
    if (MapLayers[size_t(slot)].Name.contains(OverlayLayerName)) return slot;
  if (!HasRoomForLayers()) {
    if (!OverlayLimitReported || !*OverlayLimitReported) ReportLayerLimit();
    if (OverlayLimitReported) *OverlayLimitReported = true;
    return -1;
  }
  const int slot = AllocSymbolLayer();
  MapLayers[size_t(slot)].Name = OverlayLayerName;
  MapLayers[size_t(slot)].On = 1;
  LayerDrawOrder.push_back(slot);
  return slot;
}

void PlaceLineOverlaySymbols(int hex, int lineType) {
  const int grid = TerrainGridType();
  for (int slot : DrawOrderLayersOfKind(LayerHexLines)) {
    const map_hexline_type_struct* lines = HexEntry(MapLayers[size_t(slot)].HexLines, hex);
    if (!lines) continue;
    // Placing may add a layer, which moves the table: copy the entries first.
    const DynamicArray<hxline_struct> entries(lines->begin(), lines->end());
    for (const hxline_struct& line : entries) {
      if (line.Type != lineType) continue;
      for (int code : {LineConfigurationOfFirstBits(grid, line.Bits1),
                        LineConfigurationOfSecondBits(grid, line.Bits2)})
        if (code != 0) PlaceOverlaySymbol(LinkedSymbol(lineType, code), hex);
    }
  }
}

void GenerateOverlaySymbols(const DynamicArray<int>& lineHexes, const DynamicArray<int>& sideHexes) {
  if (LineSymLinks.empty() || (lineHexes.empty() && sideHexes.empty())) return;
  OverlayLayerCacheScope cacheScope;
  if (!sideHexes.empty() && AnySideOnMap()) {
    for (int slot : DrawOrderLayersOfKind(LayerHexSides)) {
      for (int hex : sideHexes) {
        const map_hexside_type_struct* sides = HexEntry(MapLayers[size_t(slot)].HexSides, hex);
        if (!sides) continue;
        const DynamicArray<hxside_struct> entries(sides->begin(), sides->end());
        for (const hxside_struct& side : entries) {
          DynamicArray<int> indices;
          GetSideDirections(side.Bits, indices);
          for (int index : indices) PlaceOverlaySymbol(LinkedSymbol(side.Type, index), hex);
        }
      }
    }
  }
  if (AnyLineOnMap()) {
    for (int hex : lineHexes)
      for (int t = 0; t < int(LineDefinitions.size()); ++t) PlaceLineOverlaySymbols(hex, t);
  }
}
