#pragma once
// The sample path of a check: points along the straight line between the two hex centres,
// extended beyond both ends, each with the hex it lies in, the length of path credited to it
// and the ground under it lowered by the earth's curvature.
#include "HexGeometry.h"
#include "HexRefs.h"
#include "LosTypes.h"

#include <cmath>
#include <cstdint>
#include <numbers>

// The map as one check reads it, taken once per check so the per-point work reads plain values.
struct los_map_struct {
  int gridType = 0;
  int hexScale = 100;  // metres per hex
  int columns = 0;
  int rows = 0;
  int hexCount = 0;
  int arrayHexes = 0;  // hexes of the built game arrays
  // The values of the first elevation layer in draw order, the ground's source: the first
  // groundHexes hexes have one (none when the map has no such layer).
  const int32_t* groundValues = nullptr;
  int groundHexes = 0;
  // Lengths of the hex size used on every point, worked out once (CurrentLosMap).
  int half = 50;          // hexScale div 2
  int narrow = 80;        // the 0.8-hex pitch across staggered columns (rows)
  int firstBand = 90;     // the width of the first staggered column (row): 0.9 hex
  int band = 80;          // and of the others
  int corner = 30;        // how far the pointed corners reach past the centre: 0.3 hex
  float third = 100.0f / 3;  // within a third of a hex of the centre the ground is the hex's own
  int thirdWhole = 33;       // its whole metres: a whole offset passes the third as it passes this
  // Half the sides of the box round a hex centre that lies wholly in the hex, whatever the
  // rounding of the look-up (PointToHexRefOn): -1 for none.
  float innerX = -1, innerY = -1;
  // The step to each neighbour on this grid (as KeypadStepOn makes it) and the move of the
  // centre it makes, by the oddness of the column (vertical hexes) or row (horizontal hexes)
  // and keypad direction: the points look their neighbours up many times a check. Worked out
  // once for each grid type and hex size the program meets (NeighbourStepsOf).
  struct neighbour_step_struct {
    int dc = 0, dr = 0, dx = 0, dy = 0;
    // The line from a centre towards the neighbour's as the ground's interpolation draws it,
    // its end moved off the centre's row and column (`ex`, `ey` from the centre): its slope
    // and length, the same from every centre whose coordinates floats hold exactly.
    int ex = 1, ey = 1;
    float slope = 1, length = 0;
  };
  const neighbour_step_struct (*steps)[10] = nullptr;
  // The step of a neighbour off the map, which stands at the own centre.
  const neighbour_step_struct* stayStep = nullptr;
  // Every centre of the map and of the hexes round it lies within the range where floats hold
  // whole numbers exactly (so the steps' lines hold from each).
  bool exactCentres = false;
  int oddnessOf(const hex_ref_struct& ref) const { return (gridType == GridHorizontalHex ? ref.row : ref.col) & 1; }

