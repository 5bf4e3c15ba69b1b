/*
 * Adds, finds, toggles and removes the hex lines and hex sides that each layer keeps in one list
 * per hex. A line between two neighbours is stored as two entries, one in each hex, with bits for
 * opposite directions. A side is stored once, with the hex that owns it, so GetSideInDirection and
 * GetHexSideOwners translate a side seen from one hex into owner and bit. The staged functions
 * take their input from slot 0 of a shared staging array, which has to be filled before the call.
 */
#include "HexLinesSides.h"

#include "DialogSeam.h"
#include "HexGeometry.h"
#include "LayerAccess.h"
#include "MapLayers.h"
#include "TerrainSetLink.h"

#include <algorithm>

namespace {
// In each table below the first half of the positions uses Bits1 and the second half Bits2, so the
// two ends of one line always fall into different bytes.
struct LineBit {
  uint8_t byte;  // 1 Bits1, 2 Bits2, 0 none
  uint8_t mask;
};

// Per grid layout: the bit of each neighbour position.
constexpr LineBit VerticalA[6] = {{1, 0x01}, {1, 0x04}, {1, 0x40}, {2, 0x80}, {2, 0x20}, {2, 0x02}};
constexpr LineBit VerticalB[6] = {{1, 0x01}, {1, 0x08}, {1, 0x20}, {2, 0x80}, {2, 0x10}, {2, 0x04}};
constexpr LineBit HorizontalA[6] = {{1, 0x04}, {1, 0x10}, {1, 0x40}, {2, 0x20}, {2, 0x08}, {2, 0x02}};
constexpr LineBit HorizontalB[6] = {{1, 0x02}, {1, 0x10}, {1, 0x80}, {2, 0x40}, {2, 0x08}, {2, 0x01}};
constexpr LineBit SquareA[8] = {{1, 0x01}, {1, 0x04}, {1, 0x10}, {1, 0x40},
                                {2, 0x80}, {2, 0x20}, {2, 0x08}, {2, 0x02}};

// Assigns instead of merging and leaves the other byte alone, so the caller has to clear both
// first.
void Put(const LineBit& bit, uint8_t& bits1, uint8_t& bits2) {
  if (bit.byte == 1) bits1 = bit.mask;
  if (bit.byte == 2) bits2 = bit.mask;
}

bool EntryHasLine(const map_hexline_type_struct& list, const hxline_struct& line) {
  return std::find(list.begin(), list.end(), line) != list.end();
}

map_hexside_type_struct* SidesOf(int layer, int hex) {
  layer_struct* l = LayerAt(layer);
  return l ? HexEntry(l->HexSides, hex) : nullptr;
}
}  // namespace

// On a vertical grid with hexFlag set, position 1 (NE) gives bits1 = 0x04; the opposite position
// is (1 + 3) % 6 = 4 (SW), which gives neighbourBits2 = 0x20. An unknown grid type or a position
// out of range leaves all four at 0.
void GetHexLineBits(int gridType, bool hexFlag, int position, uint8_t& bits1, uint8_t& bits2,
                    uint8_t& neighbourBits1, uint8_t& neighbourBits2) {
  bits1 = bits2 = neighbourBits1 = neighbourBits2 = 0;
  const LineBit* table = nullptr;
  int count = 0;
  switch (gridType) {
    case GridVerticalHex:
      table = hexFlag ? VerticalA : VerticalB;
      count = 6;
      break;
    case GridHorizontalHex:
      table = hexFlag ? HorizontalA : HorizontalB;
      count = 6;
      break;
    case GridSquare:
      table = SquareA;
      count = 8;
      break;
    default:
      return;
  }
  if (position < 0 || position >= count) return;
  Put(table[position], bits1, bits2);
  // The neighbour's entry carries the opposite direction.
  Put(table[(position + count / 2) % count], neighbourBits1, neighbourBits2);
}

// Both bit bytes must match exactly; an entry that merely shares a bit does not count.
int HexLineExists(int hex, int type, int bits1, int bits2, int layer) {
  if (!HexOnMap(hex)) return 0;
  layer_struct* l = LayerAt(layer);
  if (!l) return 0;
  const map_hexline_type_struct* list = HexEntry(l->HexLines, hex);
  if (!list) return 0;
  for (const hxline_struct& e : *list)
    if (e.Type == type && e.Bits1 == bits1 && e.Bits2 == bits2) return 1;
  return 0;
}

