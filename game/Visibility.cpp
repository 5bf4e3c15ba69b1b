#include "Visibility.h"

#include "GameRecords.h"
#include "GameViewLink.h"
#include "HexGeometry.h"
#include "MapGlobals.h"
#include "MapUtilities.h"
#include "UnitRecords.h"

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

void UpdateVisibilityAfterMove(int unit) {
  if (!IsValidUnit(unit)) return;
  if (Units[size_t(unit)].kind == 2 || !IsHex(Units[size_t(unit)].location)) return;
  const int o = Units[size_t(unit)].owner;
  if (!IsPlayer(o)) {
    Units[size_t(unit)].visibleTo.assign(Players.size(), 1);
    return;
  }
  const bool withoutFog = Players[size_t(o)].fogOfWar == 0;
  DynamicArray<int> noted;
  for (int e = 0; e < int(Units.size()); ++e) {
    if (e == unit) continue;
    units_struct& other = Units[size_t(e)];
    const int eo = other.owner;
    if (!IsHex(other.location) || !IsPlayer(eo) || eo == o) continue;
    const units_struct& m = Units[size_t(unit)];
    const int d = GetHexGridDistance(other.location, m.location);
    // The moved unit spots the other one.
    if (d <= m.searchRange && BlockedPercent(o, unit, e) < 100 && RaiseFlag(other, o) &&
        FindIntInArray(other.location, noted) < 0)
      noted.push_back(other.location);
    // The other one spots the moved unit (line of sight asked with the moved unit first too).
    if (withoutFog || (d <= other.searchRange && BlockedPercent(eo, unit, e) < 100))
      RaiseFlag(Units[size_t(unit)], eo);
  }
  for (int hex : noted) RebuildStackImage(hex);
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
