#include "Visibility.h"

#include "GameRecords.h"
#include "GameViewLink.h"
#include "HexGeometry.h"
#include "MapGlobals.h"
#include "MapUtilities.h"
#include "UnitRecords.h"

#include <algorithm>
#include <cstdint>

namespace {
bool IsPlayer(int p) { return p >= 0 && p < int(Players.size()); }
bool IsHex(int location) { return location >= 0 && location < MapData.HexCount; }
bool PlaysWithoutFog(int p) { return IsPlayer(p) && Players[size_t(p)].fogOfWar == 0; }

bool InAllianceList(int player, int other) {
  return player >= 0 && player < int(GameVals.alliances.size()) &&
         FindIntInArray(other, GameVals.alliances[size_t(player)].allies) >= 0;
}

// The blocked percentage between a unit and a spotter of a player; 0 unless the player
// plays with line of sight.
int BlockedPercent(int player, int viewed, int spotter) {
  return IsPlayer(player) && Players[size_t(player)].useLos ? UnitLosBlockedPercent(viewed, spotter)
                                                             : 0;
}

// Sets a flag that exists; false when it was set already or lies beyond the list.
bool RaiseFlag(units_struct& unit, int player) {
  if (player < 0 || player >= int(unit.visibleTo.size()) || unit.visibleTo[size_t(player)]) return false;
  unit.visibleTo[size_t(player)] = 1;
  return true;
}

// The rule with the viewer's searching pieces (own pieces on the map, in index order) given.
bool VisibleToPlayer(int unit, int p, const DynamicArray<int>& spotters) {
  const units_struct& u = Units[size_t(unit)];
  if (IsPlayer(p) && Players[size_t(p)].gameMaster) return true;
  const int o = u.owner;
  if (p == o || o < 0 || PlaysWithoutFog(o)) return true;
  if (InAllianceList(p, o)) return true;
  if (u.pool >= 0) return IsPoolVisibleToPlayer(p, u.pool);
  if (!IsHex(u.location)) return false;
  for (int s : spotters) {
    const int d = GetHexGridDistance(Units[size_t(s)].location, u.location);
    if (d < 0 || d > Units[size_t(s)].searchRange) continue;
    if (BlockedPercent(p, unit, s) < 100) return true;
  }
  return false;
}

DynamicArray<int> SpottersOf(int player) {
  DynamicArray<int> spotters;
  for (int i = 0; i < int(Units.size()); ++i) {
    const units_struct& s = Units[size_t(i)];
    if (s.owner == player && s.kind == 1 && IsHex(s.location)) spotters.push_back(i);
  }
  return spotters;
}

// A moved unit that searches and may be found: on the map, no card, with an owner that is a
// player. (A moved unit without such an owner becomes visible to all.)
bool Searches(int unit) {
  if (!IsValidUnit(unit)) return false;
  const units_struct& u = Units[size_t(unit)];
  return u.kind != 2 && IsHex(u.location) && IsPlayer(u.owner);
}

// Whether each player has a unit on the map, asked only when a moved unit's owner plays without
// fog (every player with a unit on the map then sees it) and worked out once per group.
class PlayersOnMap {
 public:
  bool Has(int player) {
    if (flags_.empty()) {
      flags_.assign(Players.size(), 0);
      size_t left = flags_.size();
      for (size_t e = 0; e < Units.size() && left > 0; ++e) {
        const units_struct& u = Units[e];
        if (IsHex(u.location) && IsPlayer(u.owner) && !flags_[size_t(u.owner)]) {
          flags_[size_t(u.owner)] = 1;
          --left;
        }
      }
    }
    return flags_[size_t(player)] != 0;
  }