int HexSideExists(int hex, int type, int bits, int layer) {
  if (!HexOnMap(hex)) return 0;
  const map_hexside_type_struct* list = SidesOf(layer, hex);
  if (!list) return 0;
  for (const hxside_struct& e : *list)
    if (e.Type == type && e.Bits == bits) return 1;
  return 0;
}

int AddHexLineUnlessPresent(int hex, int type, int bits1, int bits2, int layer, int noCheck) {
  if (!StorableType(type)) return 0;
  layer_struct* l = LayerAt(layer);
  // A layer whose line table is shorter than the map is refused, as it has no list for some hexes.
  if (!l || static_cast<int>(l->HexLines.size()) < MapData.HexCount) return 0;
  map_hexline_type_struct* list = HexEntry(l->HexLines, hex);
  if (!list) return 0;
  const hxline_struct line{uint8_t(type), uint8_t(bits1), uint8_t(bits2)};
  // The search covers the line layers in the draw order, not just the target, so a line already on
  // another of them is not added again. A nonzero noCheck skips this and allows duplicates.
  if (!noCheck) {
    for (int slot : DrawOrderLayersOfKind(LayerHexLines)) {
      const map_hexline_type_struct* other = HexEntry(MapLayers[size_t(slot)].HexLines, hex);
      if (other && EntryHasLine(*other, line)) return 0;
    }
  }
  list->push_back(line);
  return 1;
}

int AddHexSideUnlessPresent(int hex, int type, int bits, int layer, int noCheck) {
  if (!StorableType(type) || !HexOnMap(hex)) return 0;
  map_hexside_type_struct* list = SidesOf(layer, hex);
  if (!list) return 0;
  const hxside_struct side{uint8_t(type), uint8_t(bits)};
  // As for lines, an equal side on another side layer in the draw order also blocks the new one.
  if (!noCheck) {
    for (int slot : DrawOrderLayersOfKind(LayerHexSides)) {
      const map_hexside_type_struct* other = HexEntry(MapLayers[size_t(slot)].HexSides, hex);
      if (other && std::find(other->begin(), other->end(), side) != other->end()) return 0;
    }
  }
  list->push_back(side);
  return 1;
}

// Returns -1 for a type that cannot be stored, hexes that are not neighbours or no layer, 0 when
// the grid yields no bits, and 1 otherwise, even if both halves were already there.
int SetHexLineBetween(int a, int b, int type, int layer) {
  if (!StorableType(type)) return -1;
  int position;
  if (!FindNeighbourPosition(a, b, position)) return -1;
  // Reset only once the type and the adjacency have passed, so a call rejected by those tests
  // leaves ActiveLayer alone.
  ActiveLayer = -1;
  if (layer < 0) layer = GetOrCreateLayerOfKind(LayerHexLines);
  if (layer < 0) return -1;
  uint8_t b1, b2, n1, n2;
  GetHexLineBits(TerrainGridType(), TerrainHexFlag(), position, b1, b2, n1, n2);
  if (b1 + b2 + n1 + n2 == 0) return 0;
  // Each half is checked for duplicates on its own, so a line with only one half stored gets the
  // other one completed.
  AddHexLineUnlessPresent(a, type, b1, b2, layer, 0);
  AddHexLineUnlessPresent(b, type, n1, n2, layer, 0);
  return 1;
}

// Four hexes give up to three segments. A pair that is not adjacent leaves a gap without stopping
// the walk, and the result is 1 regardless. `visited` is appended to, not cleared, and must be a
// different array from `hexes`, or the loop would chase its own growing end.
int SetHexLineAlong(const DynamicArray<int>& hexes, int type, int layer, DynamicArray<int>& visited) {
  for (size_t i = 0; i < hexes.size(); ++i) {
    if (i + 1 < hexes.size()) SetHexLineBetween(hexes[i], hexes[i + 1], type, layer);
    visited.push_back(hexes[i]);
  }
  return 1;
}

