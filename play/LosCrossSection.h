#pragma once
// The side view of a line-of-sight check: the path merged to the picture's width, the ground,
// the terrain and hex sides standing on it, the sight line with its end marks, the legend of
// the chart entries drawn, and the read-out of one drawn column.
#include "LosTypes.h"

#include <QImage>
#include <QString>

// The result with its path merged in groups of m consecutive points, m the smallest whole
// number that puts no more than about one point on each of `plotWidth` columns: heights and
// positions averaged, points summed, codes joined; the spotter and target points follow.
los_type_struct BuildDisplayPath(const los_type_struct& result, int plotWidth);
// The result with its path cut to the points the verdict was made from: the spotter point, the
// target point and those between them, the ends renumbered to the first and the last point.
los_type_struct CheckedLineOf(const los_type_struct& result);
// The tallest chart entry of the point's codes above its ground, truncated.
int PointTopElevation(const lospath_struct& point);
// The point's terrain and line codes, and its hex-side codes, each tallest first with its
// chart height (equal heights keep their order).
void PointFeatureLists(const lospath_struct& point, DynamicArray<int>& features, DynamicArray<int>& featureHeights,
                       DynamicArray<int>& sides, DynamicArray<int>& sideHeights);
void AddLegendCode(DynamicArray<int>& codes, int code);

// The columns of the side view leave this many pixels at either side, for the elevation labels
// and the end marks beside the eyes.
constexpr int CrossSectionMargin = 50;
inline int CrossSectionPlotWidth(int imageWidth) { return imageWidth - 2 * CrossSectionMargin; }

struct cross_section_layout {
  QString heading;  // the text above the picture
  int plotLeft = 0;
  int plotRight = 0;
  int pointWidth = 1;
};
// Draws the merged result into `image` (its size is kept): point i at the left edge of column
// i, the ground and the sight line joined from point to point up to the last, so the line is
// drawn above or through the ground exactly where the check found it. Adds to `legendCodes`
// the chart entries met at each point (the hex's terrain symbols where the chart has none).
cross_section_layout DrawCrossSection(QImage& image, const los_type_struct& display, DynamicArray<int>& legendCodes);
// Four rows of three entries from `topRow` on.
void DrawLegend(QImage& image, const DynamicArray<int>& codes, int topRow);

struct point_readout {
  QString line1, line2, line3, line4;
};
// The read-out of the drawn column under pixel column x; false (nothing to show) outside the
// plot.
bool PointReadout(const los_type_struct& display, const cross_section_layout& layout, int x, point_readout& out);