  // The ground of a hex: -1 outside the map or without an elevation layer.
  int hexElevation(int hex) const { return unsigned(hex) < unsigned(groundHexes) ? groundValues[hex] : -1; }
  hex_ref_struct refFromColRow(int column, int row) const {
    hex_ref_struct ref;
    ref.hexIndex = column + row * columns;
    ref.col = column;
    ref.row = row;
    ref.onMap = ref.hexIndex >= 0 && ref.hexIndex < hexCount && column >= 0 && column < columns && row >= 0 &&
                row < rows;
    return ref;
  }
  hex_ref_struct neighbour(const hex_ref_struct& ref, int direction) const {
    int column = ref.col, row = ref.row;
    KeypadStepOn(gridType, column, row, direction);
    hex_ref_struct next;
    next.col = column;
    next.row = row;
    next.onMap = column >= 0 && column < columns && row >= 0 && row < rows;
    next.hexIndex = next.onMap ? column + row * columns : hexCount;
    return next;
  }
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
// The distances from .. to - 1 at which the drop is `drop` m (EarthCurvatureDropAt), or an
// empty span when they are not known.
void CurvatureDropSpan(int drop, int& from, int& to);

// What the points of one path share, worked out once: the offsets along its angle, the drop
// from one distance to the next, the ground of the hex it is in and of that hex's neighbours.
// The offset of a whole distance along an angle in degrees, as OffsetPointByAngle gives it,
// with the sine and cosine taken once for every point of the line.
struct angle_offsets {
  double cosine = 1;
  // The sine with the sign the offset takes: a product's rounding and the truncation towards
  // zero are the same either side of zero, so negating before gives what negating after does,
  // without a test for each point.
  double signedSine = 0;
  angle_offsets() = default;
  explicit angle_offsets(float angle) {
    float theta = angle;
    bool negate = false;
    if (angle > 180) {
      theta = 360 - angle;
      negate = true;
    }
    const double radians = double(theta) * std::numbers::pi / 180.0;
    cosine = std::cos(radians);
    const double sine = std::sin(radians);
    signedSine = negate ? -sine : sine;
  }
  void at(int x, int y, int distance, int& px, int& py) const {
    const int ox = static_cast<int>(cosine * distance);
    const int oy = static_cast<int>(signedSine * distance);
    px = x + ox;
    py = y - oy;
  }
};

// EarthCurvatureDropAt for the points of one path, which ask at neighbouring distances: the
// answer holds from the distance where the drop last grew to the next.
struct curvature_drop_struct {
  int from = 0, to = 100, drop = 0;  // drop holds for distances from .. to - 1
  int at(int distance) {
    if (distance >= from && distance < to) return drop;
    // Far out the drop grows every few points: the next span is mostly where the point is.
    if (distance >= to && from < to) {
      int nextFrom, nextTo;
      CurvatureDropSpan(drop + 1, nextFrom, nextTo);
      if (distance >= nextFrom && distance < nextTo) {
        ++drop, from = nextFrom, to = nextTo;
        return drop;
      }
    }
    drop = EarthCurvatureDropAt(distance);
    CurvatureDropSpan(drop, from, to);
    if (distance < from || distance >= to) from = to = distance;  // not held: ask again
    return drop;
  }
};

// The ground of a hex and of its neighbours as the points of one hex read it, looked up once
// while the line stays in the hex.
struct hex_ground_struct {
  int hex = -1;
  hex_ref_struct ref;
  float ground = 0;
  int icx = 0, icy = 0;
  float cx = 0, cy = 0;
  float innerX = -1, innerY = -1;  // the map's inner box, none off the map
  // Nothing of a neighbour is read before its look-up sets it, so only `known` starts set:
  // a check makes a few of these for its points.
  struct neighbour_struct {
    uint32_t known = 0;  // the hex's turn it was looked up for
    float ground, x, y;
    // The line from the own centre towards it (its end moved off the centre's row and
    // column) as the ground's interpolation draws it: slope, offset and length, worked out
    // for the first point that leans on it.
    bool line;
    float slope, offset, length;
  };
  neighbour_struct neighbours[10];
  uint32_t turn = 1;  // counts the hexes the points have been in
  curvature_drop_struct drop;

