/*
 * Keeps a short list of recently placed groups per player and places a chosen one again. Groups
 * are stored as unit numbers, so a unit may have been deleted by the time its group is used;
 * placing therefore checks each number again before copying the unit.
 */
#include "LastPlaced.h"

#include "GameRecords.h"
#include "UnitPlacement.h"
#include "UnitRecords.h"

namespace {
bool ValidPlayer(int player) { return player >= 0 && player < int(Players.size()); }

// The pointer leads into the player's own list, so it holds only until a group is added there.
const DynamicArray<int>* Group(int player, int group) {
  if (!ValidPlayer(player)) return nullptr;
  const DynamicArray<last_placed_struct>& groups = Players[size_t(player)].lastPlaced;
  if (group < 0 || group >= int(groups.size())) return nullptr;
  return &groups[size_t(group)].units;
}
}  // namespace

void RememberLastPlaced(int player, const DynamicArray<int>& units) {
  if (!ValidPlayer(player)) return;
  DynamicArray<last_placed_struct>& groups = Players[size_t(player)].lastPlaced;
  groups.insert(groups.begin(), last_placed_struct{units});
  if (groups.size() > size_t(LastPlacedGroupLimit)) groups.resize(LastPlacedGroupLimit);
}

void PlaceLastPlacedGroup(int player, int group, int location) {
  const DynamicArray<int>* units = Group(player, group);
  if (!units || units->empty()) return;
  // Copied out, so the lambda does not depend on a pointer that inserting a new group would
  // invalidate.
  const DynamicArray<int> members = *units;
  PlaceNewUnitsWithUndo(location, [&members] {
    DynamicArray<int> copies;
    for (int unit : members) {
      // A deleted unit's free slot would otherwise come back as a piece without a kind.
      if (!IsValidUnit(unit) || Units[size_t(unit)].kind < 0) continue;
      const int copy = CopyUnit(unit, -1);
      if (copy < 0) continue;
      Units[size_t(copy)].location = -1;  // a new unit, in no hex's list yet
      copies.push_back(copy);
    }
    return copies;
  });
}

QString LastPlacedCaption(int player, int group) {
  if (!ValidPlayer(GameVals.loggedOnPlayer)) return QString();
  const DynamicArray<int>* units = Group(player, group);
  if (!units) return QString();
  QString text;
  for (size_t i = 0; i < units->size(); ++i) {
    // The length is tested before a unit is added, so the text may run over: at 58 characters a
    // 10-character entry still goes in, and "+" follows only if another unit remains.
    if (text.size() > 60) {
      text += QLatin1Char('+');
      break;
    }
    text += DescribeUnit((*units)[i], false, false) + QLatin1Char(' ');
  }
  return text;
}
