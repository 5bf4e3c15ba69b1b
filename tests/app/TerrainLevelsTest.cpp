// The view's sizes by level: a level that is not there gives 0, never a read past the lists.
#include "TerrainLevels.h"
#include "ZoomGeometry.h"

#include <gtest/gtest.h>

namespace {
// The three lists are globals that outlive a test, so TearDown empties them; otherwise the sizes
// set by one test would still be there for the next.
struct TerrainLevelsTest : ::testing::Test {
  void TearDown() override {
    TerrainSymbolSets.clear();
    HexPitchX.clear();
    HexPitchY.clear();
  }
};
}  // namespace

TEST_F(TerrainLevelsTest, WithoutASetEverySizeIsZero) {
  HexPitchX.clear();
  HexPitchY.clear();
  TerrainSymbolSets.clear();
  EXPECT_EQ(MapTerrainSet(), nullptr);
  EXPECT_EQ(TerrainCellSizeAt(0), 0);
  EXPECT_EQ(HexPitchXAt(0), 0);
  EXPECT_EQ(HexPitchYAt(0), 0);
}

TEST_F(TerrainLevelsTest, SizesOfTheLevelsThatExistAndZeroOutside) {
  TerrainSymbolSets.resize(1);
  TerrainSymbolSets[0].CellSizes = {20, 40, 60};
  HexPitchX = {17, 34, 51};
  // The Y list is one entry shorter than the others, which shows each list is checked against its
  // own length: level 2 gives cell 60 and X pitch 51 but Y pitch 0. Levels -1 and 3 lie outside
  // all three.
  HexPitchY = {20, 40};
  EXPECT_EQ(MapTerrainSet(), &TerrainSymbolSets[0]);
  struct Case {
    int level, cell, pitchX, pitchY;
  };
  for (const Case& c : {Case{-1, 0, 0, 0}, Case{0, 20, 17, 20}, Case{1, 40, 34, 40},
                        Case{2, 60, 51, 0}, Case{3, 0, 0, 0}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(TerrainCellSizeAt(c.level), c.cell);
    EXPECT_EQ(HexPitchXAt(c.level), c.pitchX);
    EXPECT_EQ(HexPitchYAt(c.level), c.pitchY);
  }
}
