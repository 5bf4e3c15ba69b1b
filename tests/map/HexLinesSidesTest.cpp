/*
 * Checks how line and side records enter and leave the per-hex lists of MapLayers on the three
 * grids. A line between two neighbours is stored twice, once in each hex, with opposite direction
 * bits; a side is stored once, on the one hex that owns it. Tests size the map first, since the
 * grid type decides neighbours and bits, then allocate layers, call the function and read the
 * lists back. Layers, draw order and staged records are globals that the tests and the tested code
 * share.
 */
#include "HexGeometry.h"
#include "HexLinesSides.h"
#include "MapLayers.h"
#include "MapModelFixture.h"

#include <vector>

namespace {
using Lines = std::vector<hxline_struct>;
using Sides = std::vector<hxside_struct>;

class HexLinesSidesTest : public MapModelTest {
 protected:
  // Any kind other than LayerHexLines gives a side layer. The slot also joins LayerDrawOrder, and
  // its per-hex lists can be indexed at once.
  int NewLayer(int kind) {
    const int slot = kind == LayerHexLines ? AllocHexLineLayer() : AllocHexSideLayer();
    LayerDrawOrder.push_back(slot);
    return slot;
  }
  Lines LinesIn(int layer, int hex) { return MapLayers[size_t(layer)].HexLines[size_t(hex)]; }
  Sides SidesIn(int layer, int hex) { return MapLayers[size_t(layer)].HexSides[size_t(hex)]; }
};

}  // namespace

TEST_F(HexLinesSidesTest, LineBitsOfEveryLayout) {
  struct Case {
    int grid;
    bool hexFlag;
    std::vector<std::pair<int, int>> bits;  // per position: Bits1, Bits2
  };
  // The first half of the positions uses Bits1 and the second half Bits2, one bit each. On squares
  // hexFlag makes no difference.
  const std::vector<Case> cases = {
      {1, true, {{0x01, 0}, {0x04, 0}, {0x40, 0}, {0, 0x80}, {0, 0x20}, {0, 0x02}}},
      {1, false, {{0x01, 0}, {0x08, 0}, {0x20, 0}, {0, 0x80}, {0, 0x10}, {0, 0x04}}},
      {2, true, {{0x04, 0}, {0x10, 0}, {0x40, 0}, {0, 0x20}, {0, 0x08}, {0, 0x02}}},
      {2, false, {{0x02, 0}, {0x10, 0}, {0x80, 0}, {0, 0x40}, {0, 0x08}, {0, 0x01}}},
      {3, true, {{0x01, 0}, {0x04, 0}, {0x10, 0}, {0x40, 0}, {0, 0x80}, {0, 0x20}, {0, 0x08}, {0, 0x02}}},
      {3, false, {{0x01, 0}, {0x04, 0}, {0x10, 0}, {0x40, 0}, {0, 0x80}, {0, 0x20}, {0, 0x08}, {0, 0x02}}},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.bits.size());
    for (int p = 0; p < n; ++p) {
      uint8_t b1, b2, n1, n2;
      GetHexLineBits(c.grid, c.hexFlag, p, b1, b2, n1, n2);
      EXPECT_EQ(b1, c.bits[size_t(p)].first) << c.grid << c.hexFlag << p;
      EXPECT_EQ(b2, c.bits[size_t(p)].second) << c.grid << c.hexFlag << p;
      // The neighbour carries the opposite direction at the mirrored bit of the other byte.
      const auto& opposite = c.bits[size_t((p + n / 2) % n)];
      EXPECT_EQ(n1, opposite.first);
      EXPECT_EQ(n2, opposite.second);
      // Bit k of Bits1 pairs with bit 7 - k of the neighbour's Bits2: 0x40 is bit 6, so the
      // neighbour holds bit 1, 0x02. Positions in the second half have no Bits1, and only the
      // comparison with the opposite entry covers them.
      for (int k = 0; k < 8; ++k) {
        if (b1 & (1 << k)) {
          EXPECT_EQ(n2, 1 << (7 - k));
        }
      }
    }
    // One position past the end must clear all four outputs; starting them at 9 shows that they
    // are written.
    uint8_t b1 = 9, b2 = 9, n1 = 9, n2 = 9;
    GetHexLineBits(c.grid, c.hexFlag, n, b1, b2, n1, n2);
    EXPECT_EQ(b1 + b2 + n1 + n2, 0);
  }
}

