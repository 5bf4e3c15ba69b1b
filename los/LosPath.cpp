#include "LosPath.h"

#include "GameArrays.h"
#include "HexGeometry.h"
#include "LayerAccess.h"
#include "MapLayers.h"
#include "MapGlobals.h"
#include "TerrainSetLink.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <deque>
#include <numbers>
#include <random>

namespace {
constexpr float DegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
constexpr float RadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

std::mt19937& LosRandom() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}
// 0 .. 2^31 - 1, like the C runtime's generator the draw was made for.
int LosRandomValue() { return int(LosRandom()() >> 1); }

float Distance(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1, dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

// The neighbours whose ground a point away from its hex centre leans towards, by the whole
// degrees of its direction from the centre.
void InterpolationNeighbours(int gridType, int angle, int& a, int& b) {
  switch (gridType) {
    case GridVerticalHex:
      if (angle >= 150 || angle <= -150) a = 1, b = 7;
      else if (angle >= 90) a = 7, b = 8;
      else if (angle >= 30) a = 8, b = 9;
      else if (angle >= -30) a = 9, b = 3;
      else if (angle >= -90) a = 3, b = 2;
      else a = 2, b = 1;
      break;
    case GridHorizontalHex:
      if (angle >= 120) a = 7, b = 4;
      else if (angle >= 60) a = 9, b = 7;
      else if (angle >= 0) a = 6, b = 9;
      else if (angle >= -60) a = 3, b = 6;
      else if (angle >= -120) a = 1, b = 3;
      else a = 4, b = 1;
      break;
    default:
      if (angle >= 90) a = 8, b = 4;
      else if (angle >= 0) a = 6, b = 8;
      else if (angle >= -90) a = 2, b = 6;
      else a = 4, b = 2;
      break;
  }
}

// The whole degrees (truncated, -180..180) of the direction (dx, dy) as atan2 gives them.
// Points lie whole metres from whole-metre hex centres, so the directions met are few: each is
// worked out once and kept.
int WholeDegreesOf(float dx, float dy) { return int(std::trunc(std::atan2(dy, dx) * DegreesPerRadian)); }

// The two neighbours a point leans towards (InterpolationNeighbours of WholeDegreesOf), by its
// offset from the hex centre, as 16 a + b. Points lie whole metres from whole-metre hex
// centres, so the offsets met are few: each is worked out once and kept.
[[gnu::noinline]] unsigned LeaningNeighboursWorkedOut(int gridType, float dx, float dy) {
  int a = 0, b = 0;
  InterpolationNeighbours(gridType, WholeDegreesOf(dx, dy), a, b);
  return unsigned(16 * a + b);
}
inline unsigned LeaningNeighbours(int gridType, float dx, float dy) {
  constexpr int Reach = 64;  // a hex of 100 m holds its points within 55 m of its centre
  constexpr unsigned Side = 2 * Reach;  // offsets -64 .. 63: both places below Side by one test
  const int ix = int(dx), iy = int(dy);
  const unsigned column = unsigned(ix + Reach), row = unsigned(iy + Reach), grid = unsigned(gridType - 1);
  // (The tests are joined without branches between them; most points pass them all.)
  if ((grid > 2) | ((column | row) >= Side) | (float(ix) != dx) | (float(iy) != dy))
    return LeaningNeighboursWorkedOut(gridType, dx, dy);
  static uint8_t known[3][Side][Side] = {};  // 16 a + b, 0 unknown
  uint8_t& pair = known[grid][row][column];
  if (pair == 0) [[unlikely]]
    pair = uint8_t(LeaningNeighboursWorkedOut(gridType, dx, dy));
  return pair;
}

// The column (vertical hexes) or row (horizontal hexes) of a coordinate: the first one runs to
// t, the others are u wide.
int StaggeredIndex(float v, int t, int u) {
  if (v > float(t)) return int((v - float(t)) / float(u) + 1);
  if (v > 0) return 0;
  return int(v / float(u) - 1);
}
int SquareIndex(float v, int s) {
  const int i = int(v / float(s));
  return v < 0 ? i - 1 : i;
}

// Whether the point lies strictly on the hex's side of a corner edge through (x1, y1)-(x2, y2):
// the edge as y = m x + c, compared along x (vertical hexes) or y (horizontal hexes).
bool StaysOnCentreSide(float px, float py, float x1, float y1, float x2, float y2, bool alongX, bool greater) {
  const float m = (y2 - y1) / (x2 - x1);
  const float c = y1 - m * x1;
  if (alongX) {
    const float edgeX = (py - c) / m;
    return greater ? px > edgeX : px < edgeX;
  }
  const float edgeY = m * px + c;
  return greater ? py > edgeY : py < edgeY;
}

// RectExitDistance, laid into the steps from hex to hex.
[[gnu::always_inline]] inline float ExitDistance(float left, float top, float right, float bottom, float px, float py,
                                                 const exit_bearing& bearing) {
  if (px == left) px += 1;
  else if (px == right) px -= 1;
  if (py == top) py += 1;
  else if (py == bottom) py -= 1;
  switch (bearing.axis) {
    case 0: return right - px;
    case 1: return bottom - py;
    case 2: return px - left;
    case 3: return py - top;
    default: break;
  }
  const float travel = bearing.travel;
  auto corner = [&](float cx, float cy) { return float(NormalisedAtan2(double(cy - py), double(cx - px))); };
  // From a point inside, each corner lies in its own quarter of the turn, and the travel (at
  // least a degree off either axis here) is judged by the corner of its quarter alone: by the
  // side of the travel the corner lies on, unless it lies so near the travel that only the
  // angle itself can tell.
  if (px > left && px < right && py > top && py < bottom) {
    const float cosine = bearing.cosine, sine = bearing.sine;
    auto before = [&](float cx, float cy) {
      const double dx = double(cx - px), dy = double(cy - py);
      const double cross = double(cosine) * dy - double(sine) * dx;
      if (std::fabs(cross) > 1e-5 * (std::fabs(dx) + std::fabs(dy))) return cross > 0;
      return travel < corner(cx, cy);
    };
    // Only the side the ray leaves by is measured.
    auto toRight = [&] { return std::fabs(right - px) / std::fabs(cosine); };
    auto toBottom = [&] { return std::fabs(bottom - py) / std::fabs(sine); };
    auto toLeft = [&] { return std::fabs(px - left) / std::fabs(cosine); };
    auto toTop = [&] { return std::fabs(py - top) / std::fabs(sine); };
    const float quarter = std::numbers::pi_v<float> / 2;
    if (travel < quarter) return before(right, bottom) ? toRight() : toBottom();
    if (travel < 2 * quarter) return before(left, bottom) ? toBottom() : toLeft();
    if (travel < 3 * quarter) return before(left, top) ? toLeft() : toTop();
    return before(right, top) ? toTop() : toRight();
  }
  const float bottomRight = corner(right, bottom);
  const float bottomLeft = corner(left, bottom);
  const float topLeft = corner(left, top);
  const float topRight = corner(right, top);
  if (travel >= topRight || travel < bottomRight) return std::fabs(right - px) / std::fabs(bearing.cosine);
  if (travel < bottomLeft) return std::fabs(bottom - py) / std::fabs(bearing.sine);
  if (travel < topLeft) return std::fabs(px - left) / std::fabs(bearing.cosine);
  return std::fabs(py - top) / std::fabs(bearing.sine);
}

// The lengths credited in hexes, step by step along the path: each point's share is the step
// from the previous point, split at the previous hex's edge when the step leaves that hex, the
// rest passed on to the next point.
class hex_credit_struct {
 public:
  hex_credit_struct(const los_map_struct& map, float spacing, float bearingRad)
      : map_(map), spacing_(spacing), bearing_(bearingRad) {}
  // The first point of the path is credited nothing.
  void first(lospath_struct& p) {
    p.intervalInHex = 0;
    pending_ = 0;
  }
  void step(const lospath_struct& previous, lospath_struct& current) {
    step(previous, current, HexRefEquals(current.ref, previous.ref));
  }
  // The same where the caller knows whether the two points lie in one hex.
  void step(const lospath_struct& previous, lospath_struct& current, bool sameHex) {
    float credit = spacing_, spill = 0;
    if (!sameHex) credit = CreditStep(map_, previous, current, spacing_, bearing_, spill);
    current.intervalInHex = pending_ + credit;
    pending_ = spill;
  }

 private:
  const los_map_struct& map_;
  float spacing_;
  exit_bearing bearing_;
  float pending_ = 0;  // what the last step passed on to the point after it
};

// Whether the ground of a point in this hex leans on the hex's neighbours: a hex of the map
// that the game arrays hold. (Every other point takes its hex's ground as it is.)
inline bool HasLeaningGround(const los_map_struct& map, const hex_ref_struct& r) {
  return r.onMap && r.hexIndex >= 0 && r.hexIndex < map.arrayHexes;
}

// The ground at (px, py) in the hex `hex` is in (HasLeaningGround), before the curvature: the
// hex's own, interpolated towards two neighbours away from its centre.
[[gnu::always_inline]] inline float GroundInHex(const los_map_struct& map, hex_ground_struct& hex, float px,
                                                float py) {
  const hex_ref_struct& r = hex.ref;
  const float G0 = hex.ground;
  float ground = G0;
  {
    const float cx = hex.cx, cy = hex.cy;
    const float dx = px - cx, dy = -(py - cy);
    const int third = map.thirdWhole;
    if (std::abs(int(dx)) > third || std::abs(int(dy)) > third) {
      const unsigned pair = LeaningNeighbours(map.gridType, dx, dy);
      const int dirA = int(pair >> 4), dirB = int(pair & 15);
      const hex_ground_struct::neighbour_struct& A = hex.neighbour(map, r, dirA);
      hex_ground_struct::neighbour_struct& B = hex.neighbour(map, r, dirB);
      const float GA = A.ground, GB = B.ground;
      // Level with both neighbours: the interpolation would add finite shares of nothing.
      if (GA != G0 || GB != G0) {
        float ax = A.x, ay = A.y;
        if (std::fabs(py - ay) < 1) ay = ay < py ? std::trunc(py - 1) : std::trunc(py + 1);
        if (std::fabs(px - ax) < 1) ax = ax < px ? std::trunc(px - 1) : std::trunc(px + 1);
        // Q: where the line from A through the point meets the line from the own centre to B.
        const float mA = (py - ay) / (px - ax);
        const float cA = ay - ax * mA;
        if (!B.line) {
          float bx = B.x, by = B.y;
          if (by == cy) by = cy + 1;
          if (bx == cx) bx = cx + 1;
          B.slope = (by - cy) / (bx - cx);
          B.offset = by - bx * B.slope;
          B.length = Distance(cx, cy, bx, by);
          B.line = true;
        }
        float mB = B.slope;
        const float cB = B.offset;
        if (std::fabs(mA - mB) < 0.0001f) mB = mB <= mA ? mA - 0.0001f : mA + 0.0001f;
        const float qx = (cB - cA) / (mA - mB);
        const float qy = mB * qx + cB;
        const float GQ = G0 + (Distance(cx, cy, qx, qy) / B.length) * (GB - G0);
        const float PQ = Distance(px, py, qx, qy);
        const float AQ = std::max(std::max(Distance(ax, ay, qx, qy), 1.0f), PQ);
        ground = GQ + (PQ / AQ) * (GA - GQ);
      }
    }
  }
  return ground;
}

// GroundAtPoint, laid into the loops over a path's points.
[[gnu::always_inline]] inline void GroundAtPointInline(const los_map_struct& map, lospath_struct& p, bool curvature,
                                                       hex_ground_struct& hex) {
  const hex_ref_struct& r = p.ref;
  float ground;
  if (HasLeaningGround(map, r)) {
    hex.of(map, r);
    ground = GroundInHex(map, hex, p.x, p.y);
  } else {
    ground = float(map.hexElevation(r.hexIndex));
  }
  if (curvature) ground -= float(std::abs(hex.drop.at(p.distance)));
  p.groundElev = ground;
}

// (Conversions to int truncate towards zero as std::trunc does, without a call for each.)
// Fills points from index `from` to `to` (Step 1 forwards, -1 backwards) at I, 2I, ... along an
// angle; with Credited, the lengths in hex of the points filled too (only forwards: each needs
// the one before it), and each few points passed to the sink if there is one. Each way is a
// loop of its own, with no tests for the others.
template <int Step, bool Credited>
void FillPoints(const los_map_struct& map, DynamicArray<lospath_struct>& path, int from, int to, int cx, int cy,
                float angle, float spacing, bool curvature, hex_credit_struct* credit = nullptr,
                los_point_sink* sink = nullptr) {
  static_assert(Step == 1 || (Step == -1 && !Credited));
  constexpr int step = Step;
  if (step > 0 ? from > to : from < to) return;
  const angle_offsets along(angle);
  hex_ground_struct hex;
  float d = spacing;
  // Only the points of the path are filled (and the distance grows only with them).
  const int size = int(path.size());
  if (step > 0) from = std::max(from, 0), to = std::min(to, size - 1);
  else from = std::min(from, size - 1), to = std::max(to, 0);
  lospath_struct* const points = path.data();
  // Whether the point before lay in the hex `hex` holds: none did before the first.
  bool inHex = false;
  // The sink takes a few points at a time, while their records are still in the cache.
  constexpr int SinkBatch = 32;
  for (int first = from; step > 0 ? first <= to : first >= to;) {
    const int last = Credited && sink ? std::min(to, first + SinkBatch - 1) : to;
    int i = first;
    for (; step > 0 ? i <= last : i >= last; i += step) {
      int x, y;
      along.at(cx, cy, int(d), x, y);
      const float px = float(x), py = float(y);
      const int distance = int(d);
      d += spacing;
      lospath_struct& p = points[i];
      p.x = px;
      p.y = py;
      p.distance = distance;
      float ground;
      bool sameHex;  // as the point before
      if (hex.holds(px, py)) {
        // Still in the hex the ground was last read for: a hex that leans on its neighbours.
        p.ref = hex.ref;
        ground = GroundInHex(map, hex, px, py);
        sameHex = inHex;
        inHex = true;
      } else {
        p.ref = PointToHexRefOn(map, px, py);
        inHex = HasLeaningGround(map, p.ref);
        if (inHex) {
          hex.of(map, p.ref);
          ground = GroundInHex(map, hex, px, py);
        } else {
          ground = float(map.hexElevation(p.ref.hexIndex));
        }
        sameHex = i > 0 && HexRefEquals(p.ref, points[i - 1].ref);
      }
      if (curvature) ground -= float(std::abs(hex.drop.at(distance)));
      p.groundElev = ground;
      if (Credited && i > 0) credit->step(points[i - 1], p, sameHex);
    }
    if (Credited && sink) sink->filled(first, last);
    first = i;
  }
}
}  // namespace

