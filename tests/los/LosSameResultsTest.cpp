// Line of sight gives the same results however it is computed: on rolling ground with woods,
// brush, towns and walls on each grid type a table of checks keeps the verdicts it had, the
// blocked percentage fog of war asks for agrees with the full check on every pair tried, and
// the curvature drop read from its table agrees with the drop worked out in full; many checks
// of every length on larger maps keep every figure of every point they had.
#include "LosPath.h"
#include "LosTestSupport.h"

#include <cmath>
#include <cstring>

namespace {
class LosSameResultsTest : public LosTest {
 protected:
  // The test's own random draws: 0 to n - 1, from `seed` on.
  void Reseed(uint32_t seed) { seed_ = seed; }
  int Next(uint32_t n) {
    seed_ = seed_ * 1103515245u + 12345u;
    return int((seed_ >> 16) % n);
  }
  // A map of the grid type with a symbol, an elevation and a hex-side layer, each hex filled by
  // `fillHex(column, row, symbols, elevation, sides)` from the draws begun at `seed`.
  template <class FillHex>
  void UseGeneratedMap(int grid, int columns, int rows, uint32_t seed, FillHex fillHex) {
    UseMap(grid, columns, rows, {"Open", "Woods", "Brush", "Town"});
    // The slots are taken first: adding a layer moves the ones before it.
    AddLayer(LayerSymbols);
    AddLayer(LayerElevations);
    AddLayer(LayerHexSides);
    layer_struct& symbols = MapLayers[MapLayers.size() - 3];
    layer_struct& ground = MapLayers[MapLayers.size() - 2];
    layer_struct& sides = MapLayers[MapLayers.size() - 1];
    Reseed(seed);
    for (int h = 0; h < MapData.HexCount; ++h)
      fillHex(h % MapData.Columns, h / MapData.Columns, symbols.Symbols[size_t(h)],
              ground.Elevations[size_t(h)], sides.HexSides[size_t(h)]);
  }
  // A 24 x 20 map of the grid type: hills to 90 m, one to four terrain symbols a hex, walls
  // and hedges on one hex side in four.
  void UseRollingMap(int grid) {
    UseGeneratedMap(grid, 24, 20, 77, [this, grid](int c, int r, auto& symbols, auto& elevation, auto& sides) {
      for (int k = 1 + Next(4); k > 0; --k) symbols.push_back(Next(4));
      elevation = int(45 + 45 * std::sin(c * 0.4) * std::cos(r * 0.3)) + Next(3);
      if (Next(4) == 0) sides.push_back({uint8_t(Next(2)), uint8_t(1 << Next(grid == 3 ? 8 : 6))});
    });
    UseLineDefinitions(2);
    TerrainEffects = {Entry(0, 0), Entry(60, 12), Entry(20, 2), Entry(40, 8)};
    LineEffects = {Entry(30, 2), Entry(70, 4)};
    Build();
  }