TEST_F(HexLinesSidesTest, LineBetweenTwoHexesIsStoredInBoth) {
  for (bool hexFlag : {true, false}) {
    ResetMapModel();
    SetMapSize(1, 10, 10);
    TheFakeTerrainSet().hexFlag = hexFlag;
    const int layer = NewLayer(LayerHexLines);
    ActiveLayer = 5;
    EXPECT_EQ(SetHexLineBetween(0, 1, 3, layer), 1);
    EXPECT_EQ(ActiveLayer, -1);
    // Hex 1 is the south-east neighbour of hex 0, position 2, so hex 0 gets that position's Bits1
    // value and hex 1 the Bits2 value of position 5, the opposite one.
    const uint8_t out = hexFlag ? 0x40 : 0x20;
    const uint8_t in = hexFlag ? 0x02 : 0x04;
    EXPECT_EQ(LinesIn(layer, 0), (Lines{{3, out, 0}}));
    EXPECT_EQ(LinesIn(layer, 1), (Lines{{3, 0, in}}));
  }
}

TEST_F(HexLinesSidesTest, DuplicateLinesAreRefusedInEveryLineLayer) {
  SetMapSize(1, 10, 10);
  const int first = NewLayer(LayerHexLines);
  const int second = NewLayer(LayerHexLines);
  EXPECT_EQ(SetHexLineBetween(0, 1, 3, first), 1);
  EXPECT_EQ(SetHexLineBetween(0, 1, 3, first), 1);  // reported as set, nothing added
  // The same line named from its other end and aimed at another layer: both halves are found in
  // the first layer, so the second stays empty although the call returns 1.
  EXPECT_EQ(SetHexLineBetween(1, 0, 3, second), 1);
  EXPECT_EQ(LinesIn(first, 0).size(), 1u);
  EXPECT_EQ(LinesIn(first, 1).size(), 1u);
  EXPECT_TRUE(LinesIn(second, 0).empty());
  EXPECT_TRUE(LinesIn(second, 1).empty());
  EXPECT_EQ(SetHexLineBetween(0, 1, 4, first), 1);  // another type is another line
  EXPECT_EQ(LinesIn(first, 0).size(), 2u);
}

TEST_F(HexLinesSidesTest, LineRefusals) {
  SetMapSize(1, 10, 10);
  const int layer = NewLayer(LayerHexLines);
  EXPECT_EQ(SetHexLineBetween(0, 2, 1, layer), -1);     // not neighbours
  EXPECT_EQ(SetHexLineBetween(0, 1, -1, layer), -1);    // no type
  EXPECT_EQ(SetHexLineBetween(0, 1, 256, layer), -1);   // past what a type byte holds
  EXPECT_EQ(SetHexLineBetween(9, 10, 1, layer), -1);    // the wrap to the next row
  EXPECT_EQ(HexLineExists(100, 1, 0, 0, layer), 0);
  EXPECT_EQ(AddHexLineUnlessPresent(100, 1, 1, 0, layer, 1), 0);
  EXPECT_EQ(AddHexLineUnlessPresent(-1, 1, 1, 0, layer, 1), 0);
  EXPECT_EQ(AddHexLineUnlessPresent(0, 1, 1, 0, 99, 1), 0);  // no such layer
  SetMapSize(0, 10, 10);
  EXPECT_EQ(SetHexLineBetween(0, 1, 1, layer), -1);  // no grid: no neighbours
}