 private:
  DynamicArray<char> flags_;
};

// The units, in index order, for which `near` holds. These looks run after every move and go
// over every unit, so per unit they do no more than load and compare, four units to a branch.
// Room for `expected` units is made at once: a list grown one unit at a time is copied over
// and over.
template <typename Near>
DynamicArray<int> UnitsWhere(const Near& near, size_t expected) {
  DynamicArray<int> found;
  found.reserve(expected);
  const units_struct* const units = Units.data();
  const units_struct* const end = units + Units.size();
  const units_struct* u = units;
  for (; end - u >= 4; u += 4) {
    // Summed, not or-ed: all four are looked at without a branch between them.
    if (int(near(u[0])) + int(near(u[1])) + int(near(u[2])) + int(near(u[3])) == 0) continue;
    for (const units_struct* v = u; v != u + 4; ++v)
      if (near(*v)) found.push_back(int(v - units));
  }
  for (; u != end; ++u)
    if (near(*u)) found.push_back(int(u - units));
  return found;
}

// The units whose location lies in the run of `span` hex indices from `first` (kept out of
// line, where the loop's few values stay in registers).
[[gnu::noinline]] DynamicArray<int> UnitsInRun(int64_t first, uint64_t span, size_t expected) {
  return UnitsWhere([first, span](const units_struct& u) { return uint64_t(u.location - first) < span; },
                    expected);
}

// The same, and also the units whose own search range exceeds `range`.
[[gnu::noinline]] DynamicArray<int> UnitsInRunOrRanging(int64_t first, uint64_t span, int64_t range,
                                                        size_t expected) {
  return UnitsWhere(
      [first, span, range](const units_struct& u) {
        return (uint64_t(u.location - first) < span) | (u.searchRange > range);
      },
      expected);
}

// Sides up to which a float distance of GetHexGridDistance is no smaller than the larger of the
// column and row differences; beyond them every unit is looked at.
constexpr int kLargestBoxedSide = 1 << 22;

// The units on the map with an owner that is a player and that may spot one of the searching
// moved units or be spotted by one, in index order. A unit's distance from a hex is at least the
// larger of their column and row differences, so only units that near the box of the moved
// units' hexes can lie within the moved units' largest search range or, where an owner of a
// moved unit plays with fog, within their own.
DynamicArray<int> UnitsInReach(const DynamicArray<int>& searching) {
  DynamicArray<int> reach;
  const int64_t columns = MapData.Columns;
  const int64_t rows = columns > 0 ? (int64_t(MapData.HexCount) + columns - 1) / columns : 0;
  if (columns <= 0 || columns > kLargestBoxedSide || rows > kLargestBoxedSide) {
    for (int e = 0; e < int(Units.size()); ++e)
      if (IsHex(Units[size_t(e)].location) && IsPlayer(Units[size_t(e)].owner)) reach.push_back(e);
    return reach;
  }
  int64_t rowLo = rows, rowHi = -1, colLo = columns, colHi = -1, range = 0;
  bool theirRanges = false;
  for (int unit : searching) {
    const units_struct& m = Units[size_t(unit)];
    const int64_t row = m.location / columns, col = m.location % columns;
    rowLo = std::min(rowLo, row);
    rowHi = std::max(rowHi, row);
    colLo = std::min(colLo, col);
    colHi = std::max(colHi, col);
    range = std::max<int64_t>(range, m.searchRange);
    theirRanges = theirRanges || !PlaysWithoutFog(m.owner);
  }
  // No distance on the map exceeds its width plus its height.
  range = std::min(range, columns + rows);
  const auto boxDistance = [&](int location) {
    const int64_t row = location / columns, col = location % columns;
    const int64_t dr = row < rowLo ? rowLo - row : row > rowHi ? row - rowHi : 0;
    const int64_t dc = col < colLo ? colLo - col : col > colHi ? col - colHi : 0;
    return std::max(dr, dc);
  };
  // The rows within range of the box as one run of hex indices: one comparison sets aside
  // nearly every unit.
  const int64_t first = (rowLo - range) * columns;
  const uint64_t span = uint64_t((rowHi - rowLo + 2 * range + 1) * columns);
  // As many units as the run's share of the map's hexes, were they spread evenly.
  const uint64_t hexes = uint64_t(std::max(MapData.HexCount, 1));
  const size_t expected = size_t(uint64_t(Units.size()) * std::min(span, hexes) / hexes) + 16;
  const DynamicArray<int> near = theirRanges ? UnitsInRunOrRanging(first, span, range, expected)
                                             : UnitsInRun(first, span, expected);
  reach.reserve(near.size());
  for (int e : near) {
    const units_struct& u = Units[size_t(e)];
    if (!IsHex(u.location) || !IsPlayer(u.owner)) continue;
    const int64_t limit = theirRanges ? std::max<int64_t>(range, u.searchRange) : range;
    if (boxDistance(u.location) <= limit) reach.push_back(e);
  }
  return reach;
}

// One moved unit's spotting, over the units that may lie within reach (in index order): it spots
// the other players' units within its search range and is spotted by those whose search range
// it lies in, or by every player with a unit on the map when its owner plays without fog. The
// hexes of units it spotted have their stack pictures rebuilt.
void SpotAfterMove(int unit, const DynamicArray<int>& reach, PlayersOnMap& fielded) {
  const int o = Units[size_t(unit)].owner;
  const bool withoutFog = Players[size_t(o)].fogOfWar == 0;
  if (withoutFog)
    for (int p = 0; p < int(Players.size()); ++p)
      if (p != o && p < int(Units[size_t(unit)].visibleTo.size()) &&
          !Units[size_t(unit)].visibleTo[size_t(p)] && fielded.Has(p))
        RaiseFlag(Units[size_t(unit)], p);
  DynamicArray<int> noted;
  for (int e : reach) {
    if (e == unit) continue;
    units_struct& other = Units[size_t(e)];
    const int eo = other.owner;
    if (eo == o) continue;
    const units_struct& m = Units[size_t(unit)];
    const int d = GetHexGridDistance(other.location, m.location);
    // The moved unit spots the other one.
    if (d <= m.searchRange && BlockedPercent(o, unit, e) < 100 && RaiseFlag(other, o) &&
        FindIntInArray(other.location, noted) < 0)
      noted.push_back(other.location);
    // The other one spots the moved unit (line of sight asked with the moved unit first too).
    if (!withoutFog && d <= other.searchRange && BlockedPercent(eo, unit, e) < 100)
      RaiseFlag(Units[size_t(unit)], eo);
  }
  for (int hex : noted) RebuildStackImage(hex);
}
}  // namespace

