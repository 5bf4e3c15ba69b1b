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

void KeypadStepOn(int gridType, int& column, int& row, int direction) {
  int dc = 0, dr = 0;
  // Odd and even of the signed value: -1 counts as odd.
  const bool oddColumn = (column & 1) != 0;
  const bool oddRow = (row & 1) != 0;
  switch (gridType) {
    case GridVerticalHex:
      switch (direction) {
        case 1: dc = -1; dr = oddColumn ? 1 : 0; break;
        case 2: dr = 1; break;
        case 3: dc = 1; dr = oddColumn ? 1 : 0; break;
        case 7: dc = -1; dr = oddColumn ? 0 : -1; break;
        case 8: dr = -1; break;
        case 9: dc = 1; dr = oddColumn ? 0 : -1; break;
        default: break;
      }
      break;
    case GridHorizontalHex:
      switch (direction) {
        case 1: dc = oddRow ? 0 : -1; dr = 1; break;
        case 3: dc = oddRow ? 1 : 0; dr = 1; break;
        case 4: dc = -1; break;
        case 6: dc = 1; break;
        case 7: dc = oddRow ? 0 : -1; dr = -1; break;
        case 9: dc = oddRow ? 1 : 0; dr = -1; break;
        default: break;
      }
      break;
    case GridSquare:
      switch (direction) {
        case 1: dc = -1; dr = 1; break;
        case 2: dr = 1; break;
        case 3: dc = 1; dr = 1; break;
        case 4: dc = -1; break;
        case 6: dc = 1; break;
        case 7: dc = -1; dr = -1; break;
        case 8: dr = -1; break;
        case 9: dc = 1; dr = -1; break;
        default: break;
      }
      break;
    default:
      break;
  }
  column += dc;
  row += dr;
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
  next.hexIndex = next.onMap ? column + row * MapData.Columns : MapData.HexCount;
  return next;
}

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
