// What the line-of-sight results window writes and draws from a result: the verdict and its
// colours at the limits, the path merged to the picture's width, and the read-out's margins.
#include "GameRecords.h"
#include "LosCrossSection.h"
#include "TLOSForm.h"

#include <gtest/gtest.h>

namespace {
// The two texts change at different limits: the caption turns from OK to MARGINAL at 85, while the
// outbound line still reads OK up to 99 and only its colour turns yellow. At 100 both report
// failure.
TEST(LosVerdictTexts, CaptionAndOutboundLineAtTheLimitsAndWithEachFlag) {
  struct Case {
    int value;
    uint8_t flags;
    const char* caption;
    const char* outbound;
    QColor colour;
  };
  const QColor green(100, 255, 100), yellow(255, 255, 100), red(255, 100, 100);
  // Texts are compared whole, so the leading, trailing and repeated spaces are part of what is
  // checked.
  const Case cases[] = {
      {0, 0, " LOS Results: OK.    0% Blocked ", " Outbound LOS OK: 0% Blocked. ", green},
      {84, 0, " LOS Results: OK.    84% Blocked ", " Outbound LOS OK: 84% Blocked. ", green},
      {85, 0, " LOS Results: MARGINAL.  85% Blocked ", " Outbound LOS OK: 85% Blocked. ", yellow},
      {99, 0, " LOS Results: MARGINAL.  99% Blocked ", " Outbound LOS OK: 99% Blocked. ", yellow},
      {100, 0, " LOS Results: FAILED.    100% Blocked ", " Outbound LOS 100% Blocked! 100", red},
      // A flag fails the line whatever its points; the lowest flag set names the reason.
      {12, 0x02, " LOS Results: FAILED.     Hits Ground.", " Outbound LOS 100% Blocked! 12", red},
      {100, 0x10 | 0x08, " LOS Results: FAILED.     Range Block >100%.", " Outbound LOS 100% Blocked! 100", red},
      {0, 0x40, " LOS Results: FAILED.     Tunnels not connected/straight.", " Outbound LOS 100% Blocked! 0", red},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(LosVerdictCaption(c.value, c.flags), QString::fromLatin1(c.caption));
    const LosSummaryLine line = LosOutboundLine(c.value, c.flags);
    EXPECT_EQ(line.text, QString::fromLatin1(c.outbound));
    EXPECT_EQ(line.colour, c.colour);
  }
}

// Unlike the outbound line, the failed inbound text ends after "Blocked!" without repeating the
// value.
TEST(LosVerdictTexts, InboundLineIgnoresFlagsAndSaysWhenNoRunWasMade) {
  struct Case {
    int value;
    const char* text;
    QColor colour;
  };
  const Case cases[] = {
      {-1, " Inbound LOS Not Checked.", QColor(192, 192, 192)},
      {84, " Inbound LOS OK: 84% Blocked. ", QColor(100, 255, 100)},
      {85, " Inbound LOS OK: 85% Blocked. ", QColor(255, 255, 100)},
      {100, " Inbound LOS 100% Blocked! ", QColor(255, 100, 100)},
  };
  for (const Case& c : cases) {
    const LosSummaryLine line = LosInboundLine(c.value);
    EXPECT_EQ(line.text, QString::fromLatin1(c.text));
    EXPECT_EQ(line.colour, c.colour);
  }
}

// Ground, sight and distance grow by 1, 2 and 10 a point, so the mean of a group can be worked out
// by hand and shows which points went into it.
los_type_struct TenPoints() {
  los_type_struct result;
  for (int i = 0; i < 10; ++i) {
    lospath_struct point;
    point.groundElev = float(i);
    point.sightElev = float(2 * i);
    point.blockPoints = 1;
    point.distance = 10 * i;
    // Only point 1 has a height, so taking the tallest of points 0 to 2 gives 7 where a mean would
    // not.
    point.terrainHeight = i == 1 ? 7 : 0;
    // Even points carry code 1 and odd ones code 2; point 1 carries both, which puts repeats into
    // the first group.
    point.tecCodes = {i % 2 == 0 ? 1 : 2};
    if (i == 1) point.tecCodes.push_back(1);
    result.path.push_back(point);
  }
  result.pointCount = 10;
  result.spotterPoint = 4;
  result.targetPoint = 9;
  return result;
}

TEST(LosDisplayPath, MergesAsManyPointsAsOneColumnMustHoldAndFollowsBothEnds) {
  // 10 points on 4 columns: groups of ceil(10 / 4) = 3, the last group holding one point.
  const los_type_struct merged = BuildDisplayPath(TenPoints(), 4);
  ASSERT_EQ(merged.pointCount, 4);
  ASSERT_EQ(merged.path.size(), 4u);
  EXPECT_FLOAT_EQ(merged.path[0].groundElev, 1);   // (0 + 1 + 2) / 3
  EXPECT_FLOAT_EQ(merged.path[1].sightElev, 8);    // (6 + 8 + 10) / 3
  EXPECT_FLOAT_EQ(merged.path[3].groundElev, 3);   // 9 / 3: divided by the group size
  EXPECT_FLOAT_EQ(merged.path[0].blockPoints, 3);  // points stay sums
  EXPECT_EQ(merged.path[0].distance, 10);          // (0 + 10 + 20) / 3
  EXPECT_EQ(merged.path[0].terrainHeight, 7);      // the tallest
  // Points 0 to 2 bring the codes 1, 2, 1 and 1; the merged point lists each code once.
  EXPECT_EQ(std::vector<int32_t>(merged.path[0].tecCodes), (std::vector<int32_t>{1, 2}));
  // The ends move to the group that holds them: 4 / 3 = 1 for the spotter and 9 / 3 = 3 for the
  // target.
  EXPECT_EQ(merged.spotterPoint, 1);
  EXPECT_EQ(merged.targetPoint, 3);
  // Enough columns: every point keeps a column of its own.
  const los_type_struct whole = BuildDisplayPath(TenPoints(), 10);
  EXPECT_EQ(whole.pointCount, 10);
  EXPECT_FLOAT_EQ(whole.path[9].groundElev, 9);
  EXPECT_EQ(whole.spotterPoint, 4);
}

TEST(LosDisplayPath, ReadoutOnlyOverThePlotAndOutOfRangeBehindTheEnds) {
  // Ten columns for ten points leave nothing merged, so the indexes below are those of TenPoints.
  const los_type_struct display = BuildDisplayPath(TenPoints(), 10);
  // The plot runs from x = 100 up to, but not including, 150, at 5 pixels a point: x = 112 gives
  // (112 - 100) / 5 = 2, and x = 149 gives 9.
  const cross_section_layout layout{QString(), 100, 150, 5};
  point_readout readout;
  readout.line1 = QStringLiteral("kept");
  // A refused position must leave the read-out untouched, which the "kept" text proves after both
  // calls.
  EXPECT_FALSE(PointReadout(display, layout, 99, readout));
  EXPECT_FALSE(PointReadout(display, layout, 150, readout));
  EXPECT_EQ(readout.line1, QStringLiteral("kept"));
  // Point 2 lies behind the spotter (point 4): its points are not part of the check.
  ASSERT_TRUE(PointReadout(display, layout, 112, readout));
  EXPECT_TRUE(readout.line1.startsWith(QStringLiteral("[2] LOC: "))) << readout.line1.toStdString();
  EXPECT_EQ(readout.line3, QStringLiteral("Adj Total Terrain Pts Added: n/a"));
  EXPECT_EQ(readout.line4, QStringLiteral("TEC Indexes: 1."));
  ASSERT_TRUE(PointReadout(display, layout, 149, readout));
  EXPECT_TRUE(readout.line1.startsWith(QStringLiteral("[9] ")));
  // Objects, haze and hex sides are not counted apart from the terrain: they read 0 whole.
  EXPECT_EQ(readout.line2, QStringLiteral("LOS Elev=18.0m  TerEl= 0m   Ter:1%   Obj:0%  Hxsde: 0%  Haze: 0%"));
}

TEST(LosDisplayPath, FeaturesTallestFirstWithHexSidesApart) {
  // These effect tables are globals, so the test fills them with its own rows and empties them at
  // the end, leaving none for later tests.
  TerrainEffects.assign(3, los_ter_struct{});
  LineEffects.assign(2, los_ter_struct{});
  TerrainEffects[0].heightAGL = 5;
  TerrainEffects[2].heightAGL = 20;
  LineEffects[1].heightAGL = 3;
  lospath_struct point;
  point.groundElev = 100.5f;
  // Plain codes index TerrainEffects, marked ones LineEffects. Both marked codes here point to row
  // 1, of height 3, and differ only in the mark.
  point.tecCodes = {0, TecSideMark + 1, 2, TecLineMark + 1};
  DynamicArray<int> features, heights, sides, sideHeights;
  PointFeatureLists(point, features, heights, sides, sideHeights);
  // The line feature is ranked by height among the terrain, while the hex side goes to its own
  // pair of lists.
  EXPECT_EQ(features, DynamicArray<int>({2, 0, TecLineMark + 1}));
  EXPECT_EQ(heights, DynamicArray<int>({20, 5, 3}));
  EXPECT_EQ(sides, DynamicArray<int>({TecSideMark + 1}));
  EXPECT_EQ(sideHeights, DynamicArray<int>({3}));
  // Ground 100.5 plus the tallest feature, 20, is 120.5, which comes out as the whole number 120.
  EXPECT_EQ(PointTopElevation(point), 120);
  TerrainEffects.clear();
  LineEffects.clear();
}
}  // namespace