TEST_F(HexLinesSidesTest, LineWithoutLayerCreatesOne) {
  SetMapSize(3, 5, 5);
  EXPECT_EQ(SetHexLineBetween(6, 12, 2, -1), 1);
  ASSERT_EQ(LayerDrawOrder.size(), 1u);
  const int layer = LayerDrawOrder[0];
  EXPECT_EQ(MapLayers[size_t(layer)].Kind, LayerHexLines);
  // Hexes 6 and 12 are column 1, row 1 and column 2, row 2: a diagonal step, position 3 outward
  // and position 7 back.
  EXPECT_EQ(LinesIn(layer, 6), (Lines{{2, 0x40, 0}}));
  EXPECT_EQ(LinesIn(layer, 12), (Lines{{2, 0, 0x02}}));
  EXPECT_EQ(HexLineExists(6, 2, 0x40, 0, layer), 1);
  EXPECT_EQ(HexLineExists(6, 2, 0x40, 1, layer), 0);
}

TEST_F(HexLinesSidesTest, LineAlongAPath) {
  SetMapSize(3, 5, 5);
  const int layer = NewLayer(LayerHexLines);
  DynamicArray<int> visited{99};
  EXPECT_EQ(SetHexLineAlong({0, 1, 2}, 7, layer, visited), 1);
  EXPECT_EQ(visited, (DynamicArray<int>{99, 0, 1, 2}));
  // The middle hex holds two records: the arriving half of 0 to 1, which points back west, then
  // the leaving half of 1 to 2, which points east.
  EXPECT_EQ(LinesIn(layer, 1), (Lines{{7, 0, 0x08}, {7, 0x10, 0}}));
}

TEST_F(HexLinesSidesTest, StagedLineNeedsASizedLayer) {
  SetMapSize(1, 10, 10);
  // A bare slot with its Kind set by hand has no per-hex lists yet, so the staged line must be
  // refused with a note instead of being stored by index.
  const int unsized = AllocLayerSlot();
  MapLayers[size_t(unsized)].Kind = LayerHexLines;
  StagedHexLine[0] = {5, 1, 0x01, 0};
  dialogs.expectNote();
  EXPECT_FALSE(AddStagedHexLine(unsized));
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("Line Layer [0] Allocation Error:0"));

  const int layer = NewLayer(LayerHexLines);
  EXPECT_TRUE(AddStagedHexLine(layer));
  EXPECT_TRUE(AddStagedHexLine(layer));  // no duplicate check
  EXPECT_EQ(LinesIn(layer, 5), (Lines{{1, 1, 0}, {1, 1, 0}}));
  StagedHexLine[0].Hex = 100;
  EXPECT_FALSE(AddStagedHexLine(layer));
}

TEST_F(HexLinesSidesTest, ToggleSidesOnTheirOwners) {
  SetMapSize(1, 10, 10);
  const int layer = NewLayer(LayerHexSides);
  int owner = -1, bit = 0;
  ASSERT_TRUE(GetSideInDirection(11, 8, owner, bit));  // N side: the hex's own
  EXPECT_EQ(owner, 11);
  EXPECT_EQ(bit, 4);
  EXPECT_EQ(ToggleHexSide(layer, owner, bit, 2), 1);
  EXPECT_EQ(SidesIn(layer, 11), (Sides{{2, 4}}));
  // The second call with the same type and bit removes what the first one added, so two toggles
  // leave the list as it was.
  EXPECT_EQ(ToggleHexSide(layer, owner, bit, 2), 1);
  EXPECT_TRUE(SidesIn(layer, 11).empty());
  ASSERT_TRUE(GetSideInDirection(11, 2, owner, bit));  // S side: held by the hex below
  EXPECT_EQ(owner, 21);
  EXPECT_EQ(bit, 4);
  EXPECT_EQ(ToggleHexSide(layer, owner, bit, 2), 1);
  EXPECT_EQ(SidesIn(layer, 21), (Sides{{2, 4}}));
  EXPECT_EQ(HexSideExists(21, 2, 4, layer), 1);
  EXPECT_EQ(ToggleHexSide(layer, 100, 4, 2), 0);
  // GetHexSideOwners reports -1 for a side whose holder is off the map, so a caller may pass that
  // on and the toggle must refuse it.
  EXPECT_EQ(ToggleHexSide(layer, -1, 4, 2), 0);
}

