/*
 * Answers questions of position on grids of vertical hexes, horizontal hexes or squares:
 * neighbours, directions, centres, bearings, distances and column letters. A hex number is its row
 * times the columns plus its column, both from 0, and directions are keypad digits, with 8 up and
 * 6 right. Several functions only supply the current grid type and map size to a general one.
 * Directions come about in two ways: StepOffsets works by row and column, while AngleToDirection
 * goes by the bearing between centres, which StepPathTowardHex asks for anew at each step.
 */
#include "HexGeometry.h"

#include "MapGlobals.h"
#include "MapViewState.h"
#include "TerrainSetLink.h"

#include <cmath>
#include <numbers>

// Neighbours are listed clockwise, from straight up on vertical hexes and squares and from the
// upper right on horizontal hexes. A missing one becomes -1 but keeps its place, so a place always
// means the same side. The result is the number of places, 0 for an unknown grid.
int HexNeighboursInto(int gridType, int columns, int hexCount, int hex, int out[8]) {
  const int C = columns;
  const int c = C > 0 ? hex % C : 0;
  const int r = C > 0 ? hex / C : 0;
  int n = 0;
  switch (gridType) {
    case GridVerticalHex:
      // Odd columns sit half a hex lower, so an even column finds its side neighbours in its own
      // row and the one above: with 10 columns, hex 12 has 2, 3, 13, 22, 11 and 1.
      if ((c & 1) == 0) {
        out[0] = hex - C;
        out[1] = hex - C + 1;
        out[2] = hex + 1;
        out[3] = hex + C;
        out[4] = hex - 1;
        out[5] = hex - C - 1;
      } else {
        out[0] = hex - C;
        out[1] = hex + 1;
        out[2] = hex + C + 1;
        out[3] = hex + C;
        out[4] = hex + C - 1;
        out[5] = hex - 1;
      }
      n = 6;
      break;
    case GridHorizontalHex:
      // Odd rows sit half a hex to the right, so an even row finds the hexes above and below it in
      // its own column and the one before: with 10 columns, hex 23 has 13, 24, 33, 32, 22 and 12.
      if ((r & 1) == 0) {
        out[0] = hex - C;
        out[1] = hex + 1;
        out[2] = hex + C;
        out[3] = hex + C - 1;
        out[4] = hex - 1;
        out[5] = hex - C - 1;
      } else {
        out[0] = hex - C + 1;
        out[1] = hex + 1;
        out[2] = hex + C + 1;
        out[3] = hex + C;
        out[4] = hex - 1;
        out[5] = hex - C;
      }
      n = 6;
      break;
    case GridSquare:
      out[0] = hex - C;
      out[1] = hex - C + 1;
      out[2] = hex + 1;
      out[3] = hex + C + 1;
      out[4] = hex + C;
      out[5] = hex + C - 1;
      out[6] = hex - 1;
      out[7] = hex - C - 1;
      n = 8;
      break;
    default:
      return 0;
  }
  for (int i = 0; i < n; ++i) {
    const int v = out[i];
    // The column test catches the wrap from the last column of one row to the next row.
    if (C <= 0 || v < 0 || v >= hexCount || std::abs(v % C - c) > 1) out[i] = -1;
  }
  return n;
}

void GetHexNeighboursOf(int gridType, int columns, int hexCount, int hex, DynamicArray<int>& list) {
  int out[8];
  const int n = HexNeighboursInto(gridType, columns, hexCount, hex, out);
  if (n == 0) {
    // Unknown grid: the list keeps its entries and only the range check runs.
    for (int& v : list)
      if (v < 0 || v >= hexCount || columns <= 0 || std::abs(v % columns - hex % columns) > 1) v = -1;
    return;
  }
  list.assign(out, out + n);
}

void GetHexNeighbours(int hex, DynamicArray<int>& list) {
  GetHexNeighboursOf(TerrainGridType(), MapData.Columns, MapData.HexCount, hex, list);
}

bool FindNeighbourPosition(int a, int b, int& position) {
  int out[8];
  const int n = HexNeighboursInto(TerrainGridType(), MapData.Columns, MapData.HexCount, a, out);
  for (int i = 0; i < n; ++i) {
    // Missing neighbours are -1 in the list, so without the test of b a value of -1 would match
    // one of them.
    if (out[i] == b && b >= 0) {
      position = i;
      return true;
    }
  }
  position = -1;
  return false;
}

