#pragma once
// Locations as line of sight uses them: a hex of the map, or a column and row beside it (the
// sample path runs past both ends of a sight line and off the map's edges). Keypad digits name
// the directions to the neighbouring hexes: 8 up, 2 down, 4 left, 6 right, 7 9 1 3 diagonals.
#include <cstdint>

struct hex_ref_struct {
  bool onMap = false;
  int hexIndex = 0;  // row * MapData.Columns + column; off the map as each constructor says
  int col = 0;       // may lie outside the grid for a location off the map
  int row = 0;
};

// onMap when 0 <= hex < MapData.HexCount; column and row by truncating division (a negative
// index gives a negative column or row). Needs a map with at least one column.
hex_ref_struct HexRefFromIndex(int hex);
// The index is kept as computed even when the location is off the map.
hex_ref_struct HexRefFromColRow(int column, int row);
// An on-map reference whose fields agree with each other, the map and the built game arrays;
// before the game arrays are built no reference is valid.
bool IsValidHexRef(const hex_ref_struct& ref);
// On-map references are equal by index, off-map ones by column and row; never one of each.
inline bool HexRefEquals(const hex_ref_struct& a, const hex_ref_struct& b) {
  if (a.onMap != b.onMap) return false;
  if (a.onMap) return a.hexIndex == b.hexIndex;
  return a.col == b.col && a.row == b.row;
}
inline bool HexRefDiffers(const hex_ref_struct& a, const hex_ref_struct& b) { return !HexRefEquals(a, b); }

// One step of the column and row in a keypad direction on the map's grid type; the stagger is
// taken from the column (vertical hexes) or row (horizontal hexes) before the step. Directions
// the grid has no neighbour in change nothing.
void KeypadStep(int& column, int& row, int direction);
inline void KeypadStepOn(int gridType, int& column, int& row, int direction);
// The neighbour's reference; off the map it carries MapData.HexCount as its index.
hex_ref_struct KeypadNeighbourRef(const hex_ref_struct& ref, int direction);

// Bearings in degrees, counter-clockwise from the positive x axis with y pointing down.
float ReverseAngle(float a);
int ReverseAngleInt(int a);
// 0 <= a < 360; 0 for two equal points.
float AngleBetweenPoints(float x1, float y1, float x2, float y2);
// The point `distance` away from (x, y) at `angle` degrees: counter-clockwise on the screen
// (as AngleBetweenPoints measures) when `screenUp` is set, clockwise otherwise.
void PointAtAngle(float x, float y, float angle, float distance, bool screenUp, float& x2, float& y2);

// The column and row steps by grid type (1 vertical hex, 2 horizontal hex, 3 squares), the
// oddness of the column (vertical hexes) or row (horizontal hexes) and keypad direction: the
// sample points ask for neighbours many times a check, so they are read, not worked out.
struct keypad_step_struct {
  int8_t dc = 0, dr = 0;
};
inline constexpr keypad_step_struct KeypadSteps[4][2][10] = {
    {},
    // Vertical hexes: odd columns lie half a hex lower.
    {{{}, {-1, 0}, {0, 1}, {1, 0}, {}, {}, {}, {-1, -1}, {0, -1}, {1, -1}},
     {{}, {-1, 1}, {0, 1}, {1, 1}, {}, {}, {}, {-1, 0}, {0, -1}, {1, 0}}},
    // Horizontal hexes: odd rows lie half a hex to the right.
    {{{}, {-1, 1}, {}, {0, 1}, {-1, 0}, {}, {1, 0}, {-1, -1}, {}, {0, -1}},
     {{}, {0, 1}, {}, {1, 1}, {-1, 0}, {}, {1, 0}, {0, -1}, {}, {1, -1}}},
    {{{}, {-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}},
     {{}, {-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}}},
};

inline void KeypadStepOn(int gridType, int& column, int& row, int direction) {
  if (gridType < 1 || gridType > 3 || direction < 0 || direction > 9) return;
  // Odd and even of the signed value: -1 counts as odd.
  const int odd = ((gridType == 2 ? row : column) & 1) != 0 ? 1 : 0;
  const keypad_step_struct step = KeypadSteps[gridType][odd][direction];
  column += step.dc;
  row += step.dr;
}