TEST_F(HexLinesSidesTest, SideOwnershipIsSharedByBothNeighbours) {
  // Leaving a toward b and leaving b toward a cross the same side: one owner, one bit.
  for (int grid = 1; grid <= 3; ++grid) {
    SetMapSize(grid, 6, 5);
    for (int a = 0; a < MapData.HexCount; ++a) {
      DynamicArray<int> neighbours;
      GetHexNeighbours(a, neighbours);
      for (int b : neighbours) {
        if (b < 0) continue;
        int ownerAB, bitAB, ownerBA, bitBA;
        const bool ab = GetSideInDirection(a, GetDirectionBetweenHexes(a, b), ownerAB, bitAB);
        const bool ba = GetSideInDirection(b, GetDirectionBetweenHexes(b, a), ownerBA, bitBA);
        EXPECT_EQ(ab, ba) << grid << ": " << a << "-" << b;
        if (grid == 3 && !ab) continue;  // diagonal neighbours share only a corner
        ASSERT_TRUE(ab) << grid << ": " << a << "-" << b;
        EXPECT_EQ(ownerAB, ownerBA) << grid << ": " << a << "-" << b;
        EXPECT_EQ(bitAB, bitBA) << grid << ": " << a << "-" << b;
        EXPECT_TRUE(ownerAB == a || ownerAB == b);
      }
    }
  }
}

TEST_F(HexLinesSidesTest, SideOwnersAgreeWithDirections) {
  // Positions 1..6 of the owners list are the sides toward the neighbour positions in order.
  struct Case {
    int grid;
    std::vector<int> directions;  // direction of each owners position 1..n
  };
  // Directions follow the numeric keypad: 8 is north, 6 east, 2 south, 4 west, and 7, 9, 1 and 3
  // are the diagonals between them.
  for (const Case& c : {Case{1, {8, 9, 3, 2, 1, 7}}, Case{2, {9, 6, 3, 1, 4, 7}}, Case{3, {8, 6, 2, 4}}}) {
    SetMapSize(c.grid, 10, 10);
    // Column and row 4, then column and row 5: on a staggered grid even and odd lines have their
    // neighbours at different offsets, so one hex of each is needed.
    for (int hex : {44, 55}) {
      side_owner_struct owners[7];
      GetHexSideOwners(hex, owners);
      EXPECT_EQ(owners[0].Owner, NoValue);
      for (size_t k = 0; k < c.directions.size(); ++k) {
        int owner, bit;
        ASSERT_TRUE(GetSideInDirection(hex, c.directions[k], owner, bit));
        EXPECT_EQ(owners[k + 1].Owner, owner) << c.grid << " hex " << hex << " position " << k + 1;
        EXPECT_EQ(owners[k + 1].Bit, bit) << c.grid << " hex " << hex << " position " << k + 1;
      }
      for (size_t k = c.directions.size() + 1; k < 7; ++k) EXPECT_EQ(owners[k].Owner, NoValue);
    }
  }
  SetMapSize(1, 10, 10);
  side_owner_struct owners[7];
  GetHexSideOwners(11, owners);
  // Hex 11 holds its N, SW and NW sides itself, as bits 4, 1 and 2. The other three belong to the
  // neighbour across: the SE side of hex 11 is the NW side of hex 22, bit 2.
  const std::vector<std::pair<int, int>> expected{{11, 4}, {12, 1}, {22, 2}, {21, 4}, {11, 1}, {11, 2}};
  for (size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(owners[k + 1].Owner, expected[k].first);
    EXPECT_EQ(owners[k + 1].Bit, expected[k].second);
  }
  GetHexSideOwners(99, owners);  // bottom right: NE, SE and S neighbours are missing
  EXPECT_EQ(owners[2].Owner, -1);
  EXPECT_EQ(owners[3].Owner, -1);
  EXPECT_EQ(owners[4].Owner, -1);
}