bool AddStagedHexLine(int layer) {
  layer_struct* l = LayerAt(layer);
  const int length = l ? static_cast<int>(l->HexLines.size()) : 0;
  // A missing layer is reported with length 0, a short table with its real length.
  if (!l || length < MapData.HexCount) {
    Dialogs().showMessage(QStringLiteral("Line Layer [%1] Allocation Error:%2").arg(layer).arg(length));
    return false;
  }
  const HexLine_struct& staged = StagedHexLine.at(0);
  map_hexline_type_struct* list = HexEntry(l->HexLines, staged.Hex);
  if (!list) return false;
  list->push_back({staged.Type, staged.Bits1, staged.Bits2});
  return true;
}

// Adds without a duplicate check and, unlike the line version, fails without a message.
bool AddStagedHexSide(int layer) {
  const HexSide_struct& staged = StagedHexSide.at(0);
  map_hexside_type_struct* list = SidesOf(layer, staged.Hex);
  if (!list) return false;
  list->push_back({staged.Type, staged.Bits});
  return true;
}

// Later entries move down by one, so positions taken before the call no longer fit.
bool RemoveHexSideAt(int layer, int hex, int position) {
  map_hexside_type_struct* list = SidesOf(layer, hex);
  if (!list || position < 0 || position >= static_cast<int>(list->size())) return false;
  list->erase(list->begin() + position);
  return true;
}

// Returns 1 both when it removes and when it adds, so the result does not tell which happened; 0
// means nothing could be done.
int ToggleHexSide(int layer, int hex, int bit, int type) {
  if (!StorableType(type) || !HexOnMap(hex)) return 0;
  map_hexside_type_struct* list = SidesOf(layer, hex);
  if (!list) return 0;
  for (size_t i = 0; i < list->size(); ++i) {
    const hxside_struct& e = (*list)[i];
    // Any shared bit is enough for a match, and the whole entry is removed. A side of another type
    // on the same edge stays.
    if (e.Type == type && (e.Bits & bit) != 0) {
      RemoveHexSideAt(layer, hex, static_cast<int>(i));
      return 1;
    }
  }
  // Overwrites whatever was staged in slot 0.
  StagedHexSide.at(0) = {hex, uint8_t(type), uint8_t(bit)};
  AddStagedHexSide(layer);
  return 1;
}

// Removes whole entries that share any bit with `bits`: 6 takes entries with bits 2, 4 or 6. A
// negative type matches every type. Returns the number of entries removed.
int RemoveHexSides(int layer, int hex, int bits, int type) {
  if (!HexOnMap(hex)) return 0;
  map_hexside_type_struct* list = SidesOf(layer, hex);
  if (!list) return 0;
  const auto matches = [&](const hxside_struct& e) {
    return (e.Bits & bits) != 0 && (type < 0 || e.Type == type);
  };
  const auto before = list->size();
  list->erase(std::remove_if(list->begin(), list->end(), matches), list->end());
  return static_cast<int>(before - list->size());
}

// Adds without a duplicate check and returns the stored entry itself, or null when the hex has no
// list.
hxline_struct* AppendHexLineToHex(uint32_t packedLine, int hex, int layer) {
  layer_struct* l = LayerAt(layer);
  map_hexline_type_struct* list = l ? HexEntry(l->HexLines, hex) : nullptr;
  if (!list) return nullptr;
  list->push_back(UnpackHexLine(packedLine));
  return &list->back();
}

hxside_struct* AppendHexSideToHex(uint16_t packedSide, int hex, int layer) {
  map_hexside_type_struct* list = SidesOf(layer, hex);
  if (!list) return nullptr;
  list->push_back(UnpackHexSide(packedSide));
  return &list->back();
}

// Removes all equal entries of this hex; the matching half in the neighbour's list is left for the
// caller.
void RemoveHexLineFromHex(uint32_t packedLine, int hex, int layer) {
  layer_struct* l = LayerAt(layer);
  map_hexline_type_struct* list = l ? HexEntry(l->HexLines, hex) : nullptr;
  if (!list) return;
  const hxline_struct line = UnpackHexLine(packedLine);
  list->erase(std::remove(list->begin(), list->end(), line), list->end());
}

void RemoveHexSideFromHex(uint16_t packedSide, int hex, int layer) {
  map_hexside_type_struct* list = SidesOf(layer, hex);
  if (!list) return;
  const hxside_struct side = UnpackHexSide(packedSide);
  list->erase(std::remove(list->begin(), list->end(), side), list->end());
}

