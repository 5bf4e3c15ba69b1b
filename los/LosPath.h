#pragma once
// The sample path of a check: points along the straight line between the two hex centres,
// extended beyond both ends, each with the hex it lies in, the length of path credited to it
// and the ground under it lowered by the earth's curvature.
#include "HexGeometry.h"
#include "LosTypes.h"

#include <cstdint>

// The map as one check reads it, taken once per check so the per-point work reads plain values.
struct los_map_struct {
  int gridType = 0;
  int hexScale = 100;  // metres per hex
  int columns = 0;
  int rows = 0;
  int hexCount = 0;
  int arrayHexes = 0;  // hexes of the built game arrays
  // The first elevation layer in draw order, the ground's source; null when the map has none.
  const DynamicArray<int32_t>* elevations = nullptr;
  // Lengths of the hex size used on every point, worked out once (CurrentLosMap).
  int half = 50;          // hexScale div 2
  int narrow = 80;        // the 0.8-hex pitch across staggered columns (rows)
  int firstBand = 90;     // the width of the first staggered column (row): 0.9 hex
  int band = 80;          // and of the others
  int corner = 30;        // how far the pointed corners reach past the centre: 0.3 hex

  // The ground of a hex: -1 outside the map or without an elevation layer.
  int hexElevation(int hex) const {
    if (hex < 0 || hex >= hexCount || !elevations) return -1;
    return hex < int(elevations->size()) ? (*elevations)[size_t(hex)] : -1;
  }
  hex_ref_struct refFromColRow(int column, int row) const {
    hex_ref_struct ref;
    ref.hexIndex = column + row * columns;
    ref.col = column;
    ref.row = row;
    ref.onMap = ref.hexIndex >= 0 && ref.hexIndex < hexCount && column >= 0 && column < columns && row >= 0 &&
                row < rows;
    return ref;
  }
  hex_ref_struct neighbour(const hex_ref_struct& ref, int direction) const;
  void hexCentre(const hex_ref_struct& ref, int& x, int& y) const {
    const int s = hexScale;
    switch (gridType) {
      case GridVerticalHex:  // odd columns half a hex down
        x = half + ref.col * narrow;
        y = half + ref.row * s + ((ref.col & 1) != 0 ? half : 0);
        break;
      case GridHorizontalHex:  // odd rows half a hex right
        x = half + ref.col * s + ((ref.row & 1) != 0 ? half : 0);
        y = half + ref.row * narrow;
        break;
      default:
        x = half + ref.col * s;
        y = half + ref.row * s;
        break;
    }
  }
};
los_map_struct CurrentLosMap();

// The centre of a location in metres: vertical hexes 0.8 hex apart across and one hex down
// (odd columns half a hex lower), horizontal hexes the other way round, squares one hex apart.
void LosHexCentreInt(const hex_ref_struct& ref, int& x, int& y);
// The hex holding a point, with the corners of hexes given to the neighbour they belong to.
hex_ref_struct PointToHexRef(float x, float y);
hex_ref_struct PointToHexRefOn(const los_map_struct& map, float x, float y);

// The ground of the location's hex (the first elevation layer in draw order; -1 off the map
// or without one) plus a height.
int HexGroundPlusHeight(const hex_ref_struct& ref, int height);
// The drop of the ground below a flat plane at a distance, whole metres; 0 within 100 m.
int EarthCurvatureDrop(int height, float distance);
// The same for height 0 at a whole distance, read from the distances at which the drop grows
// by a metre, which are found once for the run: no trigonometry for each point.
int EarthCurvatureDropAt(int distance);
// (x, y) moved by distance along a bearing in degrees (y down).
void PointAlongBearing(float x, float y, float bearing, float distance, float& x2, float& y2);
// How far a ray from (px, py) along a bearing in radians runs before it leaves the rectangle.
float RectExitDistance(float left, float top, float right, float bottom, float px, float py, float bearingRad);
// Sets a point's groundElev: its hex's ground, interpolated towards two neighbours away from
// the centre, less the curvature drop at its distance.
void GroundAtPathPoint(const los_map_struct& map, DynamicArray<lospath_struct>& path, int index, bool curvature);

struct los_sample_struct {
  int spotterPoint = 0;
  int targetPoint = 0;
  int pointCount = 0;
  float spacing = 0;
  float stepDx = 0, stepDy = 0;
  float bearingRad = 0, reverseBearingRad = 0;
  float centreDistance = 0;
};
// Fills `path` with the points from spotter S to target T: e points behind each end
// (e - 1 behind the target), about s0 metres apart, fewer than 10,000 in all. Spotter and
// target in one hex look a random short way in a random direction.
los_sample_struct SampleLosPath(const los_map_struct& map, const hex_ref_struct& S, const hex_ref_struct& T, float s0,
                                int e, bool curvature, DynamicArray<lospath_struct>& path);

// The generator of the random direction and distance within one hex; tests seed it.
void SeedLosRandom(uint32_t seed);
