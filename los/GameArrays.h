#pragma once
// The game arrays: a per-hex digest of the map layers that line of sight reads instead of
// walking the layer table on every sample point. Built from the layers once per opened map (on
// the first line-of-sight use) and kept until a map or game is opened again; later layer edits
// are not seen until then.
//
// Each hex keeps its first two terrain symbols in fields of its own and the rest, with its hex
// lines and the hex sides it owns, in lists bucketed by hex: one flat array per kind and the
// start of each hex's run in it, so a hex's items are found without scanning every hex's.
#include "ArrayHelpers.h"
#include "MapTypes.h"

#include <cstdint>
#include <span>

// One item of a hex's lists: for a terrain symbol item = type = the symbol index; for a hex
// line or side the position in HexLineList or HexSideList and the line definition.
struct hex_item_info_struct {
  int item = 0;
  int type = 0;
  bool operator==(const hex_item_info_struct&) const = default;
};

// What a build sets of one hex.
struct game_hex_struct {
  int firstSymbol = NoValue;     // first terrain symbol met over the symbol layers in slot order
  int firstSymbolState = -1;     // 0 when firstSymbol is a symbol of the terrain set, else -1
  int secondSymbol = NoValue;
  int secondSymbolState = -1;
  uint8_t itemFlags = 0;         // HexHasLines, HexOwnsSides
  int gameElevation = 0;         // the value of the elevation layer in the highest slot
  bool operator==(const game_hex_struct&) const = default;
};
constexpr uint8_t HexHasLines = 0x01;
constexpr uint8_t HexOwnsSides = 0x04;

struct game_arrays_struct {
  DynamicArray<game_hex_struct> HexTypes;  // one per hex, by hex index
  // Every hex line of every hex-line layer, and every hex side of every hex-side layer on the
  // hex that owns it: layer by layer in slot order, hex by hex, element by element.
  DynamicArray<HexLine_struct> HexLineList;
  DynamicArray<HexSide_struct> HexSideList;
  // Bucketed per hex; hex h's run is [start[h], start[h + 1]). Only symbols of the terrain set
  // and lines and sides of a defined line type get items.
  DynamicArray<int> addedStart, lineStart, sideStart;
  DynamicArray<hex_item_info_struct> addedSymbols, lineItems, sideItems;
  // Counts the builds of this run, so what is derived from one build can tell it is current.
  uint32_t buildNumber = 0;

  int hexCount() const { return static_cast<int>(HexTypes.size()); }
  std::span<const hex_item_info_struct> addedSymbolsOf(int hex) const { return run(addedStart, addedSymbols, hex); }
  std::span<const hex_item_info_struct> lineItemsOf(int hex) const { return run(lineStart, lineItems, hex); }
  std::span<const hex_item_info_struct> sideItemsOf(int hex) const { return run(sideStart, sideItems, hex); }

 private:
  static std::span<const hex_item_info_struct> run(const DynamicArray<int>& start,
                                                   const DynamicArray<hex_item_info_struct>& items, int hex) {
    if (hex < 0 || hex + 1 >= static_cast<int>(start.size())) return {};
    return {items.data() + start[size_t(hex)], items.data() + start[size_t(hex) + 1]};
  }
};
extern game_arrays_struct GameArrays;

// Builds the game arrays from the map layers (both arguments are unused); returns 1.
uint8_t InitGameArrays(int, int);
// Empties them, so no hex reference is valid until the next build.
void ClearGameArrays();