namespace {
// Row and column offsets of one keypad step; false for no move.
bool StepOffsets(int gridType, int c, int r, int direction, int& dr, int& dc) {
  dr = 0;
  dc = 0;
  const bool oddC = (c & 1) != 0;
  const bool oddR = (r & 1) != 0;
  switch (gridType) {
    case GridVerticalHex:
      switch (direction) {
        case 8: dr = -1; return true;
        // An odd column sits lower, so its upper right neighbour is in the same row; an even
        // column's is one row up.
        case 9: dr = oddC ? 0 : -1; dc = 1; return true;
        case 3: dr = oddC ? 1 : 0; dc = 1; return true;
        case 2: dr = 1; return true;
        case 1: dr = oddC ? 1 : 0; dc = -1; return true;
        case 7: dr = oddC ? 0 : -1; dc = -1; return true;
        default: return false;
      }
    case GridHorizontalHex:
      switch (direction) {
        case 9: dr = -1; dc = oddR ? 1 : 0; return true;
        case 6: dc = 1; return true;
        case 3: dr = 1; dc = oddR ? 1 : 0; return true;
        case 1: dr = 1; dc = oddR ? 0 : -1; return true;
        case 4: dc = -1; return true;
        case 7: dr = -1; dc = oddR ? 0 : -1; return true;
        default: return false;
      }
    case GridSquare:
      switch (direction) {
        case 8: dr = -1; return true;
        case 9: dr = -1; dc = 1; return true;
        case 6: dc = 1; return true;
        case 3: dr = 1; dc = 1; return true;
        case 2: dr = 1; return true;
        case 1: dr = 1; dc = -1; return true;
        case 4: dc = -1; return true;
        case 7: dr = -1; dc = -1; return true;
        default: return false;
      }
    default:
      return false;
  }
}
}  // namespace

// Gives -1 for a number that is no digit and the hex itself for a digit without a move. The result
// is not held to the map: with 10 columns, direction 8 from hex 3 gives -7, so callers must check
// it.
int NeighbourInDirectionOf(int gridType, int columns, int hex, int direction) {
  if (direction < 0 || direction > 9) return -1;
  if (columns <= 0) return hex;
  const int c = hex % columns;
  const int r = hex / columns;
  int dr, dc;
  if (!StepOffsets(gridType, c, r, direction, dr, dc)) return hex;
  return (r + dr) * columns + (c + dc);
}

int GetNeighbourInDirection(int hex, int direction) {
  return NeighbourInDirectionOf(TerrainGridType(), MapData.Columns, hex, direction);
}

// Tries each direction from a until one lands on b, so only adjacent hexes have an answer; the
// same hex gives 0 and others -1. Comparing row and column apart keeps the last hex of a row from
// counting as next to the first of the following row.
int GetDirectionBetweenHexes(int a, int b) {
  const int gridType = TerrainGridType();
  if (gridType < 1 || gridType > 3) return -1;
  if (a == b) return 0;
  const int C = MapData.Columns;
  if (C <= 0) return -1;
  const int ca = a % C, ra = a / C;
  const int cb = b % C, rb = b / C;
  static const int directions[] = {8, 9, 6, 3, 2, 1, 4, 7};
  for (int d : directions) {
    int dr, dc;
    if (StepOffsets(gridType, ca, ra, d, dr, dc) && ra + dr == rb && ca + dc == cb) return d;
  }
  return -1;
}

// Centres are in map units in which a square is 100 wide, while vertical hexes lie 80 apart from
// column to column. With 10 columns, vertical hex 13 is column 3 of row 1, so x is 3 * 80 + 40 =
// 280 and y is 100 + 50 + 50 = 200.
void GetHexCentre(int hex, float& x, float& y) {
  const int C = MapData.Columns;
  const int c = C > 0 ? hex % C : 0;
  const int r = C > 0 ? hex / C : 0;
  switch (TerrainGridType()) {
    case GridVerticalHex:
      x = float(c * 80 + 40);
      y = float(r * 100 + 50 + ((c & 1) ? 50 : 0));
      break;
    case GridHorizontalHex:
      x = float(c * 100 + 50 + ((r & 1) ? 50 : 0));
      y = float(r * 80 + 40);
      break;
    case GridSquare:
      x = float(c * 100 + 50);
      y = float(r * 100 + 50);
      break;
    default:
      x = 0;
      y = 0;
  }
}

void GetHexCentrePoint(int hex, int& x, int& y) {
  float fx, fy;
  GetHexCentre(hex, fx, fy);
  x = static_cast<int>(fx);
  y = static_cast<int>(fy);
}

