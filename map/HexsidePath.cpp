/*
 * Joins the sides of two cells with a chain of sides of one type. BuildHexsidePath picks the
 * nearest pair of corners, collects the sides that the straight segment between them meets, opens
 * cells that ended up ringed, puts the existing end sides at the front and back of the list and
 * prunes loose pieces. The helpers change that one list of side keys in place, and pruning relies
 * on its first and last entries being the anchors, so the steps must keep this order. Nothing is
 * added to the layer until the list is final.
 */
#include "HexsidePath.h"

#include "HexGeometry.h"
#include "HexLinesSides.h"
#include "LayerAccess.h"
#include "LineFamilies.h"
#include "MapUtilities.h"
#include "TerrainSetLink.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int SampleStep = 10;  // map units between the samples of the segment

using Keys = DynamicArray<side_key_struct>;

// A side is stored under one owner, so equal owner and bit mean the same side, whichever cell it
// was reached from.
bool Contains(const Keys& keys, const side_key_struct& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool ContainsPoint(const DynamicArray<QPoint>& points, const QPoint& p) {
  return std::find(points.begin(), points.end(), p) != points.end();
}

// The neighbour in a keypad direction, or -1 when there is none on the map.
int NeighbourOnMap(int hex, int direction) {
  const int n = GetNeighbourInDirection(hex, direction);
  if (!HexOnMap(n) || !HexOnMap(hex)) return -1;
  // An index on the map is not proof enough: the direction from hex to n must come back as the one
  // asked for, otherwise it counts as no neighbour.
  return GetDirectionBetweenHexes(hex, n) == direction ? n : -1;
}

// The owner holds an entry of exactly `type` that has the bit.
bool OwnerHasTypedSide(int owner, int bit, int type, int layer) {
  layer_struct* l = LayerAt(layer);
  if (!l) return false;
  const map_hexside_type_struct* sides = HexEntry(l->HexSides, owner);
  if (!sides) return false;
  // One entry can carry several sides: Bits 5 on a vertical hex covers SW (1) and N (4), so it
  // matches bit 4 but not bit 2.
  for (const hxside_struct& s : *sides)
    if (s.Type == type && (s.Bits & bit)) return true;
  return false;
}

// Adjoining sides share a corner, which is kept once: two such sides give three points, not four.
// An empty result means no side of exactly this type, and BuildHexsidePath then gives up.
DynamicArray<QPoint> CollectSideEndpoints(int hex, int type, int layer) {
  DynamicArray<QPoint> points;
  for (const side_key_struct& key : ListHexSides(hex)) {
    if (!OwnerHasTypedSide(key.Owner, key.Bit, type, layer)) continue;
    QPoint first, second;
    GetSideEndpoints(key.Owner, key.Bit, first, second);
    if (!ContainsPoint(points, first)) points.push_back(first);
    if (!ContainsPoint(points, second)) points.push_back(second);
  }
  return points;
}

float Distance(const QPoint& a, const QPoint& b) {
  return GetPointDistance(a.x(), a.y(), b.x(), b.y());
}

// Both lists must hold a point, since front() is read unchecked. The comparison below is strict,
// so among equally near pairs the first one found wins.
void FindClosestPointPair(const DynamicArray<QPoint>& s, const DynamicArray<QPoint>& d, QPoint& p,
                          QPoint& q) {
  p = s.front();
  q = d.front();
  float best = Distance(p, q);
  for (const QPoint& a : s) {
    for (const QPoint& b : d) {
      const float l = Distance(a, b);
      if (l < best) {
        best = l;
        p = a;
        q = b;
      }
    }
  }
}

bool Crosses(const QPoint& p, const QPoint& e, const QPoint& a, const QPoint& b) {
  QPoint at;
  return SegmentsIntersect(float(p.x()), float(p.y()), float(e.x()), float(e.y()), float(a.x()),
                           float(a.y()), float(b.x()), float(b.y()), at);
}

// The segment crosses the side itself or the line from either of its ends to the cell's centre.
bool SegmentCrossesSideWedge(const QPoint& p, const QPoint& e, int hex, const side_key_struct& key) {
  // The line from a corner to the centre is shared by the two sides meeting at that corner, so a
  // segment crossing it picks up both and the chain can turn there.
  QPoint first, second, centre;
  GetSideEndpoints(key.Owner, key.Bit, first, second);
  int cx, cy;
  GetHexCentrePoint(hex, cx, cy);
  centre = QPoint(cx, cy);
  return Crosses(p, e, first, second) || Crosses(p, e, first, centre) ||
         Crosses(p, e, second, centre);
}

// Walks from p along the angle and tests the sides of each cell it lands in once, so the keys come
// out roughly in path order.
Keys CollectCrossedSides(const QPoint& p, const QPoint& e, float angle, int length) {
  Keys keys;
  DynamicArray<int> sampled;
  for (int s = SampleStep;; s += SampleStep) {
    int x, y;
    OffsetPointByAngle(p.x(), p.y(), angle, s, x, y);
    const int hex = PointToHex(float(x), float(y));
    if (HexOnMap(hex) && std::find(sampled.begin(), sampled.end(), hex) == sampled.end()) {
      sampled.push_back(hex);
      for (const side_key_struct& key : ListHexSides(hex))
        if (SegmentCrossesSideWedge(p, e, hex, key) && !Contains(keys, key)) keys.push_back(key);
    }
    // Checked after the sample, so the last one reaches or passes the end: length 45 samples at
    // 10, 20, 30, 40 and 50, and length 0 still samples at 10.
    if (s >= length) break;
  }
  return keys;
}

DynamicArray<int> ListKeyOwnerHexes(const Keys& keys) {
  DynamicArray<int> owners;
  for (const side_key_struct& key : keys)
    if (std::find(owners.begin(), owners.end(), key.Owner) == owners.end()) owners.push_back(key.Owner);
  return owners;
}

bool SideInDirection(int hex, int direction, side_key_struct& key) {
  return GetSideInDirection(hex, direction, key.Owner, key.Bit);
}

// Every side of the cell is in the list.
bool HexEnclosedBySides(int hex, const Keys& keys) {
  // Directions without a side on the map are skipped, so a cell at the map edge can be enclosed by
  // its remaining sides; this flag keeps a cell with no sides from counting.
  bool any = false;
  for (int d = 1; d <= 9; ++d) {
    side_key_struct key;
    if (!SideInDirection(hex, d, key)) continue;
    if (!Contains(keys, key)) return false;
    any = true;
  }
  return any;
}

// Takes one side out of an enclosed cell, in a random direction whose neighbour is not itself
// enclosed; false when no direction allows it.
bool OpenEnclosedHex(int hex, Keys& keys) {
  // Sides toward another enclosed cell are ruled out, because taking one would merge the two cells
  // into a larger closed ring instead of opening it.
  DynamicArray<int> enclosedDirections;
  for (int d = 1; d <= 9; ++d) {
    const int n = NeighbourOnMap(hex, d);
    if (n >= 0 && HexEnclosedBySides(n, keys)) enclosedDirections.push_back(d);
  }
  DynamicArray<int> order;
  ShuffleIndices(8, order);
  for (int index : order) {
    const int d = index + 1;
    if (std::find(enclosedDirections.begin(), enclosedDirections.end(), d) != enclosedDirections.end())
      continue;
    side_key_struct key;
    if (!SideInDirection(hex, d, key)) continue;
    const auto it = std::find(keys.begin(), keys.end(), key);
    if (it == keys.end()) continue;
    keys.erase(it);
    return true;
  }
  return false;
}

// A removal changes both the owner list and which cells are enclosed, so the search starts afresh
// after each one. Every round but the last takes a key away, so the loop ends.
void OpenEnclosedHexes(Keys& keys) {
  for (;;) {
    bool removed = false;
    for (int owner : ListKeyOwnerHexes(keys)) {
      if (HexEnclosedBySides(owner, keys) && OpenEnclosedHex(owner, keys)) {
        removed = true;
        break;
      }
    }
    if (!removed) return;
  }
}

// The corner must match exactly, with no tolerance, so the point has to come from
// GetSideEndpoints, as p and q do.
bool FindTypedSideAtPoint(int hex, int type, int layer, const QPoint& point, side_key_struct& found) {
  for (const side_key_struct& key : ListHexSides(hex)) {
    if (!OwnerHasTypedSide(key.Owner, key.Bit, type, layer)) continue;
    QPoint first, second;
    GetSideEndpoints(key.Owner, key.Bit, first, second);
    if (first == point || second == point) {
      found = key;
      return true;
    }
  }
  return false;
}

// One joining side at each end is enough. The side itself is not among those GetSidesAtSideEnds
// returns, so its own key does not count.
bool SideJoinsAtBothEnds(const side_key_struct& key, const Keys& keys) {
  Keys first, second;
  GetSidesAtSideEnds(key.Owner, key.Bit, first, second);
  auto anyIn = [&](const Keys& meeting) {
    return std::any_of(meeting.begin(), meeting.end(),
                       [&](const side_key_struct& k) { return Contains(keys, k); });
  };
  return anyIn(first) && anyIn(second);
}

// Drops middle sides that hang loose at an end and repeats, since a removal can loosen a side
// already passed. With a spur x, y where x comes first, one pass keeps x and drops the tip y, and
// the next drops x.
void PrunePathSides(Keys& keys) {
  for (;;) {
    bool removed = false;
    // The first and last keys are exempt as the anchors; writing the bound as i + 1 keeps an empty
    // list from wrapping the unsigned size.
    for (size_t i = 1; i + 1 < keys.size();) {
      if (SideJoinsAtBothEnds(keys[i], keys)) {
        ++i;
        continue;
      }
      keys.erase(keys.begin() + std::ptrdiff_t(i));
      removed = true;
    }
    if (!removed) return;
  }
}
}  // namespace