// Slot 0 stays at its default, as do slots 5 and 6 on a square grid. On a hex grid slot i is the
// side towards neighbour position i - 1. At the map's edge a side that belongs to a missing
// neighbour gets hex -1.
void GetHexSideOwners(int hex, side_owner_struct owners[7]) {
  for (int i = 0; i < 7; ++i) owners[i] = side_owner_struct{};
  int n[8];
  const int count = HexNeighboursInto(TerrainGridType(), MapData.Columns, MapData.HexCount, hex, n);
  if (count == 0) return;
  switch (TerrainGridType()) {
    case GridVerticalHex:
      owners[1] = {hex, SideVertN};
      owners[2] = {n[1], SideVertSW};
      owners[3] = {n[2], SideVertNW};
      owners[4] = {n[3], SideVertN};
      owners[5] = {hex, SideVertSW};
      owners[6] = {hex, SideVertNW};
      break;
    case GridHorizontalHex:
      owners[1] = {n[0], SideHorzSW};
      owners[2] = {n[1], SideHorzW};
      owners[3] = {n[2], SideHorzNW};
      owners[4] = {hex, SideHorzSW};
      owners[5] = {hex, SideHorzW};
      owners[6] = {hex, SideHorzNW};
      break;
    case GridSquare:
      owners[1] = {hex, SideSquareN};
      owners[2] = {n[2], SideSquareW};
      owners[3] = {n[4], SideSquareN};
      owners[4] = {hex, SideSquareW};
      break;
    default:
      break;
  }
}

// Each hex owns half of its sides, and the other half belongs to the neighbours under the opposite
// name: the E side of a square is the W side of the cell to its east. `owner` and `bit` are
// written only on success.
bool GetSideInDirection(int hex, int direction, int& owner, int& bit) {
  const int gridType = TerrainGridType();
  const int n = GetNeighbourInDirection(hex, direction);
  // Directions 5 and 0 stay on the hex, and one outside 0..9 gives -1.
  if (n == hex || n == -1) return false;
  bool own = false;  // the side belongs to `hex` itself
  int b = 0;
  switch (gridType) {
    case GridVerticalHex:
      switch (direction) {
        case 1: own = true; b = SideVertSW; break;
        case 7: own = true; b = SideVertNW; break;
        case 8: own = true; b = SideVertN; break;
        case 9: b = SideVertSW; break;
        case 3: b = SideVertNW; break;
        case 2: b = SideVertN; break;
        default: return false;
      }
      break;
    case GridHorizontalHex:
      switch (direction) {
        case 1: own = true; b = SideHorzSW; break;
        case 4: own = true; b = SideHorzW; break;
        case 7: own = true; b = SideHorzNW; break;
        case 9: b = SideHorzSW; break;
        case 6: b = SideHorzW; break;
        case 3: b = SideHorzNW; break;
        default: return false;
      }
      break;
    case GridSquare:
      switch (direction) {
        case 4: own = true; b = SideSquareW; break;
        case 8: own = true; b = SideSquareN; break;
        case 6: b = SideSquareW; break;
        case 2: b = SideSquareN; break;
        default: return false;
      }
      break;
    default:
      return false;
  }
  // With 10 columns of squares, a step east from hex 9 gives 10, the first cell of the next row,
  // which is not in hex 9's neighbour list.
  if (!own) {
    // An unchecked step at the map's edge lands off the map or on the far side of the next
    // row; such a side has no owner.
    int position;
    if (!FindNeighbourPosition(hex, n, position)) return false;
  }
  owner = own ? hex : n;
  bit = b;
  return true;
}

// Lists places within the grid's own group of bits, not keypad directions: on a horizontal grid 40
// (8 + 32) gives 0 and 2. Bits of the other grid types are ignored, and an unknown grid type
// leaves the list empty.
void GetSideDirections(int bits, DynamicArray<int>& list) {
  list.clear();
  int first = 0, count = 0;
  switch (TerrainGridType()) {
    case GridVerticalHex: first = 0; count = 3; break;    // 1, 2, 4
    case GridHorizontalHex: first = 3; count = 3; break;  // 8, 16, 32
    case GridSquare: first = 6; count = 2; break;         // 64, 128
    default: return;
  }
  for (int i = 0; i < count; ++i)
    if (bits & (1 << (first + i))) list.push_back(i);
}