// Moves atan2's range, which reaches from minus pi to pi, to 0 up to a full turn.
double NormalisedAtan2(double y, double x) {
  double a = std::atan2(y, x);
  if (a < 0) a += 2 * std::numbers::pi;
  return a;
}

// Degrees run counterclockwise from the right. As y grows downward, dy is negated: from (0, 0) to
// (10, -10) is 45, up and to the right. Points on one axis return exact values without any
// rounding, and equal points give 0.
float GetBearingBetweenPoints(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  if (dx == 0 && dy == 0) return 0;
  if (dx == 0) return dy < 0 ? 90.0f : 270.0f;
  if (dy == 0) return dx > 0 ? 0.0f : 180.0f;
  float degrees = static_cast<float>(NormalisedAtan2(-dy, dx)) * (180.0f / std::numbers::pi_v<float>);
  if (degrees < 0) degrees += 360;
  // Single-precision rounding can land exactly on 360 for a tiny negative angle.
  if (degrees >= 360) degrees -= 360;
  return degrees;
}

float GetAngleBetweenHexes(int a, int b) {
  if (a == b) return 0;
  int x1, y1, x2, y2;
  GetHexCentrePoint(a, x1, y1);
  GetHexCentrePoint(b, x2, y2);
  return std::trunc(GetBearingBetweenPoints(float(x1), float(y1), float(x2), float(y2)));
}

int AngleToDirection(int a, int b) {
  return DirectionForAngle(TerrainGridType(), static_cast<int>(GetAngleBetweenHexes(a, b)));
}

// Expects whole degrees from 0 to 359, as GetAngleBetweenHexes returns them.
int DirectionForAngle(int gridType, int A) {
  switch (gridType) {
    case GridVerticalHex:
      // Each sector is 60 degrees wide with its neighbour's bearing inside it, so 90, straight up,
      // gives 8.
      if (A < 60) return 9;
      if (A < 120) return 8;
      if (A < 180) return 7;
      if (A < 240) return 1;
      if (A < 300) return 2;
      return 3;
    case GridHorizontalHex:
      if (A < 30 || A > 330) return 6;
      if (A < 90) return 9;
      if (A < 150) return 7;
      if (A < 210) return 4;
      if (A < 270) return 1;
      return 3;
    case GridSquare:
      // Sectors are 45 degrees wide, and their edges at 22.5, 67.5 and so on are rounded up to
      // whole degrees: 45 lies between 23 and 68 and gives 9.
      if (A < 23 || A > 338) return 6;
      if (A < 68) return 9;
      if (A < 113) return 8;
      if (A < 158) return 7;
      if (A < 203) return 4;
      if (A < 248) return 1;
      if (A < 293) return 2;
      return 3;
    default:
      return 0;
  }
}

// The list receives the path with both ends, and the result is its length. When b is not reached
// in time the list is emptied and the result is 0.
int StepPathTowardHex(int a, int b, DynamicArray<int>& list) {
  list.clear();
  list.push_back(a);
  int current = a;
  // At most 8 entries, so the loop runs at most 8 times.
  while (true) {
    const int direction = AngleToDirection(current, b);
    current = GetNeighbourInDirection(current, direction);
    list.push_back(current);
    // This comes before the test for b, so a path of seven steps, eight entries, is the longest
    // one accepted.
    if (list.size() > 8) {
      list.clear();
      return 0;
    }
    if (current == b) break;
  }
  return static_cast<int>(list.size());
}

float GetPointDistance(int x1, int y1, int x2, int y2) {
  const float dx = std::fabs(float(x1) - float(x2));
  const float dy = std::fabs(float(y1) - float(y2));
  if (dx == 0) return dy;
  if (dy == 0) return dx;
  return std::sqrt(dx * dx + dy * dy);
}

// Takes an angle from 0 to 360, counterclockwise from the right. Above 180 it uses the mirrored
// angle and turns the y offset round: 270 becomes 90, so a distance of 10 from (0, 0) ends at (0,
// 10), straight down.
void OffsetPointByAngle(int x, int y, float angle, int distance, int& px, int& py) {
  float theta = angle;
  bool negate = false;
  if (angle > 180) {
    theta = 360 - angle;
    negate = true;
  }
  const double radians = double(theta) * std::numbers::pi / 180.0;
  const int ox = static_cast<int>(std::trunc(std::cos(radians) * distance));
  int oy = static_cast<int>(std::trunc(std::sin(radians) * distance));
  if (negate) oy = -oy;
  px = x + ox;
  py = y - oy;
}