// The corners follow from the cell's centre, with y growing downward. For a vertical hex centred
// at (150, 150) the box runs from 100 to 200, so SideVertNW goes from (100, 150) to (120, 100).
void GetSideEndpoints(int owner, int bit, QPoint& first, QPoint& second) {
  first = second = QPoint(-1, -1);
  int cx, cy;
  GetHexCentrePoint(owner, cx, cy);
  const int left = cx - 50, top = cy - 50, right = left + 100, bottom = top + 100;
  switch (TerrainGridType()) {
    case GridVerticalHex: {
      const QPoint w(left, top + 50), nw(left + 20, top), ne(right - 20, top), sw(left + 20, bottom);
      if (bit == SideVertSW) first = w, second = sw;
      else if (bit == SideVertNW) first = w, second = nw;
      else if (bit == SideVertN) first = nw, second = ne;
      break;
    }
    case GridHorizontalHex: {
      const QPoint n(left + 50, top), s(left + 50, bottom), sw(left, bottom - 20), nw(left, top + 20);
      if (bit == SideHorzSW) first = s, second = sw;
      else if (bit == SideHorzW) first = nw, second = sw;
      else if (bit == SideHorzNW) first = nw, second = n;
      break;
    }
    case GridSquare: {
      const QPoint nw(left, top), ne(right, top), sw(left, bottom);
      if (bit == SideSquareW) first = nw, second = sw;
      else if (bit == SideSquareN) first = nw, second = ne;
      break;
    }
    default:
      break;
  }
}