bool IsUnitVisibleToAll(int unit) {
  if (!IsValidUnit(unit)) return true;
  const DynamicArray<int>& flags = Units[size_t(unit)].visibleTo;
  if (flags.size() != Players.size()) return true;
  for (int flag : flags)
    if (!flag) return false;
  return true;
}

bool IsUnitVisible(int unit) {
  if (!IsValidUnit(unit)) return false;
  const units_struct& u = Units[size_t(unit)];
  if (u.kind == 2) return true;
  const int p = GameVals.loggedOnPlayer;
  if (!IsPlayer(p)) return IsUnitVisibleToAll(unit);
  return p >= int(u.visibleTo.size()) || u.visibleTo[size_t(p)] != 0;
}

bool IsUnitVisibleToPlayer(int unit, int player) {
  if (!IsValidUnit(unit)) return false;
  return VisibleToPlayer(unit, player, SpottersOf(player));
}

void RecomputeVisibility() {
  const int players = int(Players.size());
  DynamicArray<DynamicArray<int>> spotters(static_cast<size_t>(players));
  for (int p = 0; p < players; ++p) spotters[size_t(p)] = SpottersOf(p);
  for (int unit = 0; unit < int(Units.size()); ++unit) {
    DynamicArray<int> flags(static_cast<size_t>(players));
    for (int p = 0; p < players; ++p) flags[size_t(p)] = VisibleToPlayer(unit, p, spotters[size_t(p)]);
    Units[size_t(unit)].visibleTo = std::move(flags);
  }
}