void GroundAtPoint(const los_map_struct& map, lospath_struct& p, bool curvature, hex_ground_struct& hex) {
  GroundAtPointInline(map, p, curvature, hex);
}



namespace {
// The distance of the k-th point (k >= 1) from the spotter's as the sampling reaches it: the
// spacing added up point by point.
float SpacingSum(float spacing, int k) {
  float d = spacing;
  for (int i = 1; i < k; ++i) d += spacing;
  return d;
}
// A line's bearing (degrees) and length laid out in points: everything of the plan but the
// spotter's centre.
void PlanAlong(float bearing, float H, float s0, int e, los_line_plan& plan) {
  los_sample_struct& out = plan.sample;
  const float reverse = ReverseAngle(bearing);
  out.bearingRad = bearing * RadiansPerDegree;
  out.reverseBearingRad = reverse * RadiansPerDegree;
  out.centreDistance = H;

  // Longer lines get a coarser step, so that the path stays below 10,000 points. n and I come
  // from the step a pass starts with; a short line's finer step would only serve a later pass.
  const float inc = std::ceil(0.1f * s0);
  float step = s0;
  int n = 1, C = 0;
  float I = 0;
  for (;;) {
    n = std::max(1, int(std::ceil(H / step)));
    if (n < 5) step = 0.2f * H;
    if (step < 1) step = 1;
    I = H / float(n);
    C = n + 2 * e;
    if (C < 10000) break;
    step += inc;
  }

  plan.steps = n;
  plan.targetDistance = SpacingSum(I, n);
  plan.bearing = bearing;
  out.spacing = I;
  out.spotterPoint = e;
  out.targetPoint = e + n;
  out.pointCount = C;
}

// What the move from the spotter's centre to the target's decides of a line: its plan and the
// sines and cosines its points and lengths in hex are worked out with. Checks between units
// repeat the same few moves over and over, so each is worked out once and kept.
// (Every check reads the first two cache lines, in this order; the lengths kept follow them.)
struct alignas(64) line_direction_struct {
  int dx = 0, dy = 0, e = -1;  // e -1: nothing kept yet
  uint32_t s0 = 0;             // the float's bits
  angle_offsets ahead, behind;
  los_line_plan plan;
  exit_bearing bearing;
  uint32_t used = 0;  // when it was last asked for (LineDirection's count)
  line_credits_struct credits;
};
static_assert(offsetof(line_direction_struct, credits) <= 128, "a check reads two cache lines of its move");
line_direction_struct& LineDirection(int dx, int dy, float s0, int e) {
  constexpr uint32_t Size = 4096;
  static line_direction_struct known[Size];
  const uint32_t bits = std::bit_cast<uint32_t>(s0);
  // Centres lie whole multiples of a few lengths apart: the key's bits are mixed well so that
  // such moves spread over the table.
  uint32_t h = uint32_t(dx) * 0x9E3779B1u + uint32_t(dy) * 0x85EBCA77u + uint32_t(e) * 0xC2B2AE3Du + bits;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  // Each move may sit in either of two places, so that two moves met in turn that share one
  // place do not work each other out again and again (losing the lengths kept with them).
  static uint32_t asked = 0;
  ++asked;
  line_direction_struct& first = known[h & (Size - 1)];
  line_direction_struct& second = known[(h >> 20) & (Size - 1)];
  for (line_direction_struct* kept : {&first, &second})
    if (kept->dx == dx && kept->dy == dy && kept->e == e && kept->s0 == bits) {
      kept->used = asked;
      return *kept;
    }
  // The one asked for longer ago makes way.
  line_direction_struct& k = asked - first.used >= asked - second.used ? first : second;
  k.used = asked;
  k.dx = dx, k.dy = dy, k.e = e, k.s0 = bits;
  k.credits = line_credits_struct();
  // The same sums AngleBetweenPoints and GetPointDistance make of the two centres: their
  // differences are whole and exact.
  const float bearing = AngleBetweenPoints(0, 0, float(dx), float(dy));
  const float H = GetPointDistance(0, 0, dx, dy);
  PlanAlong(bearing, H, s0, e, k.plan);
  k.ahead = angle_offsets(k.plan.sample.bearingRad * DegreesPerRadian);
  k.behind = angle_offsets(k.plan.sample.reverseBearingRad * DegreesPerRadian);
  k.bearing = exit_bearing(k.plan.sample.bearingRad);
  return k;
}
}  // namespace

