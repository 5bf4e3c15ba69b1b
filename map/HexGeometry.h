#pragma once
// Cell geometry of the three grid types: hex index, neighbours, keypad directions, centres in
// map units, angles, distances and the cell under a point.
//
// A cell is addressed by row * MapData.Columns + column; MapData.HexCount stands for a point
// off the map and -1 for a missing neighbour. The grid type is the terrain set's
// (TerrainGridType): 1 vertical hexes (odd columns half a hex lower), 2 horizontal hexes (odd
// rows half a hex to the right), 3 squares. One cell measures 80 x 100 map units (vertical
// hex), 100 x 80 (horizontal hex) or 100 x 100 (square).
//
// Keypad directions: 8 N, 9 NE, 6 E, 3 SE, 2 S, 1 SW, 4 W, 7 NW; 5 and 0 do not move.
// Angles are degrees counter-clockwise from east with y pointing down (90 is up).
#include "ArrayHelpers.h"

#include <QPoint>
#include <QString>

#include <cstdint>

enum GridTypeCode : int { GridVerticalHex = 1, GridHorizontalHex = 2, GridSquare = 3 };

// Neighbours in the fixed order of the grid type (vertical: N NE SE S SW NW; horizontal:
// NE E SE SW W NW; square: N NE E SE S SW W NW), -1 where there is none.
void GetHexNeighbours(int hex, DynamicArray<int>& list);
void GetHexNeighboursOf(int gridType, int columns, int hexCount, int hex, DynamicArray<int>& list);
// Fills `out` (6 or 8 entries) without allocating; returns the number of entries (0 for an
// unknown grid type).
int HexNeighboursInto(int gridType, int columns, int hexCount, int hex, int out[8]);
// True and b's position in a's neighbour list; false and -1 when b is not a neighbour.
bool FindNeighbourPosition(int a, int b, int& position);
// One step in a keypad direction, unchecked: off-map results are returned as they come
// (a step west from column 0 lands on the row above). -1 for a direction outside 0..9.
int GetNeighbourInDirection(int hex, int direction);
int NeighbourInDirectionOf(int gridType, int columns, int hex, int direction);
// The keypad direction from a to an adjacent b; 0 when equal; -1 otherwise.
int GetDirectionBetweenHexes(int a, int b);

void GetHexCentre(int hex, float& x, float& y);
void GetHexCentrePoint(int hex, int& x, int& y);
float GetBearingBetweenPoints(float x1, float y1, float x2, float y2);
float GetAngleBetweenHexes(int a, int b);
double NormalisedAtan2(double y, double x);
int AngleToDirection(int a, int b);
// The keypad direction whose sector holds a whole-degree angle on a grid type; 0 otherwise.
int DirectionForAngle(int gridType, int angle);
// Cells of a straight walk from a to b (a included); 0 and an empty list past 8 cells.
int StepPathTowardHex(int a, int b, DynamicArray<int>& list);
float GetPointDistance(int x1, int y1, int x2, int y2);
void OffsetPointByAngle(int x, int y, float angle, int distance, int& px, int& py);

// The cell holding a point in map units; MapData.HexCount off the map. Cells are rectangles.
int PointToHex(float x, float y);
// The same for an explicit grid; hexCount = columns * rows.
inline int PointToHexOn(int gridType, int columns, int rows, float x, float y) {
  // Truncate toward zero, then one lower for a negative coordinate: left of or above the map
  // is always off the map.
  auto divide = [](float value, int size) {
    float f = value / static_cast<float>(size);
    // Far-off or invalid coordinates (NaN too) are clamped before the conversion to int.
    if (!(f >= -2e9f)) f = -2e9f;
    if (!(f <= 2e9f)) f = 2e9f;
    const int q = static_cast<int>(f);
    return value < 0 ? q - 1 : q;
  };
  int c, r;
  switch (gridType) {
    case GridVerticalHex:
      c = divide(x, 80);
      y -= static_cast<float>((c & 1) * 50);  // odd columns sit half a cell lower
      r = divide(y, 100);
      break;
    case GridHorizontalHex:
      r = divide(y, 80);
      x -= static_cast<float>((r & 1) * 50);  // odd rows sit half a cell to the right
      c = divide(x, 100);
      break;
    case GridSquare:
      c = divide(x, 100);
      r = divide(y, 100);
      break;
    default:
      return columns * rows;
  }
  if (c < 0 || c >= columns || r < 0 || r >= rows) return columns * rows;
  return r * columns + c;
}

bool SegmentsIntersect(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                       float y4, QPoint& point);
float RoundAtFraction(float value, float threshold);
int RoundHalfUp(float value);
// ceil of the straight column/row distance, ignoring the stagger.
int GetHexGridDistance(int a, int b);

// Spreadsheet-style column letters: 0 A, 25 Z, 26 AA; -1 and "" map to each other.
int ColumnLettersToIndex(const QString& text);
QString ColumnIndexToLetters(int index);
// Writes the letters NUL-ended into `buffer` of `size` bytes (at least 8 fits every int index).
void ColumnIndexToLetters(int index, char* buffer, int size);

// ScrollPosition = column and row of ViewTopLeftHex.
void SyncScrollFromTopLeftHex();
