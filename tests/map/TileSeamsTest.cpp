#include "HexGeometry.h"
#include "HexLinesSides.h"
#include "HexsidePath.h"
#include "LineReach.h"
#include "MapLayers.h"
#include "MapModelFixture.h"
#include "ProgramRandom.h"
#include "TileSeams.h"
#include "TilePlacements.h"

#include <map>
#include <set>

namespace {
constexpr int Columns = 10, Rows = 8;

// Owned side bits of each grid type.
const int OwnedBits[4][3] = {{0, 0, 0}, {1, 2, 4}, {8, 16, 32}, {64, 128, 0}};

class TileSeams : public MapModelTest {
 protected:
  // Two tiles side by side: columns 0..4 and 5..9, all rows.
  void TwoTiles(int grid) {
    ResetMapModel();
    SetMapSize(grid, Columns, Rows);
    LineDefinitions.resize(4);
    LineDefinitions[0].Name = "Railway";
    LineDefinitions[1].Name = "Blue River";
    LineDefinitions[2].Name = "Dirt Road";
    LineDefinitions[3].Name = "Mountain Stream";
    GeoTiles.clear();
    AddTile(0, 0, 5, Rows);
    AddTile(5, 0, 5, Rows);
    lines = AllocHexLineLayer();
    sides = AllocHexSideLayer();
    RebuildDrawOrder();
  }
  void AddTile(int column, int row, int columns, int rows) {
    GeoTiles.push_back(TilePlacement("", column, row, columns, rows));
  }
  static int Hex(int c, int r) { return r * Columns + c; }

  // The hexes reachable from `from` along lines of `type` joined in both hexes.
  std::set<int> LineReach(int from, int type) {
    return HexesJoinedByLines(from, type, lines, [&](int hex) { return HoldsType(hex, type); });
  }
  bool HoldsType(int hex, int type) {
    for (const hxline_struct& l : MapLayers[size_t(lines)].HexLines[size_t(hex)])
      if (l.Type == type) return true;
    return false;
  }

  // Every side entry bit of the side layer as (owner, bit).
  std::vector<side_key_struct> AllSides() {
    std::vector<side_key_struct> all;
    for (int h = 0; h < MapData.HexCount; ++h)
      for (const hxside_struct& s : MapLayers[size_t(sides)].HexSides[size_t(h)])
        for (int bit = 1; bit < 256; bit <<= 1)
          if (s.Bits & bit) all.push_back({h, bit});
    return all;
  }
  // Whether the sides form one path of corners joining side `a` to side `b`.
  bool SidesConnect(const side_key_struct& a, const side_key_struct& b) {
    std::map<std::pair<int, int>, std::vector<std::pair<int, int>>> graph;
    auto key = [](QPoint p) { return std::make_pair(p.x(), p.y()); };
    for (const side_key_struct& s : AllSides()) {
      QPoint p, q;
      GetSideEndpoints(s.Owner, s.Bit, p, q);
      graph[key(p)].push_back(key(q));
      graph[key(q)].push_back(key(p));
    }
    QPoint a1, a2, b1, b2;
    GetSideEndpoints(a.Owner, a.Bit, a1, a2);
    GetSideEndpoints(b.Owner, b.Bit, b1, b2);
    std::set<std::pair<int, int>> seen{key(a1)};
    std::vector<std::pair<int, int>> todo{key(a1)};
    while (!todo.empty()) {
      const auto p = todo.back();
      todo.pop_back();
      for (const auto& q : graph[p])
        if (seen.insert(q).second) todo.push_back(q);
    }
    return seen.count(key(b1)) && seen.count(key(b2));
  }
  bool NoDuplicateEntries() {
    for (int h = 0; h < MapData.HexCount; ++h) {
      const auto& s = MapLayers[size_t(sides)].HexSides[size_t(h)];
      for (size_t i = 0; i < s.size(); ++i)
        for (size_t j = i + 1; j < s.size(); ++j)
          if (s[i] == s[j]) return false;
      const auto& l = MapLayers[size_t(lines)].HexLines[size_t(h)];
      for (size_t i = 0; i < l.size(); ++i)
        for (size_t j = i + 1; j < l.size(); ++j)
          if (l[i] == l[j]) return false;
    }
    return true;
  }

  int lines = -1, sides = -1;
};
}  // namespace