float CreditStep(const los_map_struct& map, const lospath_struct& previous, const lospath_struct& current,
                 float spacing, const exit_bearing& bearing, float& spill) {
  spill = 0;
  if (HexRefEquals(current.ref, previous.ref)) return spacing;
  const float s = float(map.hexScale);
  const float halfWidth = map.gridType == GridVerticalHex ? 0.45f * s : 0.5f * s;
  const float halfHeight = map.gridType == GridHorizontalHex ? 0.45f * s : 0.5f * s;
  int cx, cy;
  map.hexCentre(previous.ref, cx, cy);
  const float d = ExitDistance(float(cx) - halfWidth, float(cy) - halfHeight, float(cx) + halfWidth,
                               float(cy) + halfHeight, previous.x, previous.y, bearing);
  if (d >= spacing) return spacing;
  spill = spacing - d;
  return d;
}

namespace {
// Whether the points of a line up to `distance` all lie where the curvature drop is 0: their
// ground less nothing is their ground (it is never -0, the one value a subtraction of 0 would
// change).
[[gnu::noinline]] int FirstMetreWorkedOut() {
  (void)EarthCurvatureDropAt(100);  // the distances at which the drop grows, from the first on
  int from = 0, to = 0;
  CurvatureDropSpan(0, from, to);
  return to;
}
inline bool LevelWithin(float distance) {
  // Worked out on the first check, then read (every check asks).
  static int firstMetre = -1;
  if (firstMetre < 0) [[unlikely]]
    firstMetre = FirstMetreWorkedOut();
  return distance >= 0 && distance < float(firstMetre);
}
}  // namespace

