/*
 * Flattens the map layers into the global GameArrays. InitGameArrays clears it, walks the hexes
 * once for symbols and elevations, then copies hex lines and sides into flat lists, which
 * BucketByHex indexes with the help of CountsToStarts. The per-hex records must exist before the
 * bucketing, which sets flags in them. The terrain symbols and line definitions must be loaded
 * before a build, since their counts decide which items are kept.
 */
#include "GameArrays.h"

#include "MapGlobals.h"
#include "TerrainSetLink.h"

#include <algorithm>

game_arrays_struct GameArrays;

namespace {
// Turns per-hex counts into run starts (one more entry than hexes) and returns the total.
int CountsToStarts(DynamicArray<int>& start) {
  // The extra last entry comes in as 0 and ends as the total, closing the last run: counts 2, 0,
  // 3, 0 become 0, 2, 2, 5.
  int total = 0;
  for (int& v : start) {
    const int count = v;
    v = total;
    total += count;
  }
  return total;
}

// Sorts the entries of a flat list into per-hex runs, keeping list order within a hex (a
// counting sort: one pass to count, one to place).
template <class Entry>
void BucketByHex(const DynamicArray<Entry>& list, int hexCount, int lineTypes, DynamicArray<game_hex_struct>& hexes,
                 uint8_t flag, DynamicArray<int>& start, DynamicArray<hex_item_info_struct>& items) {
  start.assign(size_t(hexCount) + 1, 0);
  for (const Entry& e : list) {
    if (e.Hex < 0 || e.Hex >= hexCount) continue;
    // Set before the type is checked, so a hex whose entries are all of undefined types is flagged
    // yet has an empty run.
    hexes[size_t(e.Hex)].itemFlags |= flag;
    if (e.Type < lineTypes) ++start[size_t(e.Hex)];
  }
  items.resize(size_t(CountsToStarts(start)));
  // A write position for each hex, copied so that start keeps the run beginnings while these
  // advance. The placing loop must skip the same entries as the counting loop, or runs would
  // overlap.
  DynamicArray<int> next(start.begin(), start.end() - 1);
  for (int j = 0; j < int(list.size()); ++j) {
    const Entry& e = list[size_t(j)];
    if (e.Hex < 0 || e.Hex >= hexCount || e.Type >= lineTypes) continue;
    items[size_t(next[size_t(e.Hex)]++)] = {j, e.Type};
  }
}
}  // namespace

void ClearGameArrays() { GameArrays = game_arrays_struct{}; }

uint8_t InitGameArrays(int, int) {
  static uint32_t builds = 0;
  ClearGameArrays();
  // The counter lives outside GameArrays because clearing sets buildNumber back to 0.
  GameArrays.buildNumber = ++builds;
  const int hexCount = MapData.HexCount > 0 ? MapData.HexCount : 0;
  const int symbolCount = TerrainSymbolCount();
  const int lineTypes = int(LineDefinitions.size());
  game_arrays_struct& g = GameArrays;
  g.HexTypes.assign(size_t(hexCount), game_hex_struct{});

  // Terrain symbols and elevations, hex by hex over the layers in slot order: the symbols past
  // the first two are met in hex order, so their list comes out bucketed already.
  DynamicArray<const layer_struct*> symbolAndElevationLayers;
  size_t lineCount = 0, sideCount = 0;
  for (const layer_struct& layer : MapLayers) {
    if (layer.Kind == LayerSymbols || layer.Kind == LayerElevations) symbolAndElevationLayers.push_back(&layer);
    if (layer.Kind == LayerHexLines)
      for (const map_hexline_type_struct& lines : layer.HexLines) lineCount += lines.size();
    if (layer.Kind == LayerHexSides)
      for (const map_hexside_type_struct& sides : layer.HexSides) sideCount += sides.size();
  }
  g.addedStart.assign(size_t(hexCount) + 1, 0);
  for (int h = 0; h < hexCount; ++h) {
    game_hex_struct& hex = g.HexTypes[size_t(h)];
    g.addedStart[size_t(h)] = int(g.addedSymbols.size());
    for (const layer_struct* layer : symbolAndElevationLayers) {
      if (layer->Kind == LayerElevations) {
        // A later elevation layer overwrites an earlier one; a layer too short for this hex leaves
        // the value alone.
        if (h < int(layer->Elevations.size())) hex.gameElevation = layer->Elevations[size_t(h)];
        continue;
      }
      if (h >= int(layer->Symbols.size())) continue;
      for (int32_t s : layer->Symbols[size_t(h)]) {
        // The first two symbols are kept whatever their index; from the third on, one outside the
        // terrain set is dropped. With 10 symbols, the indexes 3, 12, 5, 11 give first 3, second
        // 12 (state -1) and one added item, 5.
        if (hex.firstSymbol == NoValue) {
          hex.firstSymbol = s;
        } else if (hex.secondSymbol == NoValue) {
          hex.secondSymbol = s;
        } else if (s < symbolCount) {
          g.addedSymbols.push_back({s, s});
        }
      }
    }
    hex.firstSymbolState = hex.firstSymbol < symbolCount ? 0 : -1;
    hex.secondSymbolState = hex.secondSymbol < symbolCount ? 0 : -1;
  }
  g.addedStart[size_t(hexCount)] = int(g.addedSymbols.size());

  g.HexLineList.reserve(lineCount);
  g.HexSideList.reserve(sideCount);
  for (const layer_struct& layer : MapLayers) {
    if (layer.Kind == LayerHexLines)
      for (int h = 0; h < std::min(int(layer.HexLines.size()), hexCount); ++h)
        for (const hxline_struct& l : layer.HexLines[size_t(h)]) g.HexLineList.push_back({h, l.Type, l.Bits1, l.Bits2});
    if (layer.Kind == LayerHexSides)
      for (int h = 0; h < std::min(int(layer.HexSides.size()), hexCount); ++h)
        for (const hxside_struct& s : layer.HexSides[size_t(h)]) g.HexSideList.push_back({h, s.Type, s.Bits});
  }
  BucketByHex(g.HexLineList, hexCount, lineTypes, g.HexTypes, HexHasLines, g.lineStart, g.lineItems);
  BucketByHex(g.HexSideList, hexCount, lineTypes, g.HexTypes, HexOwnsSides, g.sideStart, g.sideItems);
  return 1;
}
