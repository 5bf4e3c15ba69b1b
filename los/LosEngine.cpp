#include "LosEngine.h"

#include "GameArrays.h"
#include "GameRecords.h"
#include "GeneralUtils.h"
#include "HexGeometry.h"
#include "MapGlobals.h"
#include "TerrainKinds.h"
#include "TerrainSetLink.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <span>
#include <vector>

los_settings_struct LosSettings;
los_type_struct LosResult;

namespace {
bool Contains(const SmallArray<int32_t, 4>& codes, int code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}
void AddOnce(SmallArray<int32_t, 4>& codes, int code) {
  if (!Contains(codes, code)) codes.push_back(code);
}

const los_ter_struct* TerrainEntry(int code) {
  return code >= 0 && code < int(TerrainEffects.size()) ? &TerrainEffects[size_t(code)] : nullptr;
}
const los_ter_struct* LineEntry(int type) {
  return type >= 0 && type < int(LineEffects.size()) ? &LineEffects[size_t(type)] : nullptr;
}

bool InArrays(int hex) { return hex >= 0 && hex < GameArrays.hexCount(); }

// The side a step in direction d crosses: its owner hex and bit, and for a square's diagonal
// step the second side of the corner that must carry the same line type.
struct side_crossing_struct {
  int owner = -1;
  uint8_t bit = 0;
  int secondOwner = -1;
  uint8_t secondBit = 0;
};
bool SideCrossed(int gridType, int a, int b, int d, int columns, side_crossing_struct& c) {
  switch (gridType) {
    case GridVerticalHex:
      switch (d) {
        case 1: c = {a, 1}; return true;
        case 2: c = {b, 4}; return true;
        case 3: c = {b, 2}; return true;
        case 7: c = {a, 2}; return true;
        case 8: c = {a, 4}; return true;
        case 9: c = {b, 1}; return true;
        default: return false;
      }
    case GridHorizontalHex:
      switch (d) {
        case 1: c = {a, 8}; return true;
        case 3: c = {b, 0x20}; return true;
        case 4: c = {a, 0x10}; return true;
        case 6: c = {b, 0x10}; return true;
        case 7: c = {a, 0x20}; return true;
        case 9: c = {b, 8}; return true;
        default: return false;
      }
    case GridSquare:
      switch (d) {
        case 2: c = {a + columns, 0x80}; return true;
        case 4: c = {a, 0x40}; return true;
        case 6: c = {a + 1, 0x40}; return true;
        case 8: c = {a, 0x80}; return true;
        case 1: c = {a, 0x40, a + columns, 0x80}; return true;
        case 3: c = {a + 1, 0x40, a + columns, 0x80}; return true;
        case 7: c = {a, 0x40, a, 0x80}; return true;
        case 9: c = {a, 0x80, a + 1, 0x40}; return true;
        default: return false;
      }
    default:
      return false;
  }
}

// Calls f(line type) once for every code HexSideTecIndexes gives for the side crossed, in its
// order.
template <typename F>
void ForEachSideCrossed(const hex_ref_struct& a, const hex_ref_struct& b, const side_crossing_struct& c, F&& f) {
  if (LineDefinitions.empty() || !IsValidHexRef(a) || !IsValidHexRef(b)) return;
  if (!InArrays(c.owner) || (c.secondBit && !InArrays(c.secondOwner))) return;
  for (const hex_item_info_struct& item : GameArrays.sideItemsOf(c.owner)) {
    if (!(GameArrays.HexSideList[size_t(item.item)].Bits & c.bit)) continue;
    if (!c.secondBit) {
      f(int(item.type));
      continue;
    }
    // A diagonal step through a square's corner: the code once for every side of the same type
    // on the corner's other edge.
    for (const hex_item_info_struct& second : GameArrays.sideItemsOf(c.secondOwner))
      if (second.type == item.type && (GameArrays.HexSideList[size_t(second.item)].Bits & c.secondBit))
        f(int(item.type));
  }
}

// HexSideTecIndexes with the side crossed found.
void SideCodesOf(const hex_ref_struct& a, const hex_ref_struct& b, const side_crossing_struct& c,
                 SmallArray<int32_t, 4>& codes) {
  ForEachSideCrossed(a, b, c, [&codes](int type) { codes.push_back(TecSideMark + type); });
}

// The keypad direction from hex a to hex b (GetDirectionBetweenHexes): for neighbours it
// depends only on the step and the stagger of a's column and row, so each is looked up once.
int DirectionBetween(int gridType, const hex_ref_struct& a, const hex_ref_struct& b) {
  const int dc = b.col - a.col, dr = b.row - a.row;
  if (gridType < 1 || gridType > 3 || dc < -1 || dc > 1 || dr < -1 || dr > 1)
    return GetDirectionBetweenHexes(a.hexIndex, b.hexIndex);
  constexpr int8_t Unknown = 100;
  static int8_t known[4][2][2][3][3] = {};
  static bool filled = false;
  if (!filled) {
    for (auto& g : known)
      for (auto& c : g)
        for (auto& r : c)
          for (auto& x : r)
            for (int8_t& d : x) d = Unknown;
    filled = true;
  }
  int8_t& d = known[gridType][a.col & 1][a.row & 1][dc + 1][dr + 1];
  if (d == Unknown) d = int8_t(GetDirectionBetweenHexes(a.hexIndex, b.hexIndex));
  return d;
}

// SidePointsCrossedOn past its first test; the codes of the sides crossed are added to `codes`
// unless it is null (a verdict reads only the points).
[[gnu::noinline]] float SidePointsCrossedAt(int gridType, const hex_ref_struct& a, const hex_ref_struct& b,
                                            int clearance, SmallArray<int32_t, 4>* codes) {
  if (HexRefEquals(a, b) || a.hexIndex == b.hexIndex || !a.onMap || !b.onMap || !InArrays(a.hexIndex) ||
      !InArrays(b.hexIndex))
    return 0;
  const int d = DirectionBetween(gridType, a, b);
  // Most steps cross a side that its owner does not carry: nothing to look up then.
  side_crossing_struct crossing;
  if (!SideCrossed(gridType, a.hexIndex, b.hexIndex, d, MapData.Columns, crossing) ||
      GameArrays.sideItemsOf(crossing.owner).empty() ||
      (crossing.secondBit && GameArrays.sideItemsOf(crossing.secondOwner).empty()))
    return 0;
  // Nor when none of the owner's sides lies on the edge crossed (each names its edges by bit).
  bool onEdge = false;
  for (const hex_item_info_struct& item : GameArrays.sideItemsOf(crossing.owner))
    onEdge |= (GameArrays.HexSideList[size_t(item.item)].Bits & crossing.bit) != 0;
  if (!onEdge) return 0;
  float points = 0;
  ForEachSideCrossed(a, b, crossing, [&](int type) {
    // Every side crossed is named, even one whose line type the chart has no entry for.
    if (codes) AddOnce(*codes, TecSideMark + type);
    const los_ter_struct* entry = LineEntry(type);
    // A side as high as the line lets it pass; only a taller one blocks, with all its points.
    if (entry && entry->heightAGL > clearance) points += float(entry->blockingPoints);
  });
  return points;
}

// HexSidePointsCrossed on a grid type. A hex grid's side belongs to one of the two hexes and
// most carry none: that test is made where the step is, without a call (a hex outside the
// arrays carries none either, and crosses nothing).
inline float SidePointsCrossedOn(int gridType, const hex_ref_struct& a, const hex_ref_struct& b, int clearance,
                                 SmallArray<int32_t, 4>& codes) {
  if ((gridType == GridVerticalHex || gridType == GridHorizontalHex) && GameArrays.sideItemsOf(a.hexIndex).empty() &&
      GameArrays.sideItemsOf(b.hexIndex).empty())
    return 0;
  return SidePointsCrossedAt(gridType, a, b, clearance, &codes);
}

// The eyes joined by a straight line, continued past both ends. Sets the slope and the line
// from the spotter's end backwards and gives the line's height at that end; the points from
// there on are laid by TraceSightLine or by the blocking sum as it goes.
struct sight_line_struct {
  int from = 0, to = 0;  // the end points, in path order
  int spotterPoint = 0, targetPoint = 0;
  float fromEye = 0, ES = 0, ET = 0;
};
sight_line_struct LaySightLineBehind(los_type_struct& r) {
  DynamicArray<lospath_struct>& path = r.path;
  const int A = r.spotterPoint, B = r.targetPoint;
  sight_line_struct line;
  line.spotterPoint = A, line.targetPoint = B;
  line.ES = path[size_t(A)].groundElev + float(r.spotterHeight);
  line.ET = path[size_t(B)].groundElev + float(r.targetHeight);
  // The sample path always puts the target after the spotter; the mirror case is kept for a
  // path given the other way round.
  line.from = std::min(A, B), line.to = std::max(A, B);
  line.fromEye = A <= B ? line.ES : line.ET;
  const float slope =
      line.to > line.from ? ((A <= B ? line.ET - line.ES : line.ES - line.ET) / float(line.to - line.from)) : 0.0f;
  r.slope = slope;
  float v = line.fromEye;
  for (int i = line.from; i >= 0; --i, v -= slope) path[size_t(i)].sightElev = v;
  return line;
}

// The line at point p, the i-th, from the first end on, carried as v; the two eyes keep their
// heights exactly. True when the line runs below the ground there, between the ends.
inline bool LaySightLineAt(lospath_struct& p, const sight_line_struct& line, int i, float v) {
  p.sightElev = v;
  const bool below = i <= line.to && v < p.groundElev;
  if (i == line.spotterPoint) p.sightElev = line.ES;
  if (i == line.targetPoint) p.sightElev = line.ET;
  return below;
}

// The whole line; true when it runs below the ground anywhere from the spotter to the target.
// A fast check stops at the first such point.
bool TraceSightLine(los_type_struct& r, bool fast) {
  const sight_line_struct line = LaySightLineBehind(r);
  bool hits = false;
  float v = line.fromEye;
  for (int i = line.from; i < r.pointCount; ++i, v += r.slope)
    if (LaySightLineAt(r.path[size_t(i)], line, i, v)) {
      hits = true;
      if (fast) break;
    }
  r.path[size_t(r.spotterPoint)].sightElev = line.ES;
  r.path[size_t(r.targetPoint)].sightElev = line.ET;
  return hits;
}

// A hex's terrain as the blocking sum reads it (TerrainKinds), held while the points stay in
// the hex.
struct hex_terrain_struct {
  int hex = -1;
  bool known = false;
  bool ownsSides = false;  // the hex owns hex sides (a hex outside the arrays owns none)
  const terrain_kind_struct* kind = nullptr;