LosLineWalker::LosLineWalker(const los_map_struct& map, const hex_ref_struct& S, const hex_ref_struct& T, float s0,
                             int e)
    : map_(map), spotter_(S), target_(T) {
  int csx, csy, ctx, cty;
  map.hexCentre(S, csx, csy);
  map.hexCentre(T, ctx, cty);
  // A record made from a hex number on the map is the one the look-up of a point in the hex
  // makes, so long as the number lies within the grid's rows.
  auto exact = [&](const hex_ref_struct& r) { return r.onMap && map.columns > 0 && r.row < map.rows; };
  targetExact_ = exact(T);
  if (exact(S)) {
    spotterX_ = float(csx), spotterY_ = float(csy);
    spotterInnerX_ = map.innerX, spotterInnerY_ = map.innerY;
  }
  if (HexRefEquals(S, T)) {
    plan_ = PlanLosLine(map, S, T, s0, e);
    ahead_ = angle_offsets(plan_.sample.bearingRad * DegreesPerRadian);
    behind_ = angle_offsets(plan_.sample.reverseBearingRad * DegreesPerRadian);
    bearing_ = exit_bearing(plan_.sample.bearingRad);
    targetDistance_ = plan_.targetDistance;
    level_ = LevelWithin(targetDistance_);
    return;
  }
  line_direction_struct& line = LineDirection(ctx - csx, cty - csy, s0, e);
  // (No other line is asked for while a walker is in use, so the entry stays this line's.)
  const float s = float(map.hexScale);
  const float halfWidth = map.gridType == GridVerticalHex ? 0.45f * s : 0.5f * s;
  const float halfHeight = map.gridType == GridHorizontalHex ? 0.45f * s : 0.5f * s;
  // The points and their hexes' centres lie within a few hexes of the line's ends: all of them
  // far inside the range where floats hold whole numbers and their differences exactly.
  constexpr int Near = 1 << 21;
  const bool whole = std::abs(csx) < Near && std::abs(csy) < Near && std::abs(ctx) < Near && std::abs(cty) < Near &&
                     map.hexScale >= 0 && map.hexScale < 4096 && line.plan.sample.centreDistance < float(Near) &&
                     line.plan.sample.spacing < 4096;
  if (whole && halfWidth == std::trunc(halfWidth) && halfHeight == std::trunc(halfHeight)) {
    credits_ = &line.credits;
    if (credits_->hexScale != map.hexScale || credits_->gridType != map.gridType) {
      *credits_ = line_credits_struct();
      credits_->hexScale = map.hexScale;
      credits_->gridType = map.gridType;
    }
  }
  plan_ = line.plan;
  plan_.csx = csx;
  plan_.csy = csy;
  ahead_ = line.ahead;
  behind_ = line.behind;
  bearing_ = line.bearing;
  targetDistance_ = plan_.targetDistance;
  level_ = LevelWithin(targetDistance_);
}