TEST_F(HexLinesSidesTest, SideInDirectionWithoutASide) {
  int owner = 7, bit = 7;
  SetMapSize(1, 10, 10);
  // 5 is the keypad's centre, and on this grid no neighbour lies due west or east, so 4 and 6
  // cross no side either.
  EXPECT_FALSE(GetSideInDirection(11, 5, owner, bit));
  EXPECT_FALSE(GetSideInDirection(11, 4, owner, bit));
  EXPECT_FALSE(GetSideInDirection(11, 6, owner, bit));
  // At the right edge the NE neighbour would be the first cell of the next row.
  EXPECT_FALSE(GetSideInDirection(19, 9, owner, bit));
  // Below the last row there is no owner for the S side.
  EXPECT_FALSE(GetSideInDirection(95, 2, owner, bit));
  // The top row's N side is its own and exists.
  EXPECT_TRUE(GetSideInDirection(3, 8, owner, bit));
  EXPECT_EQ(owner, 3);
  EXPECT_EQ(bit, 4);
  SetMapSize(3, 10, 10);
  EXPECT_FALSE(GetSideInDirection(55, 9, owner, bit));
  EXPECT_FALSE(GetSideInDirection(55, 1, owner, bit));
}

TEST_F(HexLinesSidesTest, RemoveSidesSharingABit) {
  SetMapSize(1, 10, 10);
  const int layer = NewLayer(LayerHexSides);
  MapLayers[size_t(layer)].HexSides[5] = {{2, 1}, {3, 1}, {2, 2}};
  EXPECT_EQ(RemoveHexSides(layer, 5, 1, -1), 2);
  EXPECT_EQ(SidesIn(layer, 5), (Sides{{2, 2}}));
  MapLayers[size_t(layer)].HexSides[5] = {{2, 3}, {3, 1}, {2, 4}};
  // Sharing one bit is enough: {2, 3} contains bit 1 and is removed whole, its bit 2 with it. {3,
  // 1} stays because its type differs, {2, 4} because 4 and 1 share no bit.
  EXPECT_EQ(RemoveHexSides(layer, 5, 1, 2), 1);
  EXPECT_EQ(SidesIn(layer, 5), (Sides{{3, 1}, {2, 4}}));
  EXPECT_EQ(RemoveHexSides(layer, 100, 1, -1), 0);
  EXPECT_TRUE(RemoveHexSideAt(layer, 5, 0));
  EXPECT_EQ(SidesIn(layer, 5), (Sides{{2, 4}}));
  EXPECT_FALSE(RemoveHexSideAt(layer, 5, 1));
}

TEST_F(HexLinesSidesTest, SidesUnlessPresent) {
  SetMapSize(2, 4, 4);
  const int first = NewLayer(LayerHexSides);
  const int second = NewLayer(LayerHexSides);
  EXPECT_EQ(AddHexSideUnlessPresent(5, 1, 16, first, 0), 1);
  // With 0 as the last argument a side found in another side layer counts as present, so this
  // layer is refused; with 1 the same side goes in all the same.
  EXPECT_EQ(AddHexSideUnlessPresent(5, 1, 16, second, 0), 0);
  EXPECT_EQ(AddHexSideUnlessPresent(5, 1, 16, second, 1), 1);
  EXPECT_EQ(AddHexSideUnlessPresent(16, 1, 16, first, 1), 0);
  StagedHexSide[0] = {3, 4, 8};
  EXPECT_TRUE(AddStagedHexSide(first));
  EXPECT_EQ(SidesIn(first, 3), (Sides{{4, 8}}));
}