void InitUnitVisibility(int unit) {
  if (!IsValidUnit(unit)) return;
  units_struct& u = Units[size_t(unit)];
  u.visibleTo.assign(Players.size(), 0);
  const int o = u.owner;
  if (IsPlayer(o)) u.searchRange = Players[size_t(o)].searchRange;
  if (!IsPlayer(o) || PlaysWithoutFog(o)) u.visibleTo.assign(Players.size(), 1);
  if (IsPlayer(o)) u.visibleTo[size_t(o)] = 1;
  for (int p = 0; p < int(Players.size()); ++p)
    if (Players[size_t(p)].gameMaster) u.visibleTo[size_t(p)] = 1;
}

void UpdateVisibilityAfterMove(int unit) { UpdateVisibilityAfterMoves({unit}); }

void UpdateVisibilityAfterMoves(const DynamicArray<int>& units) {
  DynamicArray<int> searching;
  for (int unit : units)
    if (Searches(unit)) searching.push_back(unit);
  const DynamicArray<int> reach = searching.empty() ? DynamicArray<int>() : UnitsInReach(searching);
  PlayersOnMap fielded;
  for (int unit : units) {
    if (!IsValidUnit(unit)) continue;
    units_struct& m = Units[size_t(unit)];
    if (m.kind == 2 || !IsHex(m.location)) continue;
    if (!IsPlayer(m.owner)) m.visibleTo.assign(Players.size(), 1);
    else SpotAfterMove(unit, reach, fielded);
  }
}

bool IsAlliedPlayer(int player, int other) {
  if (GameVals.turn <= 0) return true;
  if (player == other) return true;
  if (PlaysWithoutFog(other)) return true;
  return InAllianceList(player, other);
}

void ListAlliedPlayers(int player, DynamicArray<int>& out) {
  out.clear();
  if (IsPlayer(player)) out.push_back(player);
  for (int other = 0; other < int(Players.size()); ++other)
    if (other != player && IsAlliedPlayer(player, other)) out.push_back(other);
}

bool IsPoolVisibleToPlayer(int player, int pool) {
  if (GameVals.turn < 1) return true;
  if (IsPlayer(player) && Players[size_t(player)].gameMaster) return true;
  if (pool < 0 || pool >= int(GameVals.forcePools.size())) return false;
  const int owner = GameVals.forcePools[size_t(pool)].poolOwner;
  if (owner == AllPlayersOwner || owner == player) return true;
  if (PlaysWithoutFog(owner)) return true;
  if (player < 0 || player >= int(GameVals.alliances.size())) return false;
  return InAllianceList(player, owner);
}

bool IsCardContainerVisibleToPlayer(int player, int container) {
  if (container < 0 || container >= int(GameVals.forcePools.size())) return false;
  const force_pool_struct& pool = GameVals.forcePools[size_t(container)];
  if (pool.poolKind != CardDeckKind && pool.poolKind != CardHandKind) return false;
  if (GameVals.turn < 1) return true;
  if (IsPlayer(player) && Players[size_t(player)].gameMaster) return true;
  if (pool.lockedToPlayers == 0 || pool.assignedPlayers.empty()) return true;
  return FindIntInArray(player, pool.assignedPlayers) >= 0;
}

bool IsCardFaceShown(int card) {
  return IsValidUnit(card) && Units[size_t(card)].kind == 2 && Units[size_t(card)].faceUp != 0;
}

bool IsCardFaceShownToViewer(int card) {
  if (IsCardFaceShown(card)) return true;
  if (!IsValidUnit(card) || Units[size_t(card)].kind != 2) return false;
  const int container = Units[size_t(card)].pool;
  if (container < 0 || container >= int(GameVals.forcePools.size())) return false;
  const force_pool_struct& pool = GameVals.forcePools[size_t(container)];
  if (pool.poolKind != 'D' && pool.poolKind != 'H') return false;
  const int viewer = GameVals.loggedOnPlayer;
  return viewer >= 0 && FindIntInArray(viewer, pool.assignedPlayers) >= 0;
}

int CardShownSymbol(int card) {
  if (!IsValidUnit(card) || Units[size_t(card)].kind != 2) return -1;
  return IsCardFaceShown(card) ? Units[size_t(card)].symbol : 0;
}