void LosLineWalker::spotter(lospath_struct& p) {
  p.x = float(plan_.csx);
  p.y = float(plan_.csy);
  p.ref = spotter_;
  p.distance = 0;
  // The first points ahead mostly lie in the spotter's hex too.
  GroundAtPointInline(map_, p, !level_, nextHex_);
}

[[gnu::always_inline]] inline void LosLineWalker::place(const angle_offsets& along, float d, lospath_struct& p,
                                                          hex_ground_struct& hex) {
  int x, y;
  along.at(plan_.csx, plan_.csy, int(d), x, y);
  const float px = float(x), py = float(y);
  p.x = px;
  p.y = py;
  p.distance = int(d);
  if (hex.holds(px, py)) {
    // Still in the hex the ground was last read for, one that leans on its neighbours
    // (GroundAtPointInline reads it for no other).
    p.ref = hex.ref;
    float ground = GroundInHex(map_, hex, px, py);
    if (!level_) ground -= float(std::abs(hex.drop.at(p.distance)));
    p.groundElev = ground;
    return;
  }
  p.ref = PointToHexRefOn(map_, px, py);
  GroundAtPointInline(map_, p, !level_, hex);
}

float LosLineWalker::distanceOf(int k) const {
  // As the sampling reaches it: the spacing added up point by point (the target's is kept).
  if (k == plan_.steps) return targetDistance_;
  return SpacingSum(plan_.sample.spacing, k);
}

namespace {
// The span of the curvature drop the last line read, which stays true for every later one
// (the distances where the drop grows are only ever added to): the first look at a distance
// past 100 m is then not worked out anew for each check.
curvature_drop_struct& KeptDrop() {
  static curvature_drop_struct kept;
  return kept;
}
}  // namespace

void LosLineWalker::behind(int k, lospath_struct& p) {
  const float d = distanceOf(k);
  int x, y;
  behind_.at(plan_.csx, plan_.csy, int(d), x, y);
  p.x = float(x);
  p.y = float(y);
  // The points just behind mostly lie near the spotter's centre, in its hex.
  const bool inSpotter = std::fabs(p.x - spotterX_) < spotterInnerX_ && std::fabs(p.y - spotterY_) < spotterInnerY_;
  p.ref = inSpotter ? spotter_ : PointToHexRefOn(map_, p.x, p.y);
  p.distance = int(d);
}

void LosLineWalker::ahead(int k, lospath_struct& p) {
  // The walk's own hex serves: spotter() sets it back to the spotter's for the points after.
  nextHex_.drop = KeptDrop();
  // The target's point lies at or next to the target's centre, mostly in its hex.
  // (Only a hex whose ground leans on its neighbours is held: the points in its box read
  // their ground from it directly.)
  if (k == plan_.steps && targetExact_ && HasLeaningGround(map_, target_)) nextHex_.of(map_, target_);
  place(ahead_, distanceOf(k), p, nextHex_);
  KeptDrop() = nextHex_.drop;
}

void LosLineWalker::next(lospath_struct& p) {
  // From 0 the first sum is the spacing itself.
  next_ += plan_.sample.spacing;
  place(ahead_, next_, p, nextHex_);
}

float LosLineWalker::creditWorkedOut(const lospath_struct& previous, const lospath_struct& current, float& spill,
                                     line_credits_struct::entry_struct& entry, int32_t key) {
  const float credit = CreditStep(map_, previous, current, plan_.sample.spacing, bearing_, spill);
  entry = {key, credit, spill};
  return credit;
}

void SeedLosRandom(uint32_t seed) { LosRandom().seed(seed); }