  hex_terrain_struct(const hex_terrain_struct&) = delete;
  hex_terrain_struct& operator=(const hex_terrain_struct&) = delete;
  hex_terrain_struct() : kinds_(TerrainKinds()) { kinds_.current(); }

  void of(int index) {
    if (index != hex || !known) load(index);
  }
  void load(int index) {
    known = true;
    hex = index;
    kind = &kinds_.of(index, spare_);
    ownsSides = kind->ownsSides;
  }
  void mark(lospath_struct& p) const {
    p.terrainHeight = kind->tallest;
    p.tecCodes = kind->codes;
  }
  float sum(int clearance, float length) const { return kind->sum(clearance, length); }

 private:
  terrain_kinds_struct& kinds_;
  terrain_kind_struct spare_;
};

// The blocked percentage along the line, point by point from the spotter to the target, one
// point at a time in path order. With `line` the sight line is laid point by point as the sum
// reaches it (from its first end on, the rest laid already), while the point is at hand, and
// `hits` tells whether it runs below the ground; a fast check lays it whole first. A full
// check sums each point as the sampling fills it, while its record is still in the cache.
class blocking_sum_struct : public los_point_sink {
 public:
  blocking_sum_struct(los_type_struct& r, int gridType, bool fast) : r_(r), gridType_(gridType), fast_(fast) {}
  // The path's ends and length, once the sampling has laid it out.
  void start(const los_sample_struct& sample) {
    r_.spotterPoint = sample.spotterPoint;
    r_.targetPoint = sample.targetPoint;
    r_.pointCount = sample.pointCount;
    const int A = r_.spotterPoint, B = r_.targetPoint;
    lo_ = std::min(A, B), hi_ = std::max(A, B);
    pLo_ = A <= B ? r_.nearSpotterPercent : r_.nearTargetPercent;
    pHi_ = A <= B ? r_.nearTargetPercent : r_.nearSpotterPercent;
    D_ = int(std::trunc(sample.centreDistance));
    r_.complete = false;
  }
  // With the ends' ground known: the line laid behind its first end, and the sum going along
  // with the sampling from then on.
  void begin(const los_sample_struct& sample) override {
    start(sample);
    line_ = LaySightLineBehind(r_);
    v_ = line_.fromEye;
    laying_ = true;
  }
  void filled(int first, int last) override { (void)run(first, last); }
  // Sums the points first .. last, the next in path order; true once a fast sum knows the
  // line is blocked.
  bool run(int first, int last) { return fast_ ? runAs<true>(first, last) : runAs<false>(first, last); }
  // Every point summed.
  void finish() { r_.complete = true; }