 private:
  uint32_t seed_ = 0;
};

TEST_F(LosSameResultsTest, ChecksKeepTheirVerdicts) {
  struct Case {
    int grid, spotter, spotterHeight, target, targetHeight;
    int blocked;
    uint8_t flags;
    int points;
  };
  // Clear, partly blocked, over the ground and through terrain, on each grid type.
  const Case cases[] = {
      {1, 213, 8, 304, 5, 0, 0x00, 102},  {1, 4, 7, 458, 8, 13, 0x00, 157},   {1, 239, 9, 160, 10, 14, 0x00, 107},
      {1, 474, 5, 91, 6, 34, 0x00, 143},  {1, 379, 6, 210, 2, 54, 0x00, 111}, {1, 461, 3, 263, 10, 70, 0x00, 148},
      {1, 349, 5, 287, 9, 60, 0x00, 115}, {1, 22, 2, 475, 5, 95, 0x00, 159},  {1, 284, 6, 90, 9, 97, 0x00, 113},
      {1, 3, 3, 238, 4, 100, 0x02, 150},  {1, 177, 3, 110, 5, 100, 0x02, 102}, {1, 114, 10, 479, 9, 100, 0x10, 145},
      {1, 42, 7, 287, 5, 100, 0x10, 125}, {1, 26, 6, 431, 5, 100, 0x12, 175}, {1, 135, 2, 393, 8, 100, 0x12, 129},
      {2, 51, 11, 315, 5, 0, 0x00, 116},  {2, 461, 10, 30, 1, 25, 0x00, 138}, {2, 18, 9, 133, 3, 3, 0x00, 105},
      {2, 4, 7, 458, 8, 48, 0x00, 142},   {2, 298, 0, 463, 2, 43, 0x00, 105}, {2, 461, 3, 263, 10, 80, 0x00, 156},
      {2, 296, 10, 55, 3, 78, 0x00, 113}, {2, 19, 9, 51, 5, 98, 0x00, 145},   {2, 160, 10, 352, 11, 97, 0x00, 106},
      {2, 50, 11, 17, 8, 100, 0x02, 141}, {2, 276, 4, 282, 11, 100, 0x02, 104}, {2, 52, 9, 141, 8, 100, 0x10, 151},
      {2, 147, 8, 157, 4, 100, 0x10, 120}, {2, 26, 6, 431, 5, 100, 0x12, 179}, {2, 179, 6, 23, 4, 100, 0x12, 132},
      {3, 213, 8, 304, 5, 0, 0x00, 106},  {3, 4, 7, 458, 8, 13, 0x00, 157},   {3, 231, 11, 287, 9, 21, 0x00, 113},
      {3, 474, 5, 91, 6, 35, 0x00, 145},  {3, 162, 7, 332, 1, 51, 0x00, 110}, {3, 26, 4, 437, 4, 82, 0x00, 150},
      {3, 251, 8, 315, 4, 73, 0x00, 115}, {3, 461, 3, 263, 10, 88, 0x00, 161}, {3, 273, 2, 435, 0, 87, 0x00, 117},
      {3, 294, 1, 4, 4, 100, 0x02, 129},  {3, 32, 7, 52, 6, 100, 0x02, 97},   {3, 52, 9, 141, 8, 100, 0x10, 150},
      {3, 147, 8, 157, 4, 100, 0x10, 120}, {3, 26, 6, 431, 5, 100, 0x12, 186}, {3, 206, 4, 479, 4, 100, 0x12, 137},
  };
  int grid = 0;
  for (const Case& c : cases) {
    if (c.grid != grid) UseRollingMap(grid = c.grid);
    SCOPED_TRACE(testing::Message() << "grid " << c.grid << ": " << c.spotter << " to " << c.target);
    EXPECT_EQ(RunLos(c.spotter, c.spotterHeight, c.target, c.targetHeight, false), c.blocked);
    EXPECT_EQ(LosResult.resultFlags, c.flags);
    EXPECT_EQ(LosResult.pointCount, c.points);
    EXPECT_EQ(LosBlockedPercent(c.spotter, c.spotterHeight, c.target, c.targetHeight), c.blocked);
  }
}

TEST_F(LosSameResultsTest, TheBlockedPercentAloneAgreesWithTheWholeCheck) {
  for (int grid : {1, 2, 3}) {
    UseRollingMap(grid);
    Reseed(5);
    for (int k = 0; k < 600; ++k) {
      // One pair in ten within one hex, where both draw the same random direction.
      const int s = Next(uint32_t(MapData.HexCount)), t = k % 10 == 0 ? s : Next(uint32_t(MapData.HexCount));
      const int sh = Next(12), th = Next(12);
      SeedLosRandom(uint32_t(k));
      const int alone = LosBlockedPercent(s, sh, t, th);
      SeedLosRandom(uint32_t(k));
      EXPECT_EQ(alone, RunLos(s, sh, t, th, false)) << "grid " << grid << ": " << s << " to " << t;
    }
  }
}

// Fog of war asks the same few moves between near hexes over and over, and a check keeps the
// lengths credited at each place a move leaves a hex by: every near pair, asked in turn after
// all the pairs before it, must still agree with the full check, which keeps nothing.
TEST_F(LosSameResultsTest, NearPairsAskedInTurnAgreeWithTheWholeCheck) {
  for (int grid : {1, 2, 3}) {
    UseRollingMap(grid);
    int asked = 0;
    for (int row = 0; row < MapData.Rows; row += 3)
      for (int column = 0; column < MapData.Columns; column += 2)
        for (int dr = -3; dr <= 3; ++dr)
          for (int dc = -3; dc <= 3; ++dc) {
            const int c = column + dc, r = row + dr;
            if ((dc == 0 && dr == 0) || c < 0 || c >= MapData.Columns || r < 0 || r >= MapData.Rows) continue;
            const int s = Hex(column, row), t = Hex(c, r);
            ++asked;
            ASSERT_EQ(LosBlockedPercent(s, 2, t, 2), RunLos(s, 2, t, 2, false))
                << "grid " << grid << ": " << s << " to " << t;
          }
    EXPECT_GT(asked, 3000) << grid;
  }
}

// A digest of every figure a check leaves: the verdict, the result's fields and every field of
// every point, floats by their bits.
class CheckDigest {
 public:
  void add(uint32_t v) {
    for (int i = 0; i < 4; ++i, v >>= 8) hash_ = (hash_ ^ (v & 0xffu)) * 1099511628211ull;
  }
  void add(int v) { add(uint32_t(v)); }
  void add(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    add(bits);
  }
  void add(const hex_ref_struct& r) {
    add(int(r.onMap));
    add(r.hexIndex);
    add(r.col);
    add(r.row);
  }
  void addResult(const los_type_struct& r) {
    for (int v : {r.blockedPercent, int(r.resultFlags), int(r.complete), r.pointCount, r.spotterPoint, r.targetPoint,
                  r.range})
      add(v);
    for (float v : {r.spacing, r.stepDx, r.stepDy, r.slope, r.bearingRad, r.reverseBearingRad}) add(v);
    for (int i = 0; i < r.pointCount; ++i) {
      const lospath_struct& p = r.path[size_t(i)];
      add(p.ref);
      // The zeros stand where the digest was recorded with fields the records no longer carry
      // (object, haze and side points and their adjusted and running sums, never counted).
      for (float v : {p.groundElev, p.sightElev, p.blockPoints, 0.0f, 0.0f, 0.0f, p.adjPoints, 0.0f, p.x, p.y,
                      p.intervalInHex, p.runningPoints, 0.0f, 0.0f})
        add(v);
      add(p.terrainHeight);
      add(p.distance);
      add(int(p.tecCodes.size()));
      for (int32_t code : p.tecCodes) add(int(code));
    }
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

TEST_F(LosSameResultsTest, ManyChecksOnLargerMapsKeepEveryPointTheyHad) {
  // Recorded from the checks as they were before their work was rearranged for speed: any
  // change of a single bit of a single point changes the digest.
  const uint64_t expected[] = {13873488231857105691ull, 10864064476093139250ull, 2564322997984810996ull};
  for (int grid : {1, 2, 3}) {
    // Hills and terrain as on the rolling map, over 70 x 60 hexes with a side on one in three.
    UseGeneratedMap(grid, 70, 60, 901, [this, grid](int c, int r, auto& symbols, auto& elevation, auto& sides) {
      for (int k = Next(4); k > 0; --k) symbols.push_back(Next(5));
      elevation = int(60 + 55 * std::sin(c * 0.21) * std::cos(r * 0.17)) + Next(4);
      if (Next(3) == 0) sides.push_back({uint8_t(Next(3)), uint8_t(1 << Next(grid == 3 ? 8 : 6))});
    });
    UseLineDefinitions(3);
    TerrainEffects = {Entry(0, 0), Entry(35, 12), Entry(6, 2), Entry(20, 8), Entry(15, 3)};
    LineEffects = {Entry(30, 2), Entry(70, 4), Entry(0, 9)};
    Build();
    CheckDigest digest;
    for (int k = 0; k < 400; ++k) {
      // Near pairs as fog of war asks them, lines across the map, and one in twenty in one hex.
      const int s = Next(uint32_t(MapData.HexCount));
      int t = Next(uint32_t(MapData.HexCount));
      if (k % 20 == 0) t = s;
      else if (k % 2 == 0) t = std::clamp(s + Next(9) - 4 + (Next(9) - 4) * MapData.Columns, 0, MapData.HexCount - 1);
      const int sh = Next(15), th = Next(15);
      SeedLosRandom(uint32_t(k));
      digest.add(LosBlockedPercent(s, sh, t, th));
      SeedLosRandom(uint32_t(k));
      digest.add(RunLos(s, sh, t, th, k % 5 == 0));
      digest.addResult(LosResult);
    }
    EXPECT_EQ(digest.value(), expected[grid - 1]) << "grid " << grid;
  }
}

TEST_F(LosSameResultsTest, TheCurvatureDropTableAgreesWithTheDropWorkedOutInFull) {
  // Outwards, as a path asks, and then back in from the far end.
  for (int d = 0; d <= 300000; ++d) ASSERT_EQ(EarthCurvatureDropAt(d), EarthCurvatureDrop(0, float(d))) << d;
  for (int d = 300000; d >= 0; d -= 7) ASSERT_EQ(EarthCurvatureDropAt(d), EarthCurvatureDrop(0, float(d))) << d;
}
}  // namespace