namespace {
// A step and its line as GroundInHex draws it from a centre (cx, cy) to the neighbour's (bx, by):
// by moved to cy + 1 where the two are level, bx to cx + 1 where they are one above the other.
los_map_struct::neighbour_step_struct StepWithLine(int dc, int dr, int dx, int dy) {
  los_map_struct::neighbour_step_struct step{dc, dr, dx, dy};
  step.ex = dx == 0 ? 1 : dx;
  step.ey = dy == 0 ? 1 : dy;
  step.slope = float(step.ey) / float(step.ex);
  step.length = Distance(0, 0, float(step.ex), float(step.ey));
  return step;
}

// The neighbour steps of a grid type and hex size (los_map_struct::steps), worked out the first
// time they are asked for and kept where they are for the run: a map's records keep pointing
// at them whatever other map is read later.
struct known_steps_struct {
  int gridType, hexScale;
  los_map_struct::neighbour_step_struct steps[2][10];
  los_map_struct::neighbour_step_struct stay;
};
const known_steps_struct& NeighbourStepsOf(const los_map_struct& map) {
  static std::deque<known_steps_struct> known;
  static const known_steps_struct* last = nullptr;
  if (last && last->gridType == map.gridType && last->hexScale == map.hexScale) return *last;
  for (const known_steps_struct& k : known)
    if (k.gridType == map.gridType && k.hexScale == map.hexScale) return *(last = &k);
  known_steps_struct& k = known.emplace_back();
  k.gridType = map.gridType;
  k.hexScale = map.hexScale;
  // A centre's move is the same from every hex of one oddness: it is read off one such hex.
  for (int odd = 0; odd < 2; ++odd)
    for (int direction = 0; direction < 10; ++direction) {
      hex_ref_struct from;
      from.col = map.gridType == GridHorizontalHex ? 2 : 2 + odd;
      from.row = map.gridType == GridHorizontalHex ? 2 + odd : 2;
      hex_ref_struct to = from;
      KeypadStepOn(map.gridType, to.col, to.row, direction);
      int fx, fy, tx, ty;
      map.hexCentre(from, fx, fy);
      map.hexCentre(to, tx, ty);
      k.steps[odd][direction] = StepWithLine(to.col - from.col, to.row - from.row, tx - fx, ty - fy);
    }
  k.stay = StepWithLine(0, 0, 0, 0);
  return *(last = &k);
}
}  // namespace

namespace {
// The lengths of the hex size CurrentLosMap gives, by grid type and hex size.
void WorkOutSizeLengths(los_map_struct& map) {
  const int s = map.hexScale;
  map.half = s / 2;
  map.narrow = int(std::trunc(0.8 * s));
  if (map.gridType == GridHorizontalHex) {
    map.firstBand = RoundHalfUp(0.9f * float(s));
    map.band = RoundHalfUp(0.8f * float(s));
  } else {
    map.firstBand = int(std::trunc(0.9 * s));
    map.band = int(std::trunc(0.8 * s));
  }
  map.corner = int(std::trunc(0.3 * s));
  map.third = float(s) / 3;
  map.thirdWhole = int(std::floor(map.third));
  // A point a metre inside the flat sides rounds to the hex's own row or column; across the
  // staggered ones it must stay short of the band's edges and of the pointed corners, and
  // the bands must keep pace with the centres.
  const int flat = map.half - 1;
  const int bandEdge = std::min(map.half - map.firstBand + map.band, map.firstBand - map.half) - 1;
  const int pointed = map.band == map.narrow ? std::min(map.corner, bandEdge) : -1;
  switch (map.gridType) {
    case GridVerticalHex: map.innerX = float(pointed), map.innerY = float(flat); break;
    case GridHorizontalHex: map.innerX = float(flat), map.innerY = float(pointed); break;
    case GridSquare: map.innerX = map.innerY = float(flat); break;
    default: break;
  }
  const known_steps_struct& steps = NeighbourStepsOf(map);
  map.steps = steps.steps;
  map.stayStep = &steps.stay;
}
}  // namespace

los_map_struct CurrentLosMap() {
  // The lengths of the hex size are kept for the last grid type and hex size asked for: every
  // check takes the map.
  static los_map_struct known;
  static bool held = false;
  const int gridType = TerrainGridType(), hexScale = MapData.HexScale;
  if (!held || known.gridType != gridType || known.hexScale != hexScale) {
    known = los_map_struct();
    known.gridType = gridType;
    known.hexScale = hexScale;
    WorkOutSizeLengths(known);
    held = true;
  }
  los_map_struct map = known;
  map.columns = MapData.Columns;
  map.rows = MapData.Rows;
  map.hexCount = MapData.HexCount;
  map.arrayHexes = GameArrays.hexCount();
  // Centres run up to a hex past the grid's last column and row.
  constexpr int64_t Exact = int64_t(1) << 24;
  map.exactCentres = hexScale > 0 && (int64_t(std::max(map.columns, map.rows)) + 2) * hexScale < Exact;
  for (int slot : LayerDrawOrder) {
    const layer_struct* layer = LayerAt(slot);
    if (layer && layer->Kind == LayerElevations) {
      map.groundValues = layer->Elevations.data();
      map.groundHexes = std::max(0, std::min(map.hexCount, int(layer->Elevations.size())));
      break;
    }
  }
  return map;
}

void LosHexCentreInt(const hex_ref_struct& ref, int& x, int& y) { CurrentLosMap().hexCentre(ref, x, y); }

hex_ref_struct PointToHexRef(float x, float y) { return PointToHexRefOn(CurrentLosMap(), x, y); }

