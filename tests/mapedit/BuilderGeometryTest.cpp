// The builder's tile arithmetic: grid texts, snapping a dropped tile, keeping positions on hex
// pairs, the mirrored column, and where tiles lie in the layout preview.
#include "TilePlacements.h"
#include "BuilderGeometry.h"
#include "HexGeometry.h"

#include <gtest/gtest.h>

namespace {
geo_maps_struct Tile(int column, int row, int columns = 41, int rows = 31, int flip = 0,
                     int mirror = 0) {
  return TilePlacement("", column, row, columns, rows, flip, mirror);
}
}  // namespace

TEST(BuilderGeometry, GridTextNamesRowsThenColumns) {
  EXPECT_EQ(TileGridPositionText(Tile(10, 0)), QStringLiteral("(0,10)-(31,51)"));
  EXPECT_EQ(TileGridPositionText(Tile(0, 4, 5, 3, 1, 0)), QStringLiteral("(4,0)-(7,5) (F)"));
  EXPECT_EQ(TileGridPositionText(Tile(2, 0, 5, 3, 1, 1)), QStringLiteral("(0,2)-(3,7) (F) (M)"));
  EXPECT_EQ(TileGridPositionText(Tile(NoValue, NoValue, 5, 3, 0, 1)),
            QStringLiteral("(?,?)-(?,?) (M)"));
}

TEST(BuilderGeometry, SnapNeedsAnotherTile) {
  int column = -7, row = -7;
  DynamicArray<geo_maps_struct> one{Tile(0, 0)};
  EXPECT_EQ(SnapToNearestTile(one, 0, 30, 20, column, row), -1);
  // The other tile is not placed: nothing lies nearer than the limit.
  DynamicArray<geo_maps_struct> unplaced{Tile(0, 0), Tile(NoValue, NoValue)};
  EXPECT_EQ(SnapToNearestTile(unplaced, 0, 30, 20, column, row), -1);
  EXPECT_EQ(column, -7);
  EXPECT_EQ(row, -7);
}

TEST(BuilderGeometry, DropSnapsToTheNearestTilesEdge) {
  // Tile 0 at (0,0) 41 x 31; tile 1 is dragged and dropped at column 40, row 10.
  DynamicArray<geo_maps_struct> tiles{Tile(0, 0), Tile(100, 100)};
  int column = -1, row = -1;
  ASSERT_EQ(SnapToNearestTile(tiles, 1, 40, 10, column, row), 0);
  EXPECT_EQ(column, 41);  // the right edge is nearer than the first column
  EXPECT_EQ(row, 0);      // the first row is nearer than the bottom edge
  ASSERT_EQ(SnapToNearestTile(tiles, 1, 38, 25, column, row), 0);
  EXPECT_EQ(column, 41);
  EXPECT_EQ(row, 31);
}

TEST(BuilderGeometry, DropNearTheCornerSnapsToZero) {
  // The only other tile lies far to the right and below; its edges are further from the drop
  // than the map's top-left corner.
  DynamicArray<geo_maps_struct> tiles{Tile(60, 40), Tile(0, 0)};
  int column = -1, row = -1;
  ASSERT_EQ(SnapToNearestTile(tiles, 1, 10, 7, column, row), 0);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(row, 0);
}

TEST(BuilderGeometry, DropOntoAnotherTilesCornerIsRefused) {
  DynamicArray<geo_maps_struct> tiles{Tile(0, 0), Tile(41, 0), Tile(0, 31)};
  int column = 99, row = 99;
  // Dropped right on tile 1's corner: that place is taken.
  EXPECT_EQ(SnapToNearestTile(tiles, 2, 41, 0, column, row), -1);
  EXPECT_EQ(column, 99);
  // Its own old place does not count as taken.
  EXPECT_EQ(SnapToNearestTile(tiles, 2, 2, 29, column, row), 0);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(row, 31);
}

TEST(BuilderGeometry, TieGoesToTheFirstTileAndTheFarEdge) {
  DynamicArray<geo_maps_struct> tiles{Tile(20, 0, 10, 10), Tile(0, 20, 10, 10), Tile(90, 90)};
  int column = -1, row = -1;
  // (10,10) is as far from (20,0) as from (0,20): the first tile found wins.
  ASSERT_EQ(SnapToNearestTile(tiles, 2, 10, 10, column, row), 0);
  // Column 10 is 20 from the right edge (30) and 10 from the first column (20).
  EXPECT_EQ(column, 20);
  EXPECT_EQ(row, 10);
  // Row 5 is 5 from the first row and 5 from the bottom edge: the bottom edge on a tie.
  DynamicArray<geo_maps_struct> pair{Tile(0, 0, 10, 10), Tile(90, 90)};
  ASSERT_EQ(SnapToNearestTile(pair, 1, 3, 5, column, row), 0);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(row, 10);
}

TEST(BuilderGeometry, AlignmentKeepsHexPairs) {
  struct Case {
    int grid, column, row, alignedColumn, alignedRow, roundedColumn, roundedRow;
  };
  const Case cases[] = {
      {GridHorizontalHex, 41, 31, 41, 30, 41, 32},
      {GridVerticalHex, 41, 31, 40, 31, 42, 31},
      {GridSquare, 41, 31, 41, 31, 41, 31},
      {GridVerticalHex, 40, 30, 40, 30, 40, 30},
  };
  for (const Case& c : cases) {
    geo_maps_struct tile = Tile(c.column, c.row);
    AlignTilePosition(tile, c.grid);
    EXPECT_EQ(tile.FirstColumn, c.alignedColumn) << c.grid;
    EXPECT_EQ(tile.FirstRow, c.alignedRow) << c.grid;
    DynamicArray<geo_maps_struct> list{Tile(c.column, c.row), Tile(NoValue, NoValue)};
    RoundTilePositionsUp(list, c.grid);
    EXPECT_EQ(list[0].FirstColumn, c.roundedColumn) << c.grid;
    EXPECT_EQ(list[0].FirstRow, c.roundedRow) << c.grid;
    EXPECT_EQ(list[1].FirstColumn, NoValue);
  }
}

