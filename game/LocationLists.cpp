#include "LocationLists.h"

#include "Edition.h"
#include "GameRecords.h"
#include "GameViewLink.h"
#include "MapGlobals.h"
#include "MapUtilities.h"
#include "UnitRecords.h"
#include "Visibility.h"

#include <algorithm>
#include <set>

namespace {
bool IsHex(int location) { return location >= 0 && location < MapData.HexCount; }

// Hexes whose list may disagree with the draw order until they are rebuilt: a unit was put there
// without being raised, or moved in the draw order without its hex's list being rebuilt. Raising
// a unit there rebuilds such a hex's list in full rather than keeping it up.
std::set<int> unsettledHexes;

// Where the first element from `from` on equals one of the four values (n: none). The blocks
// of fixed length let the compiler compare several elements at once: the draw order is long
// and is looked through on every move.
size_t FindAnyOfFour(const int* p, size_t n, size_t from, const int (&v)[4]) {
  constexpr size_t kBlock = 16;
  const int a = v[0], b = v[1], c = v[2], d = v[3];
  size_t i = from;
  for (; i + kBlock <= n; i += kBlock) {
    int hit = 0;
    for (size_t j = 0; j < kBlock; ++j) {
      const int x = p[i + j];
      hit |= int(x == a) | int(x == b) | int(x == c) | int(x == d);
    }
    if (hit) break;
  }
  for (; i < n; ++i)
    if (p[i] == a || p[i] == b || p[i] == c || p[i] == d) return i;
  return n;
}

// Takes every copy of the distinct, sorted `members` out of the list, keeping the order of the
// rest.
void RemoveMembers(DynamicArray<int>& list, const DynamicArray<int>& members) {
  if (members.empty()) return;
  if (members.size() > 4) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&members](int unit) {
                                return std::binary_search(members.begin(), members.end(), unit);
                              }),
               list.end());
    return;
  }
  int v[4];
  for (size_t i = 0; i < 4; ++i) v[i] = members[std::min(i, members.size() - 1)];
  int* p = list.data();
  const size_t n = list.size();
  size_t write = FindAnyOfFour(p, n, 0, v);
  if (write == n) return;
  for (size_t read = write + 1; read < n;) {
    const size_t next = FindAnyOfFour(p, n, read, v);
    std::copy(p + read, p + next, p + write);
    write += next - read;
    read = next + 1;
  }
  list.resize(write);
}

// The per-hex lists exist once they have been made for the map as it is.
bool ListsExist() {
  return MapData.HexCount > 0 && MapUnitIndex.locations.size() == size_t(MapData.HexCount);
}
}  // namespace

int LocationOf(int unit) { return IsValidUnit(unit) ? Units[size_t(unit)].location : -1; }

void RebuildLocationLists(int location, bool redraw) {
  auto& lists = MapUnitIndex.locations;
  if (!ListsExist()) {
    lists.assign(size_t(std::max(MapData.HexCount, 0)), {});
    location = -1;
  }
  if (location < 0) {
    unsettledHexes.clear();
    for (DynamicArray<int>& list : lists) list.clear();
    for (int unit : MapUnitIndex.onMap) {
      const int at = LocationOf(unit);
      if (IsHex(at)) lists[size_t(at)].push_back(unit);
    }
    if (redraw) RebuildAllStackImages();
    return;
  }
  if (!IsHex(location)) return;
  unsettledHexes.erase(location);
  DynamicArray<int>& list = lists[size_t(location)];
  list.clear();
  for (int unit : MapUnitIndex.onMap)
    if (LocationOf(unit) == location) list.push_back(unit);
  if (redraw) RebuildStackImage(location);
}