  float result = 0;
  bool hits = false;

 private:
  // run, for a fast sum or a full one. The running values are taken into locals for the run.
  template <bool fast>
  bool runAs(int first, int last) {
    lospath_struct* const path = r_.path.data();
    const float slope = r_.slope;
    float v = v_, travelled = travelled_, sinceUpdate = sinceUpdate_, weight = weight_, total = total_;
    // What stays the same along the path, in locals: the points' stores cannot change them.
    const int lineFrom = laying_ ? line_.from : INT_MAX, lo = lo_, hi = hi_;
    const float nearLo = pLo_ * 0.01f, nearHi = pHi_ * 0.01f, farEnd = float(D_) - 50;
    // [near the target][near the spotter]: the target's share wins where both hold. Read by
    // the two tests, as the points' lengths make them come out either way.
    const float scales[2][2] = {{1, nearLo}, {nearHi, nearHi}};
    const bool hexGrid = gridType_ == GridVerticalHex || gridType_ == GridHorizontalHex;
    // The line's ends in a local: the points' stores cannot change them either.
    const sight_line_struct line = line_;
    const float lastEye = line.targetPoint >= line.spotterPoint ? line.ET : line.ES;
    bool stopped = false, below = false;
    // The hex at hand's entries in locals, which the points' stores cannot change.
    const terrain_kind_struct* kind = terrainHere_.kind;
    for (int i = first; i <= last; ++i) {
      lospath_struct& p = path[i];
      if (i >= lineFrom) {
        // LaySightLineAt: the line is carried from the first end's eye, so only the last end
        // takes its eye's height anew (the target's where the two ends are one point).
        p.sightElev = i == line.to ? lastEye : v;
        below |= i <= line.to && v < p.groundElev;
        v += slope;
      }
      const int clearance = int(p.sightElev - p.groundElev);
      float side = 0;
      // The points come in path order, so the hex at hand is the previous point's: only a
      // step into another hex reads terrain anew and may cross a side.
      if (p.ref.hexIndex != terrainHere_.hex || !terrainHere_.known) {
        // The hex at hand is the previous point's (after the first point): whether it owns
        // sides is known from its load.
        const bool sidesBefore = terrainHere_.ownsSides;
        terrainHere_.load(p.ref.hexIndex);
        terrainHere_.mark(p);
        kind = terrainHere_.kind;
        // On a hex grid a step crosses a side only where one of its two hexes owns one.
        if (i > 0 && (sidesBefore || terrainHere_.ownsSides || !hexGrid) &&
            path[i - 1].ref.hexIndex != p.ref.hexIndex && !HexRefEquals(path[i - 1].ref, p.ref) &&
            path[i - 1].intervalInHex > 0 && p.intervalInHex > 0) [[unlikely]] {
          const lospath_struct& q = path[i - 1];
          // Ground and line where the step crosses from the previous point's hex into this one.
          const float w = p.intervalInHex / (q.intervalInHex + p.intervalInHex);
          const float g = q.groundElev + w * (p.groundElev - q.groundElev);
          const float l = q.sightElev + w * (p.sightElev - q.sightElev);
          SmallArray<int32_t, 4> sideCodes;
          side = SidePointsCrossedAt(gridType_, q.ref, p.ref, int(l - g), &sideCodes);
          for (int32_t code : sideCodes) AddOnce(p.tecCodes, code);
        }
      } else {
        terrainHere_.mark(p);
      }
      float terrain = kind->sum(clearance, p.intervalInHex);
      const float scale = scales[farEnd <= travelled][travelled <= 50];
      terrain = std::min(terrain * scale, 500.0f);
      side = std::min(side, 500.0f);
      p.blockPoints = terrain + side;
      if (i < lo || i > hi) {
        p.adjPoints = p.runningPoints = 0;
        continue;
      }
      const float adj = std::max(p.blockPoints * weight, p.blockPoints * 0.1f);
      total += adj;
      p.adjPoints = adj;
      p.runningPoints = total;
      if (fast && total >= 100) {
        stopped = true;
        break;
      }
      travelled += p.intervalInHex;
      sinceUpdate += p.intervalInHex;
      // Every 100 m the weight follows what is left unblocked (chosen without a branch: when
      // it falls due depends on the hexes).
      const bool update = sinceUpdate >= 100;
      const float updated = (100 - total) * 0.01f;
      weight = update ? updated : weight;
      sinceUpdate = update ? 0.0f : sinceUpdate;
    }
    v_ = v, travelled_ = travelled, sinceUpdate_ = sinceUpdate, weight_ = weight, total_ = total;
    // The sum so far: total changes only on the points from the spotter to the target.
    result = total;
    hits = hits || below;
    return stopped;
  }