  void of(const los_map_struct& map, const hex_ref_struct& r) {
    if (r.hexIndex == hex) return;
    hex = r.hexIndex;
    ref = r;
    ground = float(map.hexElevation(r.hexIndex));
    map.hexCentre(r, icx, icy);
    cx = float(icx), cy = float(icy);
    innerX = r.onMap ? map.innerX : -1;
    innerY = r.onMap ? map.innerY : -1;
    ++turn;
  }
  // Whether a point lies in the box round the centre, so in this hex.
  bool holds(float x, float y) const { return std::fabs(x - cx) < innerX && std::fabs(y - cy) < innerY; }
  // A neighbour off the map stands in the own hex, with the own ground.
  neighbour_struct& neighbour(const los_map_struct& map, const hex_ref_struct& r, int direction) {
    neighbour_struct& n = neighbours[direction];
    if (n.known != turn) lookUp(map, r, direction, n);
    return n;
  }
  // The first look at a neighbour from this hex: a few steps of a table, laid into the loop.
  void lookUp(const los_map_struct& map, const hex_ref_struct& r, int direction, neighbour_struct& n) {
    n.known = turn;
    n.line = false;
    const los_map_struct::neighbour_step_struct& step = map.steps[map.oddnessOf(r)][direction];
    const int column = r.col + step.dc, row = r.row + step.dr;
    const bool off = column < 0 || column >= map.columns || row < 0 || row >= map.rows;
    if (off) {
      n.ground = ground, n.x = cx, n.y = cy;
    } else {
      n.ground = float(map.hexElevation(column + row * map.columns));
      n.x = float(icx + step.dx), n.y = float(icy + step.dy);
    }
    if (map.exactCentres) {
      const los_map_struct::neighbour_step_struct& line = off ? *map.stayStep : step;
      n.slope = line.slope;
      n.offset = float(icy + line.ey) - float(icx + line.ex) * line.slope;
      n.length = line.length;
      n.line = true;
    }
  }
};

// Sets a point's groundElev (GroundAtPathPoint), with the point's hex kept in `hex`.
void GroundAtPoint(const los_map_struct& map, lospath_struct& p, bool curvature, hex_ground_struct& hex);

// (x, y) moved by distance along a bearing in degrees (y down).
void PointAlongBearing(float x, float y, float bearing, float distance, float& x2, float& y2);
// How far a ray from (px, py) along a bearing in radians runs before it leaves the rectangle.
float RectExitDistance(float left, float top, float right, float bottom, float px, float py, float bearingRad);
// A bearing as RectExitDistance reads it: its screen angle, its turn and their sine and cosine,
// worked out once for every step of a line.
struct exit_bearing {
  float screen = 0, travel = 0, cosine = 1, sine = 0;
  // Within a degree of an axis the ray leaves by the side it points at: 0 right, 1 bottom,
  // 2 left, 3 top; -1 off the axes. (A bearing made with no angle runs along the x axis.)
  int axis = 0;
  exit_bearing() = default;
  explicit exit_bearing(float bearingRad);
};
float RectExitDistance(float left, float top, float right, float bottom, float px, float py,
                       const exit_bearing& bearing);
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
// What takes the points of a path as the sampling fills them, in path order: begin once the
// ends' points (the spotter's and the target's) and those behind the spotter are filled, then
// the points from the first on, a few at a time, as soon as they and the lengths credited to
// them are known.
struct los_point_sink {
  virtual void begin(const los_sample_struct& sample) = 0;
  virtual void filled(int first, int last) = 0;

