/*
 * Makes, copies, flips and frees the entries of the shared Units list and answers questions about
 * them. Copying and flipping go through one field copier, told whether identity and place go
 * along. Deletion has a fixed order: the unit leaves map and pool while its record still names
 * them, then the record is emptied, then references to it in other records are cleared. Freed
 * slots stay in the list, so the walks here meet them and pass them over by their kind or their
 * location of -1.
 */
#include "UnitRecords.h"

#include "GameRecords.h"
#include "LocationLists.h"
#include "MapGlobals.h"
#include "SymbolSetModel.h"
#include "Visibility.h"

#include <QStringBuilder>
#include <vector>

namespace {
// The fields a copy and a flip take over.
void CopyUnitData(const units_struct& from, units_struct& to, bool identity) {
  if (identity) {
    to.id = from.id;
    to.typeName = from.typeName;
    to.owner = from.owner;
    to.kind = from.kind;
    to.location = from.location;
    to.pool = from.pool;
  }
  to.symbol = from.symbol;
  to.symbolSet = from.symbolSet;
  to.legacyRef = from.legacyRef;
  to.actionValues = from.actionValues;
  to.faceUp = from.faceUp;
  to.unitType = from.unitType;
  // The flip target changes with the looks, which lets a unit turn back: with template 8 flipping
  // to 7 and 7 to 8, a unit flipping to 8 takes 8's looks and now flips to 7.
  to.flipTo = from.flipTo;
  to.facing = from.facing;
  to.hiddenSymbol = from.hiddenSymbol;
  to.hiddenSymbolSet = from.hiddenSymbolSet;
  to.legacyValue = from.legacyValue;
  to.legacyClass = from.legacyClass;
  to.legacyGrid = from.legacyGrid;
  to.legacyRow = from.legacyRow;
}
}  // namespace

bool IsValidUnit(int unit) { return unit >= 0 && unit < int(Units.size()); }

namespace {
int AppendUnitRecord(int kind) {
  // Growing Units may move its records, so the index is handed on, not a reference.
  AppendToArray(Units, units_struct{}).kind = kind;
  return int(Units.size()) - 1;
}
}  // namespace

int NewUnitRecord(int kind) {
  const int index = AppendUnitRecord(kind);
  units_struct& unit = Units[size_t(index)];
  if (kind == 1) {
    // The number is a count, not a key: with pieces 1, 2 and 3, deleting piece 1 makes the next
    // one "Game Piece 3" again.
    unit.typeName = QStringLiteral("Game Piece ") + QString::number(CountUnitsOfKind(1));
    InitUnitVisibility(index);
  } else {
    unit.typeName = QStringLiteral("Card");
  }
  return index;
}

int CopyUnit(int source, int target) {
  // Checked before anything is appended, so a bad source leaves no stray record behind.
  if (!IsValidUnit(source)) return -1;
  const bool made = target < 0;
  // A new piece unnamed: the copy takes the source's name, and naming it "Game Piece <n>" would
  // count every piece for each copy (a paste of thousands).
  if (made) {
    target = AppendUnitRecord(1);
    InitUnitVisibility(target);
  }
  if (!IsValidUnit(target)) return -1;
  if (target == source) return target;
  // Read only after the append, and by value, so it does not depend on where the records lay
  // before.
  const units_struct from = Units[size_t(source)];
  CopyUnitData(from, Units[size_t(target)], true);
  if (made) {
    // The new record was made ownerless, seen by all: it is seen as its owner's piece instead.
    // Its range stays the record's own state.
    const int range = Units[size_t(target)].searchRange;
    InitUnitVisibility(target);
    // InitUnitVisibility overwrites the range with the owner's when the owner is a player, hence
    // the saved value.
    Units[size_t(target)].searchRange = range;
  }
  return target;
}

bool HasFlipSide(int unit) {
  if (!IsValidUnit(unit)) return false;
  const int to = Units[size_t(unit)].flipTo;
  // A free slot has no looks to take (a game written before its target was deleted).
  return IsValidUnit(to) && Units[size_t(to)].kind >= 0;
}

int FlipUnit(int unit) {
  if (!IsValidUnit(unit)) return -1;
  if (!HasFlipSide(unit)) return -2;
  // Search range and visibility flags stay as they were, and no stack picture is rebuilt here.
  const units_struct from = Units[size_t(Units[size_t(unit)].flipTo)];
  CopyUnitData(from, Units[size_t(unit)], false);
  return 1;
}

namespace {
// Only ever added to, so the cost of one operation is the difference between two readings.
int64_t records_walked = 0;
}

int64_t UnitRecordsWalked() { return records_walked; }
void CountUnitRecordsWalked(int64_t records) { records_walked += records; }

void DeleteUnit(int unit) {
  if (!IsValidUnit(unit)) return;
  // Map and pool come first because FreeUnitRecord sets location and pool to -1, after which the
  // record no longer tells where the unit was listed.
  TakeUnitOffMap(unit, true);
  // A free slot is listed by no pool, deck or hand (a saved game listing one is refused).
  TakeUnitOutOfPool(unit);
  FreeUnitRecord(unit);
  ClearUnitReferences({unit});
}