  los_type_struct& r_;
  int gridType_;
  bool fast_;
  int lo_ = 0, hi_ = 0, D_ = 0;
  float pLo_ = 0, pHi_ = 0;
  float travelled_ = 0, sinceUpdate_ = 0, weight_ = 1, total_ = 0;
  hex_terrain_struct terrainHere_;
  sight_line_struct line_;
  float v_ = 0;
  bool laying_ = false;
};
}  // namespace

SmallArray<int32_t, 4> ListTecIndexesOfHex(const hex_ref_struct& ref) {
  SmallArray<int32_t, 4> codes;
  if (IsValidHexRef(ref) && InArrays(ref.hexIndex)) GatherTecCodes(ref.hexIndex, codes);
  return codes;
}

void HexSideTecIndexes(const hex_ref_struct& a, const hex_ref_struct& b, int d, SmallArray<int32_t, 4>& codes) {
  side_crossing_struct c;
  if (SideCrossed(TerrainGridType(), a.hexIndex, b.hexIndex, d, MapData.Columns, c)) SideCodesOf(a, b, c, codes);
}

float TerrainPointsAtHex(int hex, int clearance, float length, int& terrainHeight, SmallArray<int32_t, 4>& codes) {
  terrainHeight = 0;
  if (!InArrays(hex)) return 0;
  float points = 0;
  for (int32_t code : ListTecIndexesOfHex(HexRefFromIndex(hex))) {
    AddOnce(codes, code);
    const los_ter_struct* entry = TerrainEntry(code);
    if (!entry) continue;
    terrainHeight = std::max(terrainHeight, entry->heightAGL);
    // Blocking points count per 100 m of path inside the hex.
    if (entry->heightAGL >= clearance) points += float(entry->blockingPoints) * length / 100;
  }
  return points;
}