// A listed side may belong to a neighbour, so callers must use key.Owner, not hex, to read its
// entries or corners.
DynamicArray<side_key_struct> ListHexSides(int hex) {
  Keys keys;
  if (!HexOnMap(hex)) return keys;
  for (int d = 1; d <= 9; ++d) {
    side_key_struct key;
    if (SideInDirection(hex, d, key) && HexOnMap(key.Owner)) keys.push_back(key);
  }
  return keys;
}

// The lists need not follow the end order of GetSideEndpoints: for bit 1 the first list meets at
// the SW corner, while GetSideEndpoints gives the W corner first. SideJoinsAtBothEnds asks for
// both ends, so the order does not matter to it.
void GetSidesAtSideEnds(int owner, int bit, DynamicArray<side_key_struct>& first,
                        DynamicArray<side_key_struct>& second) {
  first.clear();
  second.clear();
  auto n = [owner](int d) { return NeighbourOnMap(owner, d); };
  auto add = [](Keys& list, int o, int b) {
    // A neighbour off the map is -1 and adds nothing, so a side at the map edge may have an empty
    // list at one end.
    if (o >= 0) list.push_back({o, b});
  };
  switch (TerrainGridType()) {
    case GridVerticalHex:
      if (bit == 1) {
        add(first, n(2), 4), add(first, n(2), 2);
        add(second, owner, 2), add(second, n(1), 4);
      } else if (bit == 2) {
        add(first, owner, 1), add(first, n(1), 4);
        add(second, owner, 4), add(second, n(8), 1);
      } else if (bit == 4) {
        add(first, owner, 2), add(first, n(8), 1);
        add(second, n(9), 2), add(second, n(9), 1);
      }
      break;
    case GridHorizontalHex:
      if (bit == 8) {
        add(first, n(3), 32), add(first, n(3), 16);
        add(second, owner, 16), add(second, n(1), 32);
      } else if (bit == 16) {
        add(first, owner, 8), add(first, n(1), 32);
        add(second, owner, 32), add(second, n(7), 8);
      } else if (bit == 32) {
        add(first, owner, 16), add(first, n(7), 8);
        add(second, n(9), 8), add(second, n(9), 16);
      }
      break;
    case GridSquare:
      if (bit == 64) {
        add(first, n(2), 128), add(first, n(2), 64), add(first, n(1), 128);
        add(second, owner, 128), add(second, n(4), 128), add(second, n(8), 64);
      } else if (bit == 128) {
        add(first, owner, 64), add(first, n(4), 128), add(first, n(8), 64);
        add(second, n(9), 64), add(second, n(6), 128), add(second, n(6), 64);
      }
      break;
    default:
      break;
  }
}

