/*
 * Flips tiles top to bottom or mirrors them left to right in place, on every layer that has the
 * given State and a kind stored per hex. Whole hex entries move first; then line bits are
 * rewritten and each side is handed to the hex that owns it in the turned picture. That order
 * matters, since the side rules take the hex index after the move. The columns and rows passed in
 * must match the layout of the layers' arrays, because positions are worked out from them alone.
 */
#include "TileTransforms.h"

#include "LayerAccess.h"
#include "MapGlobals.h"

#include <utility>

namespace {

// A range test, so it relies on the five kinds handled by the switches below being numbered
// consecutively from LayerSymbols to LayerText.
bool IsTransformedKind(uint8_t kind) { return kind >= LayerSymbols && kind <= LayerText; }

DynamicArray<int> LayersInState(int state) {
  DynamicArray<int> found;
  for (size_t i = 0; i < MapLayers.size(); ++i) {
    const layer_struct& layer = MapLayers[i];
    if (layer.State == state && IsTransformedKind(layer.Kind)) found.push_back(int(i));
  }
  return found;
}

// Rebuilds one per-hex array from a copy of itself: `target(k)` names where source hex k
// goes (-1: nowhere). Hexes that receive nothing end empty. Nothing outside the array is
// read or written, whatever size the array has.
template <class Array, class Target>
void MoveHexes(Array& array, Target target) {
  Array source = std::move(array);
  array.assign(source.size(), typename Array::value_type{});
  const int n = int(source.size());
  for (int k = 0; k < n; ++k) {
    const int d = target(k);
    // Empty sources are skipped and targets outside the array ignored, so a move can neither blank
    // a filled hex nor write past the end.
    if (d >= 0 && d < n && !IsEmptyHex(source[size_t(k)])) array[size_t(d)] = std::move(source[size_t(k)]);
  }
}

template <class Target>
void MoveLayerHexes(layer_struct& layer, Target target) {
  switch (layer.Kind) {
    case LayerSymbols: MoveHexes(layer.Symbols, target); break;
    case LayerHexLines: MoveHexes(layer.HexLines, target); break;
    case LayerHexSides: MoveHexes(layer.HexSides, target); break;
    case LayerElevations: MoveHexes(layer.Elevations, target); break;
    case LayerText: MoveHexes(layer.Texts, target); break;
    default: break;
  }
}

template <class Rewrite>
void RewriteLines(layer_struct& layer, Rewrite rewrite) {
  for (map_hexline_type_struct& list : layer.HexLines)
    for (hxline_struct& line : list) line = rewrite(line);
}

// Every side goes to the owner and bits `rehome` gives it; sides whose owner falls outside
// the layer are dropped.
template <class Rehome>
void RehomeSides(layer_struct& layer, Rehome rehome) {
  // Sides are read from the old lists and written to new ones; in place, a side handed to a later
  // hex would be met again there and moved twice.
  HexLists<map_hexside_type_struct> source = std::move(layer.HexSides);
  layer.HexSides.assign(source.size(), {});
  const int n = int(source.size());
  for (int k = 0; k < n; ++k) {
    for (const hxside_struct& side : source[size_t(k)]) {
      const RehomedSide to = rehome(k, side.Bits);
      if (to.Hex < 0 || to.Hex >= n) continue;
      layer.HexSides[size_t(to.Hex)].push_back({side.Type, to.Bits});
    }
  }
}

}  // namespace

hxline_struct FlippedHexLine(hxline_struct line) {
  struct Pair {
    uint8_t b1, b2;
  };
  static const Pair swaps[][2] = {{{1, 0}, {0, 128}}, {{4, 0}, {64, 0}}, {{0, 2}, {0, 32}}};
  for (const auto& swap : swaps) {
    for (int side = 0; side < 2; ++side) {
      if (line.Bits1 == swap[side].b1 && line.Bits2 == swap[side].b2) {
        line.Bits1 = swap[1 - side].b1;
        line.Bits2 = swap[1 - side].b2;
        // Returning at once is essential: the new bits equal the other half of the pair, so the
        // next pass of the inner loop would swap them back.
        return line;
      }
    }
  }
  return line;
}

hxline_struct MirroredHexLine(hxline_struct line) {
  // (4,0) <-> (0,2), (8,0) <-> (0,4), ... (64,0) <-> (0,32): one bit of the first byte
  // trades places with the bit one lower in the second.
  if (line.Bits2 == 0) {
    // Bits outside the two ranges come back unchanged, among them (1,0) and (0,128), which only a
    // flip exchanges.
    for (uint8_t b = 4; b != 0 && b <= 64; b = uint8_t(b << 1)) {
      if (line.Bits1 == b) return {line.Type, 0, uint8_t(b >> 1)};
    }
  } else if (line.Bits1 == 0) {
    for (uint8_t b = 2; b <= 32; b = uint8_t(b << 1)) {
      if (line.Bits2 == b) return {line.Type, uint8_t(b << 1), 0};
    }
  }
  return line;
}