void RebuildOnMapList() {
  if (Edition == 2 || Edition == 3 || Units.empty()) return;
  // One record per hex; what earlier pictures held goes with the rebuild of every stack below.
  // Made empty rather than copied: a large map has a great many hexes and few stacks.
  if (MapUnitIndex.stackImages.size() != size_t(std::max(MapData.HexCount, 0))) {
    MapUnitIndex.stackImages.clear();
    MapUnitIndex.stackImages.resize(size_t(std::max(MapData.HexCount, 0)));
  }
  MapUnitIndex.onMap.clear();
  for (int i = 0; i < int(Units.size()); ++i)
    if (IsHex(Units[size_t(i)].location)) MapUnitIndex.onMap.push_back(i);
  RebuildLocationLists(-1, true);
}

void RefreshAllLocations() {
  RebuildLocationLists(-1, true);
  RedrawGameMap();
}

void MoveInDrawOrder(int unit, bool toTop, bool rebuild) {
  DynamicArray<int>& order = MapUnitIndex.onMap;
  order.erase(std::remove(order.begin(), order.end(), unit), order.end());
  if (toTop) order.push_back(unit);
  else order.insert(order.begin(), unit);
  if (rebuild && IsHex(LocationOf(unit))) RebuildLocationLists(LocationOf(unit), true);
  else MarkHexListUnsettled(LocationOf(unit));
}

void MarkHexListUnsettled(int location) {
  if (IsHex(location)) unsettledHexes.insert(location);
}

void RaiseToTopAt(int location, const DynamicArray<int>& units, bool redraw) {
  if (!IsHex(location) || units.empty()) return;
  DynamicArray<int> members = units;
  std::sort(members.begin(), members.end());
  members.erase(std::unique(members.begin(), members.end()), members.end());
  // Each unit once, in the order of its last listing.
  DynamicArray<int> raised;
  if (members.size() == units.size()) {
    raised = units;
  } else {
    DynamicArray<char> taken(members.size(), 0);
    for (auto it = units.rbegin(); it != units.rend(); ++it) {
      char& once = taken[size_t(std::lower_bound(members.begin(), members.end(), *it) - members.begin())];
      if (!once) raised.push_back(*it);
      once = 1;
    }
    std::reverse(raised.begin(), raised.end());
  }
  DynamicArray<int>& order = MapUnitIndex.onMap;
  RemoveMembers(order, members);
  order.insert(order.end(), raised.begin(), raised.end());
  if (!ListsExist() || unsettledHexes.count(location) > 0) {
    RebuildLocationLists(location, redraw);
    return;
  }
  // The hex's other units keep their order below the raised ones, as in the draw order; one
  // that was sent off the hex without leaving its list (into a hand, say) leaves it now.
  DynamicArray<int>& list = MapUnitIndex.locations[size_t(location)];
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](int unit) {
                              return LocationOf(unit) != location ||
                                     std::binary_search(members.begin(), members.end(), unit);
                            }),
             list.end());
  list.insert(list.end(), raised.begin(), raised.end());
  if (redraw) RebuildStackImage(location);
}

void ChangeDrawOrder(const DynamicArray<int>& units, bool toTop) {
  std::set<int> touched;
  for (int unit : units) {
    MoveInDrawOrder(unit, toTop, false);
    if (IsHex(LocationOf(unit))) touched.insert(LocationOf(unit));
  }
  for (int hex : touched) RebuildLocationLists(hex, true);
  RedrawGameMap();
}

int FindUnitInLocation(int unit, int location) {
  if (!IsValidUnit(unit)) return -1;
  if (!IsHex(location)) return -2;
  if (!ListsExist()) return -3;
  return FindIntInArray(unit, MapUnitIndex.locations[size_t(location)]);
}

void UnitsAtLocationOfKind(int location, int kind, DynamicArray<int>& out) {
  out.clear();
  if (location < 0) return;
  for (int unit : MapUnitIndex.onMap) {
    if (LocationOf(unit) != location) continue;
    const int k = Units[size_t(unit)].kind;
    if ((kind == 1 || kind == 2) && k != kind) continue;
    out.push_back(unit);
  }
}

void ListVisibleUnitsAt(int location, DynamicArray<int>& out) {
  out.clear();
  if (location < 0 || size_t(location) >= MapUnitIndex.locations.size()) return;
  for (int unit : MapUnitIndex.locations[size_t(location)])
    if (IsValidUnit(unit) && IsUnitVisible(unit)) out.push_back(unit);
}