TEST_F(HexLinesSidesTest, TypesOutsideAByteAreRefusedByEveryAdder) {
  SetMapSize(1, 10, 10);
  const int sides = NewLayer(LayerHexSides);
  const int lines = NewLayer(LayerHexLines);
  // Cut to a byte, 300 would become 44, and 511 and -1 would become 255, all usable types. Both
  // values of the last argument are tried, as neither may get past the range check.
  for (int type : {256, 257, 300, 511, -1}) {
    EXPECT_EQ(ToggleHexSide(sides, 11, 4, type), 0) << type;
    EXPECT_EQ(AddHexSideUnlessPresent(11, type, 4, sides, 0), 0) << type;
    EXPECT_EQ(AddHexSideUnlessPresent(11, type, 4, sides, 1), 0) << type;
    EXPECT_EQ(AddHexLineUnlessPresent(11, type, 1, 0, lines, 0), 0) << type;
    EXPECT_EQ(AddHexLineUnlessPresent(11, type, 1, 0, lines, 1), 0) << type;
    EXPECT_EQ(SetHexLineBetween(11, 12, type, lines), -1) << type;
  }
  // Nothing was stored under a cut-down type (256 would have become 0, 257 type 1).
  EXPECT_TRUE(SidesIn(sides, 11).empty());
  EXPECT_TRUE(LinesIn(lines, 11).empty());
  EXPECT_TRUE(LinesIn(lines, 12).empty());
  // The largest byte still goes in.
  EXPECT_EQ(ToggleHexSide(sides, 11, 4, 255), 1);
  EXPECT_EQ(SidesIn(sides, 11), (Sides{{255, 4}}));
  EXPECT_EQ(AddHexLineUnlessPresent(11, 255, 1, 0, lines, 0), 1);
}

TEST_F(HexLinesSidesTest, PackedLinesAndSides) {
  SetMapSize(3, 4, 4);
  const int lines = NewLayer(LayerHexLines);
  const int sides = NewLayer(LayerHexSides);
  const hxline_struct line{5, 0x40, 0x02};
  // The type is the lowest byte, Bits1 the next and Bits2 the third: 5, 0x40 and 0x02 give
  // 0x024005. A side takes two bytes, type low and bit high.
  EXPECT_EQ(PackHexLine(line), 0x024005u);
  EXPECT_EQ(UnpackHexLine(0x024005u), line);
  EXPECT_EQ(PackHexSide({6, 0x80}), 0x8006);
  EXPECT_EQ(UnpackHexSide(0x8006), (hxside_struct{6, 0x80}));

  ASSERT_NE(AppendHexLineToHex(0x024005u, 2, lines), nullptr);
  AppendHexLineToHex(0x000105u, 2, lines);
  AppendHexLineToHex(0x024005u, 2, lines);
  // Appending does not look for duplicates, and removing drops every equal record: both copies of
  // 0x024005 go and only 0x000105 is left.
  RemoveHexLineFromHex(0x024005u, 2, lines);
  EXPECT_EQ(LinesIn(lines, 2), (Lines{{5, 1, 0}}));
  EXPECT_EQ(AppendHexLineToHex(1, 16, lines), nullptr);

  AppendHexSideToHex(0x4001, 3, sides);
  AppendHexSideToHex(0x4001, 3, sides);
  AppendHexSideToHex(0x8001, 3, sides);
  RemoveHexSideFromHex(0x4001, 3, sides);
  EXPECT_EQ(SidesIn(sides, 3), (Sides{{1, 0x80}}));
}

TEST_F(HexLinesSidesTest, SideIndicesOfOwnedBits) {
  DynamicArray<int> list{9};
  SetMapSize(1, 4, 4);
  // The list is replaced, not extended, so the 9 is gone. Bit 1 is index 0 and bit 4 is index 2 on
  // this grid.
  GetSideDirections(1 | 4, list);
  EXPECT_EQ(list, (DynamicArray<int>{0, 2}));
  SetMapSize(2, 4, 4);
  // Here index 0 is bit 8, and bit 1 yields no index.
  GetSideDirections(8 | 16 | 32 | 1, list);
  EXPECT_EQ(list, (DynamicArray<int>{0, 1, 2}));
  SetMapSize(3, 4, 4);
  GetSideDirections(128, list);
  EXPECT_EQ(list, (DynamicArray<int>{1}));
}