int PointToHex(float x, float y) {
  return PointToHexOn(TerrainGridType(), MapData.Columns, MapData.Rows, x, y);
}

// A negative value has a fraction of 0 or less, so a positive threshold cuts it toward 0: at 0.5,
// 2.5 becomes 3 and -2.7 becomes -2.
float RoundAtFraction(float value, float threshold) {
  const float whole = std::trunc(value);
  return (value - whole) >= threshold ? whole + 1 : whole;
}

int RoundHalfUp(float value) { return static_cast<int>(RoundAtFraction(value, 0.5f)); }

// Extends both segments to lines y = m * x + b, takes their crossing and tests whether the rounded
// point lies within both. For (0, 0) to (10, 10) and (0, 10) to (10, 0), X is (10 - 0) / (1 + 1) =
// 5 and Y is 5.
bool SegmentsIntersect(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                       float y4, QPoint& point) {
  const float dx1 = x2 - x1, dy1 = y2 - y1;
  const float dx2 = x4 - x3, dy2 = y4 - y3;
  float X, Y;
  // Parallel lines count as not crossing, even when they lie on each other. A single vertical one
  // is handled apart, as its slope would divide by zero.
  if (dx1 == 0 && dx2 == 0) return false;
  if (dx1 == 0) {
    const float m2 = dy2 / dx2, b2 = y3 - x3 * m2;
    X = x1;
    Y = m2 * X + b2;
  } else if (dx2 == 0) {
    const float m1 = dy1 / dx1, b1 = y1 - x1 * m1;
    X = x3;
    Y = m1 * X + b1;
  } else {
    const float m1 = dy1 / dx1, b1 = y1 - x1 * m1;
    const float m2 = dy2 / dx2, b2 = y3 - x3 * m2;
    if (m1 == m2) return false;
    X = (b2 - b1) / (m1 - m2);
    Y = m2 * X + b2;
  }
  // The point is written before the range test, so it can change even when the result is false.
  point = QPoint(RoundHalfUp(X), RoundHalfUp(Y));
  const float px = float(point.x()), py = float(point.y());
  auto within = [](float v, float a, float b) { return v >= std::min(a, b) && v <= std::max(a, b); };
  return within(px, x1, x2) && within(py, y1, y2) && within(px, x3, x4) && within(py, y3, y4);
}

// The straight distance in rows and columns, rounded up, not a count of steps: 3 columns and 4
// rows apart gives 5, one of each gives 2.
int GetHexGridDistance(int a, int b) {
  if (a == b) return 0;
  const int C = MapData.Columns;
  if (C <= 0) return 0;
  const float dc = float(a % C - b % C);
  const float dr = float(a / C - b / C);
  const float root = std::sqrt(dc * dc + dr * dr);
  return static_cast<int>(std::ceil(root));
}

// Letters count from A as 1, so AB is 1 * 26 + 2 = 28, index 27. The text must be capitals A to Z;
// an empty one gives -1.
int ColumnLettersToIndex(const QString& text) {
  // Seven letters already exceed every column count; longer texts would overflow.
  long long sum = 0;
  for (QChar ch : text) {
    sum = sum * 26 + (ch.unicode() - 64);
    if (sum > 0x7FFFFFFFLL) return -1;
  }
  return static_cast<int>(sum - 1);
}

QString ColumnIndexToLetters(int index) {
  QString text;
  if (index < 0) return text;
  long long n = static_cast<long long>(index) + 1;
  while (n > 0) {
    // There is no letter for zero, hence the n - 1: index 27 starts with n = 28, gives B, goes on
    // with n = 1 and puts A in front.
    const int rem = static_cast<int>((n - 1) % 26);
    text.prepend(QChar('A' + rem));
    n = (n - 1) / 26;
  }
  return text;
}

// Cuts the letters to fit and ends them with a zero byte; a size of 0 or less leaves the buffer
// untouched.
void ColumnIndexToLetters(int index, char* buffer, int size) {
  if (size <= 0) return;
  const QByteArray letters = ColumnIndexToLetters(index).toLatin1();
  const int n = std::min<int>(letters.size(), size - 1);
  for (int i = 0; i < n; ++i) buffer[i] = letters[i];
  buffer[n] = 0;
}

// The scroll position counts columns and rows: with 10 columns, top left hex 23 gives (3, 2).
void SyncScrollFromTopLeftHex() {
  const int C = MapData.Columns;
  if (C <= 0) {
    ScrollPosition = QPoint(0, 0);
    return;
  }
  ScrollPosition = QPoint(ViewTopLeftHex % C, ViewTopLeftHex / C);
}