void BuildHexsidePath(int a, int b, int type, int layer, DynamicArray<int>& visited) {
  // The side at b may be of another type; f is used to find it, while the new sides get `type`.
  const int f = FindSideOfLineKind(type, b, layer);
  if (f < 0) return;
  const DynamicArray<QPoint> s = CollectSideEndpoints(a, type, layer);
  if (s.empty()) return;
  const DynamicArray<QPoint> d = CollectSideEndpoints(b, f, layer);
  if (d.empty()) return;
  QPoint p, q;
  FindClosestPointPair(s, d, p, q);
  const float length = Distance(p, q);
  const float angle = GetBearingBetweenPoints(float(p.x()), float(p.y()), float(q.x()), float(q.y()));
  const int whole = int(std::trunc(length));
  QPoint e;
  {
    int ex, ey;
    OffsetPointByAngle(p.x(), p.y(), angle, whole, ex, ey);
    // Built from the truncated length, so e can differ slightly from q; the exact corner searches
    // below therefore use q.
    e = QPoint(ex, ey);
  }
  Keys keys = CollectCrossedSides(p, e, angle, whole);
  OpenEnclosedHexes(keys);
  side_key_struct end;
  if (FindTypedSideAtPoint(a, type, layer, p, end)) keys.insert(keys.begin(), end);
  if (FindTypedSideAtPoint(b, f, layer, q, end)) keys.push_back(end);
  PrunePathSides(keys);
  // The anchors at both ends exist already and are skipped, so fewer than three keys add nothing.
  for (size_t i = 1; i + 1 < keys.size(); ++i) {
    AddHexSideUnlessPresent(keys[i].Owner, type, keys[i].Bit, layer, 0);
    visited.push_back(keys[i].Owner);
  }
}