// Bits 1 and 2, and 8 and 32, trade places within the hex, while 4 and 128 keep their bits and
// pass to the hex one row down: with 10 columns, side 4 of hex 23 becomes side 4 of hex 33.
RehomedSide FlippedSide(int hex, uint8_t bits, int columns) {
  switch (bits) {
    case 1: return {hex, 2};
    case 2: return {hex, 1};
    case 4: return {hex + columns, 4};
    case 8: return {hex, 32};
    case 32: return {hex, 8};
    case 128: return {hex + columns, 128};
    default: return {hex, bits};
  }
}

// The new owner depends on row parity for bits 8 and 32 and on column parity for 1 and 2. With 10
// columns, side 8 of hex 23 (even row) goes to hex 33 as 32, but that of hex 33 (odd row) goes to
// hex 44.
RehomedSide MirroredSide(int hex, uint8_t bits, int columns) {
  if (columns <= 0) return {hex, bits};
  const bool oddRow = (hex / columns) % 2 != 0;
  const bool evenColumn = (hex % columns) % 2 == 0;
  switch (bits) {
    case 16: return {hex + 1, 16};
    case 8: return {hex + columns + (oddRow ? 1 : 0), 32};
    case 32: return {hex - columns + (oddRow ? 1 : 0), 8};
    case 1: return {evenColumn ? hex + columns + 1 : hex + 1, 2};
    case 2: return {evenColumn ? hex + 1 : hex - columns + 1, 1};
    case 64: return {hex + 1, 64};
    default: return {hex, bits};
  }
}

void ShiftEvenColumnsDown(int slot, int columns, int rows) {
  layer_struct* layer = LayerAt(slot);
  if (!layer || columns <= 0 || rows < 0) return;
  const int grown = columns * (rows + 1);
  auto shift = [&](auto& array) {
    // Grow first, then move from the bottom up so no hex is overwritten before it moves.
    array.resize(size_t(grown));
    // With 4 columns and 3 rows the array grows from 12 to 16 hexes; hex 10 moves to 14, then 6 to
    // 10, then 2 to 6, which leaves hex 2 empty.
    for (int r = rows - 1; r >= 0; --r) {
      for (int c = 0; c < columns; c += 2) {
        const size_t from = size_t(r * columns + c), to = size_t((r + 1) * columns + c);
        array[to] = std::move(array[from]);
        // Moving from a plain value leaves it as it was, so the old place is emptied explicitly.
        array[from] = {};
      }
    }
  };
  switch (layer->Kind) {
    case LayerSymbols: shift(layer->Symbols); break;
    case LayerHexLines: shift(layer->HexLines); break;
    case LayerHexSides: shift(layer->HexSides); break;
    case LayerElevations: shift(layer->Elevations); break;
    case LayerText: shift(layer->Texts); break;
    default: break;
  }
}

void FlipTileLayers(int state, int columns, int rows, int shiftColumns) {
  if (columns <= 0 || rows <= 0) return;
  for (int slot : LayersInState(state)) {
    layer_struct& layer = MapLayers[size_t(slot)];
    MoveLayerHexes(layer, [&](int k) {
      // Only the row is reversed: with 10 columns and 5 rows, hex 3 goes to 43 and hex 23 stays.
      // Hexes below the given rows are dropped.
      const int r = k / columns, c = k % columns;
      return r < rows ? (rows - 1 - r) * columns + c : -1;
    });
    if (layer.Kind == LayerHexLines) RewriteLines(layer, FlippedHexLine);
    if (layer.Kind == LayerHexSides)
      RehomeSides(layer, [&](int k, uint8_t bits) { return FlippedSide(k, bits, columns); });
    // Comes after the flip because it adds a row, which the flip's `r < rows` test would throw
    // away.
    if (shiftColumns) ShiftEvenColumnsDown(slot, columns, rows);
  }
}

void MirrorTileLayers(int state, int columns, int rows) {
  if (columns <= 0 || rows <= 0) return;
  for (int slot : LayersInState(state)) {
    layer_struct& layer = MapLayers[size_t(slot)];
    MoveLayerHexes(layer, [&](int k) {
      const int r = k / columns, c = k % columns;
      // The last column has no place in the mirrored odd rows, where columns - 2 - c would be -1
      // and land in the row above; it is dropped on even rows too.
      if (r >= rows || c == columns - 1) return -1;
      // With 10 columns, columns 0 to 8 land on 9 to 1 in even rows and on 8 to 0 in odd rows,
      // which keeps the half-hex offset between rows.
      return r * columns + (r % 2 == 0 ? columns - 1 - c : columns - 2 - c);
    });
    if (layer.Kind == LayerHexLines) RewriteLines(layer, MirroredHexLine);
    if (layer.Kind == LayerHexSides)
      RehomeSides(layer, [&](int k, uint8_t bits) { return MirroredSide(k, bits, columns); });
  }
}
