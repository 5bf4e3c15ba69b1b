/*
 * Converts between hex indexes and column and row on the current map, checks and steps such
 * references, and does the angle arithmetic for sight lines. Map size and grid type are read from
 * globals at each call, so a reference made for one map may not fit the next.
 */
#include "HexRefs.h"

#include "GameArrays.h"
#include "HexGeometry.h"
#include "MapGlobals.h"
#include "TerrainSetLink.h"

#include <cmath>
#include <numbers>

hex_ref_struct HexRefFromIndex(int hex) {
  const int columns = MapData.Columns;
  hex_ref_struct ref;
  ref.onMap = hex >= 0 && hex < MapData.HexCount;
  ref.hexIndex = hex;
  ref.col = columns > 0 ? hex % columns : 0;
  ref.row = columns > 0 ? hex / columns : 0;
  return ref;
}

hex_ref_struct HexRefFromColRow(int column, int row) {
  hex_ref_struct ref;
  ref.hexIndex = column + row * MapData.Columns;
  ref.col = column;
  ref.row = row;
  // The index alone is not enough: with 10 columns, column -1 of row 1 gives index 9, which is a
  // real hex of row 0.
  ref.onMap = ref.hexIndex >= 0 && ref.hexIndex < MapData.HexCount && column >= 0 &&
              column < MapData.Columns && row >= 0 && row < MapData.Rows;
  return ref;
}

bool IsValidHexRef(const hex_ref_struct& ref) {
  if (!ref.onMap) return false;
  return ref.hexIndex >= 0 && ref.hexIndex < MapData.HexCount &&
         ref.hexIndex < GameArrays.hexCount() && ref.col >= 0 && ref.col < MapData.Columns &&
         ref.row >= 0 && ref.row < MapData.Rows &&
         ref.hexIndex == ref.col + ref.row * MapData.Columns;
}

void KeypadStep(int& column, int& row, int direction) {
  KeypadStepOn(TerrainGridType(), column, row, direction);
}

hex_ref_struct KeypadNeighbourRef(const hex_ref_struct& ref, int direction) {
  int column = ref.col, row = ref.row;
  KeypadStep(column, row, direction);
  hex_ref_struct next;
  next.col = column;
  next.row = row;
  next.onMap = column >= 0 && column < MapData.Columns && row >= 0 && row < MapData.Rows;
  // Computing the index off the map could name a hex on the opposite edge; HexCount is one past
  // the last hex.
  next.hexIndex = next.onMap ? column + row * MapData.Columns : MapData.HexCount;
  return next;
}

// An angle from 0 up to 360 stays in that range: 90 gives 270, 180 gives 0.
float ReverseAngle(float a) { return a >= 180 ? a - 180 : a + 180; }
int ReverseAngleInt(int a) { return a >= 180 ? a - 180 : a + 180; }

void PointAtAngle(float x, float y, float angle, float distance, bool screenUp, float& x2, float& y2) {
  const float radians = angle * std::numbers::pi_v<float> / 180.0f;
  x2 = x + distance * std::cos(radians);
  y2 = screenUp ? y - distance * std::sin(radians) : y + distance * std::sin(radians);
}

float AngleBetweenPoints(float x1, float y1, float x2, float y2) {
  return GetBearingBetweenPoints(x1, y1, x2, y2);
}