TEST_F(TileSeams, TileUnderAHexIsTheLastPlacedHoldingIt) {
  TwoTiles(1);
  AddTile(4, 6, 20, 20);  // clipped to the map
  int first = 7;
  EXPECT_EQ(FindTileAtHex(Hex(2, 2), first), 0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(FindTileAtHex(Hex(6, 2)), 1);
  EXPECT_EQ(FindTileAtHex(Hex(4, 7)), 2);
  EXPECT_EQ(FindTileAtHex(Hex(9, 7)), 2);
  GeoTiles.clear();
  EXPECT_EQ(FindTileAtHex(Hex(2, 2), first), 0);
  EXPECT_EQ(first, -1);
}

TEST_F(TileSeams, RoadLinesMeetAcrossTheSeamOnEveryGrid) {
  for (int grid : {1, 2, 3}) {
    SCOPED_TRACE(grid);
    TwoTiles(grid);
    // Left tile: a road ending at its right edge in row 2; right tile: a trail (same family)
    // starting on the seam column two rows lower.
    ASSERT_EQ(SetHexLineBetween(Hex(3, 2), Hex(4, 2), 2, lines), 1);
    ASSERT_EQ(SetHexLineBetween(Hex(5, 4), Hex(6, 4), 2, lines), 1);
    EXPECT_FALSE(LineReach(Hex(6, 4), 2).count(Hex(4, 2)));
    DynamicArray<int> visited;
    EXPECT_EQ(ConnectTileSeamLines(lines, visited), 0);
    EXPECT_TRUE(LineReach(Hex(6, 4), 2).count(Hex(3, 2)));
    EXPECT_FALSE(visited.empty());
    EXPECT_EQ(visited.front(), Hex(5, 4));
    EXPECT_TRUE(NoDuplicateEntries());
    // Joined now: a second run adds nothing.
    const auto before = MapLayers[size_t(lines)].HexLines;
    DynamicArray<int> again;
    ConnectTileSeamLines(lines, again);
    EXPECT_EQ(MapLayers[size_t(lines)].HexLines, before);
  }
}

TEST_F(TileSeams, LinesAlreadyMeetingOrTooFarAreLeftAlone) {
  for (int grid : {1, 2, 3}) {
    SCOPED_TRACE(grid);
    TwoTiles(grid);
    ASSERT_EQ(SetHexLineBetween(Hex(4, 3), Hex(5, 3), 2, lines), 1);  // crosses the seam
    ASSERT_EQ(SetHexLineBetween(Hex(5, 3), Hex(6, 3), 2, lines), 1);
    ASSERT_EQ(SetHexLineBetween(Hex(0, 0), Hex(1, 0), 1, lines), 1);  // a river far away
    ASSERT_EQ(SetHexLineBetween(Hex(5, 7), Hex(6, 7), 1, lines), 1);
    const auto before = MapLayers[size_t(lines)].HexLines;
    DynamicArray<int> visited;
    ConnectTileSeamLines(lines, visited);
    EXPECT_EQ(MapLayers[size_t(lines)].HexLines, before);
    EXPECT_TRUE(visited.empty());
  }
}

TEST_F(TileSeams, NoSeamAtColumnOrRowZero) {
  TwoTiles(1);
  GeoTiles.resize(1);  // only the tile at column 0
  GeoTiles[0].Columns = 5;
  ASSERT_EQ(SetHexLineBetween(Hex(0, 4), Hex(1, 4), 2, lines), 1);
  ASSERT_EQ(SetHexLineBetween(Hex(6, 2), Hex(7, 2), 2, lines), 1);
  const auto before = MapLayers[size_t(lines)].HexLines;
  DynamicArray<int> visited;
  ConnectTileSeamLines(lines, visited);
  EXPECT_EQ(MapLayers[size_t(lines)].HexLines, before);
}

TEST_F(TileSeams, LineSeamTakesTheLaterOfEqualWalks) {
  TwoTiles(3);
  ASSERT_EQ(SetHexLineBetween(Hex(5, 4), Hex(6, 4), 2, lines), 1);
  ASSERT_EQ(SetHexLineBetween(Hex(3, 2), Hex(3, 1), 2, lines), 1);
  ASSERT_EQ(SetHexLineBetween(Hex(3, 6), Hex(3, 7), 2, lines), 1);
  DynamicArray<int> path;
  EXPECT_EQ(FindSeamLineRun(Hex(5, 4), 2, lines, path), 3);
  EXPECT_EQ(path.back(), Hex(3, 6));
}

TEST_F(TileSeams, RiverSidesMeetAcrossTheSeamOnEveryGrid) {
  for (int grid : {1, 2, 3}) {
    SCOPED_TRACE(grid);
    TwoTiles(grid);
    const int top = OwnedBits[grid][grid == 3 ? 1 : 2];  // N side (NW side on horizontal hexes)
    // Left tile: a river side at its right edge; right tile: a stream (same family) on the
    // seam column two rows lower.
    const side_key_struct left{Hex(4, 2), top};
    const side_key_struct right{Hex(5, 4), top};
    ASSERT_EQ(AddHexSideUnlessPresent(left.Owner, 1, left.Bit, sides, 0), 1);
    ASSERT_EQ(AddHexSideUnlessPresent(right.Owner, 3, right.Bit, sides, 0), 1);
    EXPECT_FALSE(SidesConnect(left, right));
    DynamicArray<int> visited;
    ConnectTileSeamSides(sides, visited);
    EXPECT_TRUE(SidesConnect(left, right));
    EXPECT_FALSE(visited.empty());
    EXPECT_TRUE(NoDuplicateEntries());
    const auto before = MapLayers[size_t(sides)].HexSides;
    ConnectTileSeamSides(sides, visited);
    EXPECT_EQ(MapLayers[size_t(sides)].HexSides, before);
  }
}

TEST_F(TileSeams, SidesOfTypeTwoAreNeverExtended) {
  TwoTiles(1);
  ASSERT_EQ(AddHexSideUnlessPresent(Hex(4, 2), 2, 4, sides, 0), 1);
  ASSERT_EQ(AddHexSideUnlessPresent(Hex(5, 4), 2, 4, sides, 0), 1);
  DynamicArray<int> path;
  EXPECT_EQ(FindSeamSideRun(Hex(5, 4), 2, sides, path), -1);
  EXPECT_TRUE(path.empty());
  const auto before = MapLayers[size_t(sides)].HexSides;
  DynamicArray<int> visited;
  ConnectTileSeamSides(sides, visited);
  EXPECT_EQ(MapLayers[size_t(sides)].HexSides, before);
}

TEST_F(TileSeams, SideSeamKeepsTheFirstOfEqualWalks) {
  TwoTiles(3);
  ASSERT_EQ(AddHexSideUnlessPresent(Hex(5, 4), 1, 64, sides, 0), 1);
  ASSERT_EQ(AddHexSideUnlessPresent(Hex(3, 2), 1, 64, sides, 0), 1);
  ASSERT_EQ(AddHexSideUnlessPresent(Hex(3, 6), 3, 64, sides, 0), 1);
  DynamicArray<int> path;
  EXPECT_EQ(FindSeamSideRun(Hex(5, 4), 1, sides, path), 1);
  EXPECT_EQ(path.back(), Hex(3, 2));
}

TEST_F(TileSeams, HorizontalSidesAlreadyJoiningAcrossTheSeamAreCounted) {
  TwoTiles(2);
  // The seam hex's own NW side, and later its left neighbour's NE side (owned, as its SW
  // side, by the hex up-right of that neighbour): the two meet at a corner across the seam.
  ASSERT_EQ(AddHexSideUnlessPresent(Hex(5, 2), 1, 32, sides, 0), 1);
  EXPECT_EQ(CountSideJoinsAcrossSeam(Hex(5, 2), 1, sides), 0);
  // The left neighbour (4, 2) gets a side on its NE (stored as the SW side of (4, 1)).
  ASSERT_EQ(AddHexSideUnlessPresent(Hex(4, 1), 1, 8, sides, 0), 1);
  int flags[10];
  DescribeHexSideNeighbours(Hex(4, 2), 1, sides, flags, 1);
  EXPECT_EQ(flags[9], 1);
  EXPECT_EQ(CountSideJoinsAcrossSeam(Hex(5, 2), 1, sides), 1);
}

TEST_F(TileSeams, SideEndsMeetTheirNeighboursCorners) {
  // With the grid pitches the ends of adjoining sides coincide exactly.
  for (int grid : {1, 2, 3}) {
    SCOPED_TRACE(grid);
    TwoTiles(grid);
    const int owner = Hex(4, 3);
    for (int bit : OwnedBits[grid]) {
      if (!bit) continue;
      QPoint p, q;
      GetSideEndpoints(owner, bit, p, q);
      DynamicArray<side_key_struct> first, second;
      GetSidesAtSideEnds(owner, bit, first, second);
      ASSERT_FALSE(first.empty());
      ASSERT_FALSE(second.empty());
      auto touches = [](const side_key_struct& s, QPoint corner) {
        QPoint a, b;
        GetSideEndpoints(s.Owner, s.Bit, a, b);
        return a == corner || b == corner;
      };
      // Each group meets at one of the side's two ends.
      for (const auto* group : {&first, &second}) {
        const QPoint corner = touches(group->front(), p) ? p : q;
        for (const side_key_struct& s : *group) EXPECT_TRUE(touches(s, corner)) << bit;
      }
    }
    QPoint p, q;
    GetSideEndpoints(Hex(4, 3), 0x100, p, q);
    EXPECT_EQ(p, QPoint(-1, -1));
  }
}