void FreeUnitRecord(int unit) {
  if (!IsValidUnit(unit)) return;
  TakeUnitOffMap(unit, true);
  units_struct& u = Units[size_t(unit)];
  // Owner, id, type name and flip target keep their old values in a free slot, so test the kind
  // before trusting them.
  u.kind = -1;
  u.symbol = -1;
  u.symbolSet = -1;
  u.location = -1;
  u.pool = -1;
  u.actionValues.clear();
}

void ClearUnitReferences(const DynamicArray<int>& units) {
  if (units.empty()) return;
  // Flags by index keep this to one walk however many units go: 500 deleted out of 10,000 cost
  // 10,000 looks, not 5,000,000.
  std::vector<bool> named(Units.size(), false);
  for (int unit : units)
    if (IsValidUnit(unit)) named[size_t(unit)] = true;
  const auto isNamed = [&named](int unit) { return unit >= 0 && unit < int(named.size()) && named[size_t(unit)]; };
  // Nothing is described by or flips into a free slot any more.
  CountUnitRecordsWalked(int64_t(Units.size()));
  for (units_struct& other : Units) {
    if (isNamed(other.unitType)) other.unitType = -1;
    if (isNamed(other.flipTo)) other.flipTo = -1;
  }
}

QString CardName(int unit) {
  if (!IsValidUnit(unit)) return QStringLiteral("-");
  const units_struct& card = Units[size_t(unit)];
  // Also taken for a valid unit that is no card, since IsCardFaceShown is false for it.
  if (!IsCardFaceShown(unit)) return QStringLiteral("Card (?)");
  if (card.symbolSet < 0 || card.symbolSet >= int(UnitSymbolSets.size())) return {};
  const symbol_data& set = UnitSymbolSets[size_t(card.symbolSet)];
  if (card.symbol < 0 || card.symbol >= int(set.Symbols.size())) return {};
  return set.Symbols[size_t(card.symbol)].Name;
}

QString DescribeUnit(int unit, bool withLocation, bool withPool) {
  if (!IsValidUnit(unit)) return QStringLiteral("-");
  const units_struct& u = Units[size_t(unit)];
  if (u.kind == 2) return CardName(unit);
  QString text = u.id % QLatin1Char(' ') % u.typeName;
  const bool onMap = u.location >= 0 && u.location < MapData.HexCount;
  const bool inPool = u.pool >= 0 && u.pool < int(GameVals.forcePools.size());
  // The map wins over the pool. With both flags, a unit off the map in a pool gets only the pool's
  // name, and one in neither gets only " [Not in Play]".
  if (withPool && !onMap && inPool)
    text += QStringLiteral(" [") + GameVals.forcePools[size_t(u.pool)].name + QLatin1Char(']');
  if (withLocation) {
    if (onMap) text += QStringLiteral(" [Loc:") + QString::number(u.location) + QLatin1Char(']');
    else if (!inPool) text += QStringLiteral(" [Not in Play]");
  }
  return text;
}

int CountUnitsOfKind(int kind) {
  CountUnitRecordsWalked(int64_t(Units.size()));
  int n = 0;
  for (const units_struct& u : Units) n += u.kind == kind ? 1 : 0;
  return n;
}

// The two lists run in parallel, and a template without a flip side contributes its -1.
int ListTemplates(DynamicArray<int>& templates, DynamicArray<int>& flipTargets) {
  templates.clear();
  flipTargets.clear();
  for (int i = 0; i < int(Units.size()); ++i) {
    if (Units[size_t(i)].kind != 4) continue;
    templates.push_back(i);
    flipTargets.push_back(Units[size_t(i)].flipTo);
  }
  return int(templates.size());
}

int FindTemplateForUnit(int unit) {
  if (!IsValidUnit(unit)) return -1;
  const units_struct& u = Units[size_t(unit)];
  const QString description = DescribeUnit(unit, false, false);
  for (int i = 0; i < int(Units.size()); ++i) {
    const units_struct& t = Units[size_t(i)];
    // The description, which builds strings, is compared last. A flipped unit is sought by its new
    // symbol but its old id and type name.
    if (t.kind == 4 && t.owner == u.owner && t.symbol == u.symbol && t.symbolSet == u.symbolSet &&
        DescribeUnit(i, false, false) == description)
      return i;
  }
  return -1;
}

void GetUnitSymbol(int unit, int& set, int& symbol) {
  set = symbol = -1;
  if (!IsValidUnit(unit)) return;
  set = Units[size_t(unit)].symbolSet;
  symbol = Units[size_t(unit)].symbol;
}

bool IsMapFreeOfUnits() {
  if (MapData.HexCount <= 0) return true;
  for (const units_struct& u : Units)
    if (u.location >= 0 && u.location < MapData.HexCount) return false;
  return true;
}

bool HasMapOrUnitSets() { return MapData.HexCount > 0 || !UnitSymbolSets.empty(); }

namespace {
int FilterKind(const DynamicArray<int>& units, DynamicArray<int>& out, int kind) {
  // Emptied before the input is read, so both arguments must not be the same array. Order and
  // duplicates are kept.
  out.clear();
  for (int unit : units)
    if (IsValidUnit(unit) && Units[size_t(unit)].kind == kind) out.push_back(unit);
  return int(out.size());
}
}  // namespace

int FilterGamePieces(const DynamicArray<int>& units, DynamicArray<int>& out) {
  return FilterKind(units, out, 1);
}

int FilterCards(const DynamicArray<int>& units, DynamicArray<int>& out) {
  return FilterKind(units, out, 2);
}