void ListVisibleUnitsAtWithText(int location, DynamicArray<int>& units, DynamicArray<QString>& texts,
                                bool includeCards) {
  DynamicArray<int> visible;
  ListVisibleUnitsAt(location, visible);
  units.clear();
  texts.clear();
  for (int unit : visible) {
    if (!includeCards && Units[size_t(unit)].kind == 2) continue;
    units.push_back(unit);
    texts.push_back(DescribeUnit(unit, false, false));
  }
}

int UnitsAtPixel(int kindFilter, int x, int y, DynamicArray<int>& units, int& pieces, int& cards) {
  units.clear();
  pieces = cards = 0;
  if (Units.empty() || !ListsExist()) return 0;
  const int pick = PickIdAtPixel(x, y);
  if (pick == 0) return 0;
  for (int unit : MapUnitIndex.onMap) {
    if (!IsValidUnit(unit)) continue;
    const units_struct& u = Units[size_t(unit)];
    if (u.pickId != pick || (kindFilter > 0 && u.kind != kindFilter)) continue;
    // A piece drawn as a hidden picture is seen to be there, but not what it is.
    if (!IsUnitVisible(unit)) continue;
    units.push_back(unit);
    if (u.kind == 1) ++pieces;
    else if (u.kind == 2) ++cards;
  }
  return int(units.size());
}

bool TakeUnitOffMap(int unit, bool redraw) {
  if (!IsValidUnit(unit)) return false;
  units_struct& u = Units[size_t(unit)];
  const int from = u.location;
  u.location = -1;
  if (!IsHex(from)) return false;
  if (ListsExist()) RemoveIntFromArray(unit, MapUnitIndex.locations[size_t(from)]);
  if (redraw) RebuildStackImage(from);
  return true;
}

void TakeUnitOutOfPool(int unit) {
  if (!IsValidUnit(unit)) return;
  const int pool = Units[size_t(unit)].pool;
  Units[size_t(unit)].pool = -1;
  if (pool >= 0 && pool < int(GameVals.forcePools.size()))
    RemoveIntFromArray(unit, GameVals.forcePools[size_t(pool)].members);
}

int CopyUnitsAtLocation(int location, bool cut) {
  DynamicArray<int>& clipboard = GameVals.unitClipboard;
  clipboard.clear();
  DynamicArray<int> visible;
  ListVisibleUnitsAt(location, visible);
  for (int unit : visible) {
    if (cut) {
      TakeUnitOffMap(unit, true);
      clipboard.push_back(unit);
      continue;
    }
    const int copy = CopyUnit(unit, -1);
    if (copy < 0) continue;
    Units[size_t(copy)].location = -1;
    clipboard.push_back(copy);
  }
  return int(clipboard.size());
}

void PasteClipboardUnits() {
  for (int& entry : GameVals.unitClipboard) {
    const int copy = CopyUnit(entry, -1);
    if (copy < 0) continue;
    Units[size_t(copy)].location = -1;
    entry = copy;
  }
}

void MoveListItem(int from, int to, DynamicArray<int>& list) {
  const int n = int(list.size());
  if (from < 0 || to < 0 || from >= n || to >= n) return;
  const int value = list[size_t(from)];
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, value);
}

int IndexInList(int value, const DynamicArray<int>& list) { return FindIntInArray(value, list); }

void MoveItemsToPosition(DynamicArray<int>& list, const DynamicArray<int>& selection, int position) {
  DynamicArray<int> picked;
  for (int value : list)
    if (IndexInList(value, selection) >= 0) picked.push_back(value);
  for (int value : picked) MoveListItem(IndexInList(value, list), position, list);
}

void SetListMembership(int value, DynamicArray<int>& list, bool member) {
  if (!member) {
    RemoveIntFromArray(value, list);
    return;
  }
  if (IndexInList(value, list) < 0) list.push_back(value);
}