float HexSidePointsCrossed(const hex_ref_struct& a, const hex_ref_struct& b, int clearance,
                           SmallArray<int32_t, 4>& codes) {
  return SidePointsCrossedOn(TerrainGridType(), a, b, clearance, codes);
}

int RunLos(int spotterHex, int spotterHeight, int targetHex, int targetHeight, bool fast) {
  const los_map_struct map = CurrentLosMap();
  const hex_ref_struct S = HexRefFromIndex(spotterHex);
  const hex_ref_struct T = HexRefFromIndex(targetHex);
  los_type_struct& r = LosResult;
  const float s0 = float(LosSettings.stepPercent) * 0.01f * float(map.hexScale);
  const float extension = std::max(1000.0f, std::trunc(2 * s0));

  r.spotter = S;
  r.target = T;
  r.spotterHeight = std::max(1, spotterHeight);
  r.targetHeight = std::max(1, targetHeight);
  r.nearSpotterPercent = float(LosSettings.nearSpotterPercent);
  r.nearTargetPercent = float(LosSettings.nearTargetPercent);
  r.hexSize = map.hexScale;
  r.offMapFlags = ((!S.onMap || !InArrays(S.hexIndex)) ? 1 : 0) | ((!T.onMap || !InArrays(T.hexIndex)) ? 2 : 0);
  r.resultFlags = 0;
  r.complete = true;
  r.silhouetted = false;

  const int e = int(std::ceil(extension / s0));
  // A full check sums each point as it is filled; a fast one tests the ground first and may
  // stop there, then sums over the points filled.
  blocking_sum_struct sum(r, map.gridType, fast);
  const los_sample_struct sample = SampleLosPath(map, S, T, s0, e, true, r.path, fast ? nullptr : &sum);
  r.spacing = sample.spacing;
  r.stepDx = sample.stepDx;
  r.stepDy = sample.stepDy;
  r.bearingRad = sample.bearingRad;
  r.reverseBearingRad = sample.reverseBearingRad;
  r.pointCount = sample.pointCount;
  r.spotterPoint = sample.spotterPoint;
  r.targetPoint = sample.targetPoint;
  r.range = int(std::trunc(sample.centreDistance));
  r.optionFlag = LosSettings.optionFlag;

  if (fast && TraceSightLine(r, fast)) r.resultFlags |= LosHitsGround;
  float result = 100;
  if (fast && r.resultFlags) {
    // No sum: the points keep no blocking of an earlier check.
    for (int i = 0; i < r.pointCount; ++i) {
      lospath_struct& p = r.path[size_t(i)];
      p.blockPoints = p.adjPoints = p.runningPoints = 0;
      p.terrainHeight = 0;
      p.tecCodes.clear();
    }
  } else {
    if (fast) {
      blocking_sum_struct fastSum(r, map.gridType, true);
      fastSum.start(sample);
      if (!fastSum.run(0, r.pointCount - 1)) fastSum.finish();
      result = fastSum.result;
    } else {
      sum.finish();
      result = sum.result;
      if (sum.hits) r.resultFlags |= LosHitsGround;
    }
    if (result >= 100) {
      r.resultFlags |= LosBlockPointsOver100;
      result = 100;
    } else if (result < 0) {
      result = 0;
    }
  }
  if (r.resultFlags) result = 100;
  r.blockedPercent = int(std::trunc(result));
  return r.blockedPercent;
}

