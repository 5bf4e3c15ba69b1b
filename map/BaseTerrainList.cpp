/*
 * Collects a hex's ground terrain by walking symbol layers and keeping the symbols whose base
 * terrain code is above 0.
 */
#include "BaseTerrainList.h"

#include "LayerAccess.h"
#include "TerrainSetLink.h"

int ListBaseTerrainInHex(int hex, DynamicArray<int>& layers, DynamicArray<int>& symbols,
                         DynamicArray<int>& symbolLayers) {
  // The filled list stays with the caller, so passing it again for the next hex saves the lookup.
  if (layers.empty()) layers = DrawOrderLayersOfKind(LayerSymbols);
  int count = 0;
  for (int slot : layers) {
    layer_struct* layer = LayerAt(slot);
    if (!layer || layer->Kind != LayerSymbols) continue;
    const map_ter_sym_struct* list = HexEntry(layer->Symbols, hex);
    if (!list) continue;
    for (int32_t symbol : *list) {
      if (TerrainBaseTerrainCode(symbol) <= 0) continue;
      symbols.push_back(symbol);
      symbolLayers.push_back(slot);
      ++count;
    }
  }
  return count;
}