namespace {
// The neighbour a corner belongs to, called out of the look-up's way: most points stay in the
// hex the rectangle rule gives.
[[gnu::noinline]] hex_ref_struct CornerNeighbour(const los_map_struct& map, const hex_ref_struct& ref, int direction) {
  return map.neighbour(ref, direction);
}
}  // namespace

// (Laid on a cache line of its own: every check and walk calls it for most of its points, and
// its speed should not follow what the code before it happens to be.)
[[gnu::aligned(64)]] hex_ref_struct PointToHexRefOn(const los_map_struct& map, float x, float y) {
  const int s = map.hexScale;
  const int h = map.half;
  int column = 0, row = 0;
  // The stagger shifts only the coordinate the row or column is read from; the corners below
  // are judged at the point itself, or every point near an odd column's (row's) side corners
  // would be judged half a hex off and given to the wrong neighbour.
  switch (map.gridType) {
    case GridVerticalHex:
      column = StaggeredIndex(x, map.firstBand, map.band);
      // Above the map's top edge still counts as row 0.
      row = int(((column & 1) != 0 ? y - float(h) : y) / float(s));
      break;
    case GridHorizontalHex:
      row = StaggeredIndex(y, map.firstBand, map.band);
      column = SquareIndex((row & 1) != 0 ? x - float(h) : x, s);
      break;
    default:
      column = SquareIndex(x, s);
      row = SquareIndex(y, s);
      break;
  }
  const hex_ref_struct ref = map.refFromColRow(column, row);
  if (!ref.onMap || (map.gridType != GridVerticalHex && map.gridType != GridHorizontalHex)) return ref;

  // The rectangle rule gives a hex's pointed corners to it; they belong to its neighbours.
  const int e = map.corner;
  if (h == e || h == 0) return ref;
  int icx, icy;
  map.hexCentre(ref, icx, icy);
  const float cx = float(icx), cy = float(icy), fh = float(h), fe = float(e);
  if (map.gridType == GridVerticalHex) {
    if (x < cx - fe) {
      if (y < cy)
        return StaysOnCentreSide(x, y, cx - fh, cy, cx - fe, cy - fh, true, true) ? ref : CornerNeighbour(map, ref, 7);
      return StaysOnCentreSide(x, y, cx - fh, cy, cx - fe, cy + fh, true, true) ? ref : CornerNeighbour(map, ref, 1);
    }
    if (x > cx + fe) {
      if (y < cy)
        return StaysOnCentreSide(x, y, cx + fe, cy - fh, cx + fh, cy, true, false) ? ref : CornerNeighbour(map, ref, 9);
      return StaysOnCentreSide(x, y, cx + fe, cy + fh, cx + fh, cy, true, false) ? ref : CornerNeighbour(map, ref, 3);
    }
    return ref;
  }
  if (y < cy - fe) {
    if (x < cx)
      return StaysOnCentreSide(x, y, cx - fh, cy - fe, cx, cy - fh, false, true) ? ref : CornerNeighbour(map, ref, 7);
    return StaysOnCentreSide(x, y, cx, cy - fh, cx + fh, cy - fe, false, true) ? ref : CornerNeighbour(map, ref, 9);
  }
  if (y > cy + fe) {
    if (x < cx)
      return StaysOnCentreSide(x, y, cx - fh, cy + fe, cx, cy + fh, false, false) ? ref : CornerNeighbour(map, ref, 1);
    return StaysOnCentreSide(x, y, cx, cy + fh, cx + fh, cy + fe, false, false) ? ref : CornerNeighbour(map, ref, 3);
  }
  return ref;
}

int HexGroundPlusHeight(const hex_ref_struct& ref, int height) { return GetHexElevation(ref.hexIndex) + height; }

int EarthCurvatureDrop(int height, float distance) {
  if (distance < 100) return 0;
  const float radius = 6371000.0f + float(height);
  const float circumference = 2 * radius * std::numbers::pi_v<float>;
  const float theta = distance / circumference * 360;
  if (theta >= 90) return 0;
  // R (1 - cos theta) in whole metres; the sine is taken in double so the whole metres of a
  // six-million-metre radius survive the subtraction.
  const double r = radius;
  return int(std::floor(r - r * std::sin((90.0 - double(theta)) * std::numbers::pi / 180.0)));
}

namespace {
constexpr int FarthestHeldDrop = 2000000;
// firstAt[k]: the nearest distance dropping k + 1 m, as far as asked for.
DynamicArray<int>& DropThresholds() {
  static DynamicArray<int> firstAt;
  return firstAt;
}

}  // namespace

void CurvatureDropSpan(int drop, int& from, int& to) {
  const DynamicArray<int>& firstAt = DropThresholds();
  if (drop < 0 || drop >= int(firstAt.size())) {
    from = to = 0;
    return;
  }
  from = drop == 0 ? 0 : firstAt[size_t(drop) - 1];
  to = firstAt[size_t(drop)];
}

int EarthCurvatureDropAt(int distance) {
  // The drop only grows with the distance (to 90 degrees of arc, far beyond any map), so it is
  // the number of distances at which it first reaches 1, 2, ... m that lie within this one.
  if (distance < 100) return 0;
  if (distance > FarthestHeldDrop) return EarthCurvatureDrop(0, float(distance));
  DynamicArray<int>& firstAt = DropThresholds();
  while (firstAt.empty() || firstAt.back() <= distance) {
    const int metres = int(firstAt.size()) + 1;
    const int nearer = firstAt.empty() ? 100 : firstAt.back();
    int d = std::max(nearer, int(std::sqrt(2.0 * 6371000.0 * metres)) - 2);
    while (d > nearer && EarthCurvatureDrop(0, float(d)) >= metres) --d;
    while (EarthCurvatureDrop(0, float(d)) < metres) ++d;
    firstAt.push_back(d);
  }
  // The points of a path ask at growing distances: start from the last answer.
  static int drop = 0;
  drop = std::min(drop, int(firstAt.size()));
  while (drop > 0 && firstAt[size_t(drop) - 1] > distance) --drop;
  while (drop < int(firstAt.size()) && firstAt[size_t(drop)] <= distance) ++drop;
  return drop;
}

