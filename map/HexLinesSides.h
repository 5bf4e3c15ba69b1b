#pragma once
// Hex lines (centre to centre) and hex sides (cell edges): direction and side bits, side
// ownership, and the primitives that add, find, toggle and remove them in one hex.
//
// A line between two hexes is stored in both, each entry carrying the bit toward the other.
// A side between two cells is stored once, on the cell that owns it: vertical hexes own their
// SW (1), NW (2) and N (4) sides, horizontal hexes SW (8), W (16) and NW (32), squares W (64)
// and N (128); the other sides belong to the neighbour on that side.
#include "MapTypes.h"

#include <cstdint>

// Side bits owned by a cell.
constexpr uint8_t SideVertSW = 1, SideVertNW = 2, SideVertN = 4;
constexpr uint8_t SideHorzSW = 8, SideHorzW = 16, SideHorzNW = 32;
constexpr uint8_t SideSquareW = 64, SideSquareN = 128;

// Bits for a line toward the neighbour at `position` (GetHexNeighbours order) and for the
// neighbour's entry; all four 0 for a position the grid lacks. hexFlag picks layout A (set)
// or B on hex grids; squares always use A.
void GetHexLineBits(int gridType, bool hexFlag, int position, uint8_t& bits1, uint8_t& bits2,
                    uint8_t& neighbourBits1, uint8_t& neighbourBits2);

// Types are stored in one byte: a type outside 0..255 would silently name another definition,
// so every adder refuses it (answering as for nothing added).
inline bool StorableType(int type) { return type >= 0 && type <= 255; }

// -1 for a negative type or a non-neighbour; 1 when lines were set; 0 when no bits apply.
// Sets ActiveLayer to -1; layer < 0 takes GetOrCreateLayerOfKind(2).
int SetHexLineBetween(int a, int b, int type, int layer);
// Lines between consecutive hexes of the list; appends every hex of it to `visited`.
int SetHexLineAlong(const DynamicArray<int>& hexes, int type, int layer, DynamicArray<int>& visited);
bool AddStagedHexLine(int layer);
bool AddStagedHexSide(int layer);
int ToggleHexSide(int layer, int hex, int bit, int type);
// Removes entries sharing a bit with `bits` (any type when type < 0); the number removed.
int RemoveHexSides(int layer, int hex, int bits, int type);
bool RemoveHexSideAt(int layer, int hex, int position);
int HexLineExists(int hex, int type, int bits1, int bits2, int layer);
int HexSideExists(int hex, int type, int bits, int layer);
int AddHexLineUnlessPresent(int hex, int type, int bits1, int bits2, int layer, int noCheck);
int AddHexSideUnlessPresent(int hex, int type, int bits, int layer, int noCheck);

// Packed forms: a line is Type | Bits1 << 8 | Bits2 << 16; a side is Type | Bits << 8.
inline uint32_t PackHexLine(const hxline_struct& line) {
  return line.Type | (uint32_t(line.Bits1) << 8) | (uint32_t(line.Bits2) << 16);
}
inline hxline_struct UnpackHexLine(uint32_t packed) {
  return {uint8_t(packed & 0xFF), uint8_t((packed >> 8) & 0xFF), uint8_t((packed >> 16) & 0xFF)};
}
inline uint16_t PackHexSide(const hxside_struct& side) {
  return uint16_t(side.Type | (uint16_t(side.Bits) << 8));
}
inline hxside_struct UnpackHexSide(uint16_t packed) {
  return {uint8_t(packed & 0xFF), uint8_t((packed >> 8) & 0xFF)};
}
// Appends without any check; the new entry (null when the hex is outside the layer).
hxline_struct* AppendHexLineToHex(uint32_t packedLine, int hex, int layer);
hxside_struct* AppendHexSideToHex(uint16_t packedSide, int hex, int layer);
// Remove every entry equal to the packed value.
void RemoveHexLineFromHex(uint32_t packedLine, int hex, int layer);
void RemoveHexSideFromHex(uint16_t packedSide, int hex, int layer);

// Positions 1..6 get (owner, bit) of the cell's sides; position 0 and unused positions hold
// owner 63000. An owner of -1 means the neighbour does not exist.
struct side_owner_struct {
  int Owner = NoValue;
  int Bit = 0;
};
void GetHexSideOwners(int hex, side_owner_struct owners[7]);
// Owner and bit of the side crossed leaving `hex` in a keypad direction. False when the
// direction does not move or crosses no side, and also when the owner would be off the map.
bool GetSideInDirection(int hex, int direction, int& owner, int& bit);
// Side indices (0, 1, 2 in ascending bit order) of the owned bits set in `bits`.
void GetSideDirections(int bits, DynamicArray<int>& list);
