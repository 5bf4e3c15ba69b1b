/*
 * Places terrain symbols in one layer wherever another layer has lines or sides of the chosen
 * types. Each line or side is turned into configuration numbers, LinkedSymbol turns those into
 * symbols, and a symbol is appended to the same hex unless it is already there. Running it again
 * therefore adds no second copy of a symbol still present.
 */
#include "LineSymbolGeneration.h"

#include "HexEdits.h"
#include "HexLinesSides.h"
#include "LayerAccess.h"
#include "LineSymLinks.h"
#include "TerrainSetLink.h"

#include <algorithm>

namespace {
// Also absorbs the -1 that LinkedSymbol gives for no link. The result is added to a counter, so
// true counts as one symbol.
bool AddUnlessPresent(int symbol, int hex, int layer) {
  if (symbol < 0 || HexHasSymbol(symbol, hex, layer)) return false;
  return AppendSymbolToHex(symbol, hex, layer) != nullptr;
}
}  // namespace

int GenerateLinkedSymbols(int sourceLayer, int destinationLayer, const std::set<int>& types) {
  const layer_struct* source = LayerAt(sourceLayer);
  const layer_struct* destination = LayerAt(destinationLayer);
  if (!source || !destination || destination->Kind != LayerSymbols || types.empty()) return 0;
  // The source holds lines or sides and the destination symbols, so they cannot be the same layer,
  // and the list being walked is not the one appended to.
  if (source->Kind != LayerHexLines && source->Kind != LayerHexSides) return 0;
  const int grid = TerrainGridType();
  int added = 0;
  DynamicArray<int> sides;
  for (int hex = 0; hex < MapData.HexCount; ++hex) {
    if (source->Kind == LayerHexLines) {
      // A layer's list may be shorter than the map's hex count; no later hex has an entry either.
      if (hex >= int(source->HexLines.size())) break;
      for (const hxline_struct& line : source->HexLines[size_t(hex)]) {
        if (!types.count(line.Type)) continue;
        const int first = LineConfigurationOfFirstBits(grid, line.Bits1);
        const int second = LineConfigurationOfSecondBits(grid, line.Bits2);
        // The test for 0 is needed because 0 is a valid configuration, a side, and would fetch
        // that side's symbol. A line gives at most two symbols, one per direction byte; the paired
        // configurations are not looked up.
        if (first != 0) added += AddUnlessPresent(LinkedSymbol(line.Type, first), hex, destinationLayer);
        if (second != 0) added += AddUnlessPresent(LinkedSymbol(line.Type, second), hex, destinationLayer);
      }
    } else {
      if (hex >= int(source->HexSides.size())) break;
      for (const hxside_struct& side : source->HexSides[size_t(hex)]) {
        if (!types.count(side.Type)) continue;
        GetSideDirections(side.Bits, sides);
        // Side directions serve directly as configuration numbers, since sides come first in the
        // numbering.
        for (int configuration : sides)
          added += AddUnlessPresent(LinkedSymbol(side.Type, configuration), hex, destinationLayer);
      }
    }
  }
  return added;
}

// Lists each type once, in the order first met rather than sorted. A missing layer or one of
// another kind gives an empty list.
DynamicArray<int> LineTypesInLayer(int layer) {
  DynamicArray<int> found;
  const layer_struct* source = LayerAt(layer);
  if (!source) return found;
  auto note = [&found](int type) {
    if (std::find(found.begin(), found.end(), type) == found.end()) found.push_back(type);
  };
  if (source->Kind == LayerHexLines) {
    for (const map_hexline_type_struct& lines : source->HexLines)
      for (const hxline_struct& line : lines) note(line.Type);
  } else if (source->Kind == LayerHexSides) {
    for (const map_hexside_type_struct& list : source->HexSides)
      for (const hxside_struct& side : list) note(side.Type);
  }
  return found;
}