 protected:
  ~los_point_sink() = default;
};

// Fills `path` with the points from spotter S to target T: e points behind each end
// (e - 1 behind the target), about s0 metres apart, fewer than 10,000 in all. Spotter and
// target in one hex look a random short way in a random direction.
los_sample_struct SampleLosPath(const los_map_struct& map, const hex_ref_struct& S, const hex_ref_struct& T, float s0,
                                int e, bool curvature, DynamicArray<lospath_struct>& path,
                                los_point_sink* sink = nullptr);

// The same with only `behind` points behind the spotter and `beyond` behind the target; the
// step is chosen as for the whole path of extension count e, so the points are the same.
los_sample_struct SampleLosPathPart(const los_map_struct& map, const hex_ref_struct& S, const hex_ref_struct& T,
                                    float s0, int e, bool curvature, DynamicArray<lospath_struct>& path, int behind,
                                    int beyond, los_point_sink* sink = nullptr);

// How SampleLosPath lays out a line: the spotter's centre, the points from the spotter to the
// target, the spacing and bearings (the random ones within one hex drawn here).
struct los_line_plan {
  int csx = 0, csy = 0;
  int steps = 1;  // the target lies this many points past the spotter
  // The target's distance from the spotter's point as the sampling reaches it: the spacing
  // added up once for every point to it.
  float targetDistance = 0;
  float bearing = 0;  // degrees
  los_sample_struct sample;  // without the step offsets
};
los_line_plan PlanLosLine(const los_map_struct& map, const hex_ref_struct& S, const hex_ref_struct& T, float s0,
                          int e);

// One step of the lengths credited in hexes: what the step from `previous` into `current`
// credits to the current point, with in `spill` what it credits to the next one (0 for none).
float CreditStep(const los_map_struct& map, const lospath_struct& previous, const lospath_struct& current,
                 float spacing, const exit_bearing& bearing, float& spill);

// What the steps of one line out of a hex credit (CreditStep), by the place of the step's first
// point in its hex. That rectangle's sides lie whole metres from the centre for the hex sizes
// met, and the points lie whole metres from it too: every difference the exit distance is
// worked out from is then exact, so the same place in any hex gives the same lengths, and a
// fog-of-war recompute meets the same few places again and again along the lines it walks.
struct line_credits_struct {
  int hexScale = 0, gridType = 0;  // the hex size and grid type the lengths hold for
  struct entry_struct {
    int32_t key = -1;  // the place, -1 for none
    float credit = 0, spill = 0;
  };
  // Open addressing: a place sits at its hash or within a few entries after it, so that the
  // places of one line that share a hash do not push each other out on every check.
  static constexpr unsigned Size = 32, Probes = 4;
  entry_struct entries[Size];
};

// The sample points of a line one at a time, each where SampleLosPath puts it, for a caller
// that may stop before the end.
class LosLineWalker {
 public:
  LosLineWalker(const los_map_struct& map, const hex_ref_struct& S, const hex_ref_struct& T, float s0, int e);
  const los_line_plan& plan() const { return plan_; }
  // The spotter's point; the points ahead (next) follow it, so it comes after ahead().
  void spotter(lospath_struct& p);
  // The k-th point (k >= 1) behind the spotter (its place and hex only, not its ground), or
  // towards and past the target.
  void behind(int k, lospath_struct& p);
  void ahead(int k, lospath_struct& p);
  // The points towards the target in turn, from the first after the spotter on.
  void next(lospath_struct& p);
  // CreditStep of the line's spacing and bearing for a step from `previous` into `current`,
  // two of the walk's points (spotter, ahead, next) in different hexes. The lengths are kept
  // with the line's direction, so no other line may be planned while the walker is in use.
  float creditStep(const lospath_struct& previous, const lospath_struct& current, float& spill) {
    if (credits_) {
      int cx, cy;
      map_.hexCentre(previous.ref, cx, cy);
      // The walk's points lie whole metres from whole-metre centres (far inside the range of
      // whole floats: see the constructor); a place a few hexes off is not kept.
      const int ox = int(previous.x) - cx, oy = int(previous.y) - cy;
      if (unsigned(ox + 512) < 1024u && unsigned(oy + 512) < 1024u) {
        const int32_t key = (ox + 512) | ((oy + 512) << 10);
        constexpr unsigned Size = line_credits_struct::Size;
        const unsigned slot = (uint32_t(key) * 0x9E3779B1u) >> 27;
        static_assert(Size == 32);
        for (unsigned probe = 0; probe < line_credits_struct::Probes; ++probe) {
          line_credits_struct::entry_struct& entry = credits_->entries[(slot + probe) & (Size - 1)];
          if (entry.key == key) {
            spill = entry.spill;
            return entry.credit;
          }
          if (entry.key < 0) return creditWorkedOut(previous, current, spill, entry, key);
        }
        // Every place it may sit in is taken: the first makes way.
        return creditWorkedOut(previous, current, spill, credits_->entries[slot], key);
      }
    }
    return CreditStep(map_, previous, current, plan_.sample.spacing, bearing_, spill);
  }

 private:
  void place(const angle_offsets& along, float d, lospath_struct& p, hex_ground_struct& hex);
  float distanceOf(int k) const;
  float creditWorkedOut(const lospath_struct& previous, const lospath_struct& current, float& spill,
                        line_credits_struct::entry_struct& entry, int32_t key);
  float targetDistance_ = 0;  // distanceOf(plan_.steps)

  const los_map_struct& map_;
  los_line_plan plan_;
  hex_ref_struct spotter_, target_;
  // The box round the spotter's centre that lies wholly in its hex (hex_ground_struct::holds),
  // none (-1) when the look-up could give the hex another record.
  float spotterX_ = 0, spotterY_ = 0, spotterInnerX_ = -1, spotterInnerY_ = -1;
  bool targetExact_ = false;  // the target's record is the one the look-up gives
  // Every point to the target lies nearer than the earth's curvature lowers the ground by a
  // metre: nothing to take off their ground.
  bool level_ = false;
  angle_offsets ahead_, behind_;
  exit_bearing bearing_;
  hex_ground_struct nextHex_;
  float next_ = 0;
  // What the steps out of a hex credit, kept with the line's direction; none when the hex
  // size's rectangle has sides off the whole metres.
  line_credits_struct* credits_ = nullptr;
};

// The generator of the random direction and distance within one hex; tests seed it.
void SeedLosRandom(uint32_t seed);