void PointAlongBearing(float x, float y, float bearing, float distance, float& x2, float& y2) {
  const float radians = bearing * RadiansPerDegree;
  x2 = x + distance * std::cos(radians);
  y2 = y - distance * std::sin(radians);
}

exit_bearing::exit_bearing(float bearingRad) {
  // Screen angle: clockwise as seen, since y points down.
  screen = 360 - bearingRad * DegreesPerRadian;
  travel = screen * RadiansPerDegree;
  const float fullTurn = 2 * std::numbers::pi_v<float>;
  while (travel >= fullTurn) travel -= fullTurn;
  while (travel < 0) travel += fullTurn;
  cosine = std::cos(travel);
  sine = std::sin(travel);
  const float a = screen;
  axis = -1;
  if (a > -1 && a < 1) axis = 0;
  else if (a > 89 && a < 91) axis = 1;
  else if (a > 179 && a < 181) axis = 2;
  else if (a > 269 && a < 271) axis = 3;
}

float RectExitDistance(float left, float top, float right, float bottom, float px, float py, float bearingRad) {
  return RectExitDistance(left, top, right, bottom, px, py, exit_bearing(bearingRad));
}

float RectExitDistance(float left, float top, float right, float bottom, float px, float py,
                       const exit_bearing& bearing) {
  return ExitDistance(left, top, right, bottom, px, py, bearing);
}

void GroundAtPathPoint(const los_map_struct& map, DynamicArray<lospath_struct>& path, int index, bool curvature) {
  hex_ground_struct hex;
  GroundAtPoint(map, path[size_t(index)], curvature, hex);
}

los_sample_struct SampleLosPath(const los_map_struct& map, const hex_ref_struct& S, const hex_ref_struct& T, float s0,
                                int e, bool curvature, DynamicArray<lospath_struct>& path, los_point_sink* sink) {
  return SampleLosPathPart(map, S, T, s0, e, curvature, path, e, e - 1, sink);
}

los_line_plan PlanLosLine(const los_map_struct& map, const hex_ref_struct& S, const hex_ref_struct& T, float s0,
                          int e) {
  const int s = map.hexScale;
  int csx, csy, ctx, cty;
  map.hexCentre(S, csx, csy);
  map.hexCentre(T, ctx, cty);

  los_line_plan plan;
  if (HexRefEquals(S, T)) {
    // Within one hex: a random direction and a short random distance.
    const float bearing = float(LosRandomValue() % 360);
    const int spread = 4 * s / 10;
    const int first = spread > 0 ? LosRandomValue() % spread : 0;
    PlanAlong(bearing, float(first + s / 10), s0, e, plan);
  } else {
    plan = LineDirection(ctx - csx, cty - csy, s0, e).plan;
  }
  plan.csx = csx;
  plan.csy = csy;
  return plan;
}

los_sample_struct SampleLosPathPart(const los_map_struct& map, const hex_ref_struct& S, const hex_ref_struct& T,
                                    float s0, int e, bool curvature, DynamicArray<lospath_struct>& path, int behind,
                                    int beyond, los_point_sink* sink) {
  const los_line_plan plan = PlanLosLine(map, S, T, s0, e);
  los_sample_struct out = plan.sample;
  const int n = plan.steps, csx = plan.csx, csy = plan.csy;
  const float I = out.spacing;
  PointAlongBearing(0, 0, plan.bearing, I, out.stepDx, out.stepDy);
  // Every field of every point is set by the sampling here or by the later stages of the check.
  const int count = behind + n + 1 + beyond;
  path.resize(size_t(count));
  lospath_struct& spotter = path[size_t(behind)];
  spotter.x = float(csx);
  spotter.y = float(csy);
  spotter.ref = S;
  spotter.distance = 0;
  GroundAtPathPoint(map, path, behind, curvature);
  out.spotterPoint = behind;
  out.targetPoint = behind + n;
  out.pointCount = count;
  out.spacing = I;
  if (sink) {
    // The target's point ahead of its turn, where the forward fill puts it again (the same
    // distance added up point by point, the same hex and ground), for the sight line's end.
    FillPoints<1, false>(map, path, behind + n, behind + n, csx, csy, out.bearingRad * DegreesPerRadian,
                         plan.targetDistance, curvature);
  }
  FillPoints<-1, false>(map, path, behind - 1, 0, csx, csy, out.reverseBearingRad * DegreesPerRadian, I, curvature);
  // The lengths in hex from the first point to the spotter's, and on with each point filled
  // beyond it while the point before it is still at hand.
  hex_credit_struct credit(map, I, out.bearingRad);
  credit.first(path[0]);
  for (int j = 1; j <= behind; ++j) credit.step(path[size_t(j) - 1], path[size_t(j)]);
  if (sink) {
    sink->begin(out);
    sink->filled(0, behind);
  }
  FillPoints<1, true>(map, path, behind + 1, count - 1, csx, csy, out.bearingRad * DegreesPerRadian, I, curvature, &credit,
             sink);
  return out;
}