int LosBlockedPercent(int spotterHex, int spotterHeight, int targetHex, int targetHeight) {
  const los_map_struct map = CurrentLosMap();
  const hex_ref_struct S = HexRefFromIndex(spotterHex);
  const hex_ref_struct T = HexRefFromIndex(targetHex);
  const float s0 = float(LosSettings.stepPercent) * 0.01f * float(map.hexScale);
  const float extension = std::max(1000.0f, std::trunc(2 * s0));
  const int e = int(std::ceil(extension / s0));
  if (e < 2) return RunLos(spotterHex, spotterHeight, targetHex, targetHeight, false);
  // The same points as the check's, from the spotter's to the target's, one at a time: the
  // verdict reads nothing past the target, and of the points behind the spotter only the
  // length they pass on to the spotter's point.
  LosLineWalker walk(map, S, T, s0, e);
  const los_sample_struct& sample = walk.plan().sample;
  const int n = walk.plan().steps;
  const float I = sample.spacing;
  lospath_struct farther, nearer, target, points[3];
  lospath_struct* point = &points[0];
  walk.behind(2, farther);
  // The point one step behind lies within the spotter's hex when the step is short of the
  // distance from a hex's centre to its nearest side (0.4 hex, and 0.46 to its corners' sides).
  if (S.onMap && I + 2 <= 0.35f * float(map.hexScale)) nearer.ref = S;
  else walk.behind(1, nearer);
  walk.ahead(n, target);
  walk.spotter(*point);
  // A spotter's point with a hex side just behind it is judged with the whole path.
  if (!HexRefEquals(nearer.ref, point->ref)) return RunLos(spotterHex, spotterHeight, targetHex, targetHeight, false);
  const float ES = point->groundElev + float(std::max(1, spotterHeight));
  const float ET = target.groundElev + float(std::max(1, targetHeight));
  const float slope = (ET - ES) / float(n);

  // The length credited to the spotter's point, and what each step passes on to the next.
  float spill = 0;
  if (!HexRefEquals(farther.ref, nearer.ref)) walk.creditStep(farther, nearer, spill);
  float pending = spill;
  const int D = int(std::trunc(sample.centreDistance));
  const float pLo = float(LosSettings.nearSpotterPercent), pHi = float(LosSettings.nearTargetPercent);
  // [near the target][near the spotter]: the target's share wins where both hold.
  const float scales[2][2] = {{1, pLo * 0.01f}, {pHi * 0.01f, pHi * 0.01f}};
  float travelled = 0, sinceUpdate = 0, weight = 1, total = 0;
  float line = ES;  // the sight line as it is carried from point to point
  hex_terrain_struct terrainHere;
  terrainHere.of(point->ref.hexIndex);
  const bool hexGrid = map.gridType == GridVerticalHex || map.gridType == GridHorizontalHex;
  // One point's blocking, from the point before it; true once the line is wholly blocked. The
  // spotter's point (`first`) has no side behind it. (The spotter's point lies in the same hex
  // as the point before it, and its terrain is read before the walk.)
  auto visit = [&](const lospath_struct& before, lospath_struct& p, const bool first) __attribute__((always_inline)) {
    // All that a step into another hex brings, behind one test: the step split at the hex's
    // edge, the hex's terrain and the side crossed.
    float side = 0;
    if (!HexRefEquals(before.ref, p.ref)) {
      spill = 0;
      p.intervalInHex = pending + walk.creditStep(before, p, spill);
      pending = spill;
      const bool sidesBefore = terrainHere.ownsSides;
      terrainHere.of(p.ref.hexIndex);
      // On a hex grid a step crosses a side only where one of its two hexes owns one (the hex
      // before is the one the terrain was held for).
      if (!first && (sidesBefore || terrainHere.ownsSides || !hexGrid) && before.intervalInHex > 0 &&
          p.intervalInHex > 0 && before.ref.hexIndex != p.ref.hexIndex) {
        const float w = p.intervalInHex / (before.intervalInHex + p.intervalInHex);
        const float g = before.groundElev + w * (p.groundElev - before.groundElev);
        const float l = before.sightElev + w * (p.sightElev - before.sightElev);
        side = SidePointsCrossedAt(map.gridType, before.ref, p.ref, int(l - g), nullptr);
      }
    } else {
      p.intervalInHex = pending + I;
      pending = 0;
    }
    float terrain = terrainHere.sum(int(p.sightElev - p.groundElev), p.intervalInHex);
    // Near either end the terrain counts by its share; read from a table by the two tests, as
    // the points' lengths make them come out either way.
    const float scale = scales[float(D) - 50 <= travelled][travelled <= 50];
    terrain = std::min(terrain * scale, 500.0f);
    side = std::min(side, 500.0f);
    const float blockPoints = terrain + side;
    total += std::max(blockPoints * weight, blockPoints * 0.1f);
    if (total >= 100) return true;
    travelled += p.intervalInHex;
    sinceUpdate += p.intervalInHex;
    // Every 100 m the weight follows what is left unblocked (chosen without a branch).
    const uint32_t update = sinceUpdate >= 100 ? ~0u : 0u;
    const float updated = (100 - total) * 0.01f;
    weight = std::bit_cast<float>((std::bit_cast<uint32_t>(updated) & update) |
                                  (std::bit_cast<uint32_t>(weight) & ~update));
    sinceUpdate = std::bit_cast<float>(std::bit_cast<uint32_t>(sinceUpdate) & ~update);
    return false;
  };
  // Anywhere below the ground blocks the line: at the spotter, at each point between, at the
  // target. Each point is laid, and tested against the ground, before the point before it is
  // summed: the two chains of work do not wait on each other, and either way a line blocked
  // anywhere gives 100.
  if (line < point->groundElev) return 100;
  point->sightElev = ES;
  // The point summed next (`current`), the one summed before it, and the one laid ahead.
  lospath_struct* current = point;
  lospath_struct* before = &nearer;
  lospath_struct* ahead = &points[1];
  lospath_struct* const spare = &points[2];
  auto layAhead = [&]() __attribute__((always_inline)) {
    walk.next(*ahead);
    line += slope;
    if (line < ahead->groundElev) return true;
    ahead->sightElev = line;
    return false;
  };
  if (n > 1 && layAhead()) return 100;
  if (visit(nearer, *current, true)) return 100;
  for (int k = 2; k <= n; ++k) {
    // The point laid ahead is summed next, and the one before the last summed makes room.
    lospath_struct* const freed = before == &nearer ? spare : before;
    before = current, current = ahead, ahead = freed;
    if (k < n && layAhead()) return 100;
    if (visit(*before, *current, false)) return 100;
  }
  line += slope;
  if (line < target.groundElev) return 100;
  target.sightElev = ET;
  if (visit(*current, target, false)) return 100;
  return total < 0 ? 0 : int(std::trunc(total));
}

bool DecodeTecIndex(int& code, bool& isSide) {
  isSide = false;
  if (code & TecSideMark) {
    code -= TecSideMark;
    isSide = true;
    return true;
  }
  if (code & TecLineMark) {
    code -= TecLineMark;
    return true;
  }
  return false;
}

QString TecEntryName(int index, int kind) {
  if (kind == 0 && index >= 0 && index < TerrainSymbolCount()) return TerrainSymbolName(index);
  if (kind == 1 && index >= 0 && index < int(LineDefinitions.size()))
    return QString::fromLatin1(LineDefinitions[size_t(index)].Name);
  return QStringLiteral("UnKnown Terrain");
}

int TecBlockingPoints(int index, bool lineList) {
  const los_ter_struct* entry = lineList ? LineEntry(index) : TerrainEntry(index);
  return entry ? entry->blockingPoints : 0;
}

QString TecCodesText(const lospath_struct& point) {
  return IntsToText(std::vector<int>(point.tecCodes.begin(), point.tecCodes.end()));
}