TEST(BuilderGeometry, MirroredColumnOnHorizontalHexMaps) {
  geo_maps_struct tile = Tile(0, 0, 5, 3, 0, 1);
  AdjustMirroredColumn(tile, GridHorizontalHex);
  EXPECT_EQ(tile.FirstColumn, 0);  // mirrored at column 0 stays there
  tile.Mirror = 0;
  AdjustMirroredColumn(tile, GridHorizontalHex);
  EXPECT_EQ(tile.FirstColumn, 0);  // and unmirrored too
  tile = Tile(42, 0, 5, 3, 0, 1);
  AdjustMirroredColumn(tile, GridHorizontalHex);
  EXPECT_EQ(tile.FirstColumn, 41);
  tile.Mirror = 0;
  AdjustMirroredColumn(tile, GridHorizontalHex);
  EXPECT_EQ(tile.FirstColumn, 42);
  // Other grids keep the column.
  tile = Tile(42, 0, 5, 3, 0, 1);
  AdjustMirroredColumn(tile, GridVerticalHex);
  EXPECT_EQ(tile.FirstColumn, 42);
}

TEST(BuilderGeometry, NewTilesStartAtTheRightEdge) {
  EXPECT_EQ(RightEdgeColumn(41, GridVerticalHex), 40);
  EXPECT_EQ(RightEdgeColumn(42, GridVerticalHex), 42);
  EXPECT_EQ(RightEdgeColumn(41, GridHorizontalHex), 41);
  EXPECT_EQ(RightEdgeColumn(-1, GridSquare), 0);
}

TEST(BuilderGeometry, PreviewScaleFitsTheMap) {
  // A small map is drawn large: 20 columns across 200 pixels are 10 pixels a hex.
  EXPECT_FLOAT_EQ(FitPreviewScale(200, 100, 20, 5), 0.1f);
  EXPECT_FLOAT_EQ(FitPreviewScale(200, 100, 82, 31), 0.41f);
  EXPECT_FLOAT_EQ(FitPreviewScale(200, 100, 401, 31), 2.005f);  // the width decides
  EXPECT_FLOAT_EQ(FitPreviewScale(200, 100, 82, 250), 2.5f);    // the height decides
  EXPECT_EQ(FitPreviewScale(0, 0, 10, 10), 100000.0f);          // no preview yet: bounded
  EXPECT_EQ(FitPreviewScale(200, 100, 0, 0), 1.0f);             // no map
  // The whole map is in the preview, and fills it in one direction.
  for (const QSize map : {QSize(20, 10), QSize(41, 31), QSize(500, 20), QSize(7, 300)}) {
    const float s = FitPreviewScale(240, 180, map.width(), map.height());
    EXPECT_LE(float(map.width()) / s, 240.001f);
    EXPECT_LE(float(map.height()) / s, 180.001f);
    EXPECT_TRUE(float(map.width()) / s > 239.9f || float(map.height()) / s > 179.9f);
  }
}

TEST(BuilderGeometry, PreviewRectanglesAndHitTest) {
  const geo_maps_struct flipped = Tile(10, 4, 5, 3, 1, 0);
  EXPECT_EQ(TilePreviewRect(flipped, 1.0f, GridVerticalHex, true), QRect(QPoint(10, 4), QPoint(15, 8)));
  EXPECT_EQ(TilePreviewRect(flipped, 1.0f, GridHorizontalHex, true), QRect(QPoint(10, 4), QPoint(16, 7)));
  EXPECT_EQ(TilePreviewRect(flipped, 1.0f, GridVerticalHex, false), QRect(QPoint(10, 4), QPoint(15, 7)));
  // Flipped and mirrored keeps its size; the scale divides and truncates.
  EXPECT_EQ(TilePreviewRect(Tile(10, 4, 5, 3, 1, 1), 2.0f, GridVerticalHex, true),
            QRect(QPoint(5, 2), QPoint(7, 3)));
  DynamicArray<geo_maps_struct> tiles{Tile(0, 0, 20, 10), Tile(15, 5, 20, 10), Tile(NoValue, NoValue)};
  EXPECT_EQ(TileAtPreviewPoint(tiles, 1.0f, 16, 6), 1);   // overlap: the later tile
  EXPECT_EQ(TileAtPreviewPoint(tiles, 1.0f, 20, 10), 1);  // edges included
  EXPECT_EQ(TileAtPreviewPoint(tiles, 1.0f, 3, 3), 0);
  EXPECT_EQ(TileAtPreviewPoint(tiles, 1.0f, 36, 3), -1);
  EXPECT_EQ(TileAtPreviewPoint(tiles, 2.0f, 10, 5), 1);
}

TEST(BuilderGeometry, DragPositionsSnapDownToTheStep) {
  EXPECT_EQ(DragPosition(27, 1.0f, 10), 20);
  EXPECT_EQ(DragPosition(27, 2.0f, 10), 50);
  EXPECT_EQ(DragPosition(-15, 1.0f, 10), 0);
  EXPECT_EQ(DragPosition(9, 1.0f, 10), 0);
}

TEST(BuilderGeometry, CentreHexOfATile) {
  EXPECT_EQ(TileCentreHex(Tile(10, 4, 5, 3), 100), (10 + 2) + (4 + 1) * 100);
}
