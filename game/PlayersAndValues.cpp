/*
 * Sets up and edits the shared lists of players, action values and force pools, and works out
 * which symbol stands for a stack in a given player's view. Players and units are passed as
 * indexes into Players and Units, and the functions taking one ignore an index out of range or
 * answer it with a fallback value. For a stack, PickStackSymbol asks StackSymbolOf for each unit's
 * symbol and DrawPriorityOf for its rank, then keeps the best.
 */
#include "PlayersAndValues.h"

#include "GameRecords.h"
#include "SymbolSetModel.h"
#include "UnitRecords.h"
#include "ZoomGeometry.h"

namespace {
bool IsPlayer(int p) { return p >= 0 && p < int(Players.size()); }
}  // namespace

int AddPlayer() {
  players_struct& player = AppendToArray(Players, players_struct{});
  // The size already includes the new record, so the player at index 0 is named "Player 1".
  player.name = QStringLiteral("Player ") + QString::number(Players.size());
  const int index = int(Players.size()) - 1;
  // Must follow the append, since SetPlayerMarkerSizes ignores an index that is not yet in
  // Players.
  SetPlayerMarkerSizes(index, GetZoomLevelCount(1, 0));
  return index;
}

void SetPlayerMarkerSizes(int player, int levels) {
  if (!IsPlayer(player)) return;
  DynamicArray<int>& sizes = Players[size_t(player)].markerSizes;
  sizes.clear();
  // Grows by 4 per zoom level: three levels give 8, 12 and 16.
  for (int i = 0; i < levels; ++i) sizes.push_back(8 + 4 * i);
}

void AddGameMaster() {
  const int index = AddPlayer();
  Players[size_t(index)].name = QStringLiteral("GameMaster");
  Players[size_t(index)].gameMaster = 1;
}

// Erasing a player moves each later one down an index. Removal is therefore limited to a game
// without units or alliances that is not past turn 0, and one player always remains.
bool CanRemovePlayers() {
  return Players.size() >= 2 && Units.empty() && GameVals.alliances.empty() && GameVals.turn <= 0;
}

void RemovePlayer(int player) {
  if (!CanRemovePlayers() || !IsPlayer(player)) return;
  Players.erase(Players.begin() + player);
}

bool IsIntegerText(const QString& text) {
  if (text.isEmpty()) return false;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) continue;
    // A sign counts only in first place: "-12" passes, "1-2" does not.
    if (i == 0 && (c == QLatin1Char('+') || c == QLatin1Char('-'))) continue;
    return false;
  }
  return true;
}

void SetDefaultActionValues() {
  struct Default {
    const char* name;
    char display;
  };
  static const Default defaults[] = {
      {"Attack", 'A'},     {"Defend", 'D'},           {"Movement", 'X'},  {"Strength", 'X'},
      {"Points", 'X'},     {"Value", 'X'},            {"Display Priority", 'X'},
      {"Elevation", 'X'},  {"Facing", 'X'},           {"Can Be Hidden", 'X'},
      {"Entry Turn", 'X'}, {"Can Sight", 'X'}};
  ActionValues.clear();
  for (const Default& d : defaults) {
    action_vals_struct& def = AppendToArray(ActionValues, action_vals_struct{});
    def.name = QString::fromLatin1(d.name);
    def.valueType = 1;
    def.combatDisplay = d.display;
  }
}

bool HasDefaultActionValues() {
  // The defaults exist only as what SetDefaultActionValues writes into the shared list, so that
  // list is set aside, overwritten for the comparison and then put back. ActionValues must not be
  // read elsewhere in between.
  const DynamicArray<action_vals_struct> current = ActionValues;
  SetDefaultActionValues();
  const bool same = current == ActionValues;
  ActionValues = current;
  return same;
}

// Updates the unit's first entry with this id, or appends one if there is none. Value type 1
// writes the number and any other type the text; the field not chosen keeps what it held.
void SetUnitActionValue(int unit, int id, int valueType, int number, const QByteArray& text) {
  if (!IsValidUnit(unit)) return;
  DynamicArray<unit_action_vals_struct>& values = Units[size_t(unit)].actionValues;
  unit_action_vals_struct* entry = nullptr;
  for (unit_action_vals_struct& value : values)
    if (value.id == id) {
      entry = &value;
      break;
    }
  if (!entry) entry = &AppendToArray(values, unit_action_vals_struct{});
  entry->id = id;
  if (valueType == 1) entry->number = number;
  else entry->text = QString::fromLatin1(text);
}

// Goes through all units, so each one of the class gets its own entry.
void SetClassActionValue(int unitClass, int id, int valueType, int number, const QByteArray& text) {
  for (int unit = 0; unit < int(Units.size()); ++unit)
    if (Units[size_t(unit)].legacyClass == unitClass)
      SetUnitActionValue(unit, id, valueType, number, text);
}

bool IsActionValueUsed(int id) {
  for (const units_struct& unit : Units)
    for (const unit_action_vals_struct& value : unit.actionValues)
      if (value.id == id) return true;
  return false;
}

// The rank is the position of the unit's type in the player's list, so 0 comes first and a smaller
// number wins in PickStackSymbol.
int DrawPriorityOf(int player, int unit) {
  if (unit < 0 || !IsValidUnit(unit) || !IsPlayer(player)) return UnlistedDrawPriority;
  const DynamicArray<int>& order = Players[size_t(player)].drawPriority;
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i] == Units[size_t(unit)].unitType) return int(i);
  return UnlistedDrawPriority;
}

void StackSymbolOf(int player, int unit, int& symbol, int& set) {
  symbol = set = -1;
  if (!IsValidUnit(unit) || !IsPlayer(player)) return;
  const int type = Units[size_t(unit)].unitType;
  if (type < 0) return;
  const players_struct& p = Players[size_t(player)];
  // The three lists run in parallel by position, and the first entry for the type decides. Where a
  // symbol or set list is shorter than the type list, that part stays -1.
  for (size_t i = 0; i < p.stackTypes.size(); ++i) {
    if (p.stackTypes[i] != type) continue;
    symbol = i < p.stackSymbols.size() ? p.stackSymbols[i] : -1;
    set = i < p.stackSymbolSets.size() ? p.stackSymbolSets[i] : -1;
    return;
  }
}

void PickStackSymbol(int player, DynamicArray<int>& units, DynamicArray<int>& symbols,
                     DynamicArray<int>& sets) {
  int best = -1, bestSymbol = -1, bestSet = -1, bestPriority = 0;
  for (int unit : units) {
    if (unit < 0) continue;
    int symbol = -1, set = -1;
    StackSymbolOf(player, unit, symbol, set);
    // A unit with neither symbol nor set cannot stand for the stack, whatever its rank.
    if (symbol < 0 && set < 0) continue;
    const int priority = DrawPriorityOf(player, unit);
    // Only a strictly larger number loses, so among equals the later unit wins: ranks 2, 0, 0 pick
    // the third.
    if (best >= 0 && priority > bestPriority) continue;
    best = unit;
    bestSymbol = symbol;
    bestSet = set;
    bestPriority = priority;
  }
  if (best < 0) return;
  // Appended only after the loop, as growing the list during it would upset the iteration. The
  // chosen unit is now in the list a second time, at the end, while symbols and sets gain one
  // entry each.
  units.push_back(best);
  symbols.push_back(bestSymbol);
  sets.push_back(bestSet);
}

void ResetTerrainEffect(int index, bool lineTypes) {
  DynamicArray<los_ter_struct>& list = lineTypes ? LineEffects : TerrainEffects;
  if (index < 0 || index >= int(list.size())) return;
  list[size_t(index)] = los_ter_struct{};
}

// Adds to the pools already there without clearing them, so each call appends another pair.
void CreateDefaultPools() {
  for (const char* name : {"Not in Play", "Markers"}) {
    force_pool_struct& pool = AppendToArray(GameVals.forcePools, force_pool_struct{});
    pool.name = QString::fromLatin1(name);
    pool.poolKind = DefaultPoolKind;
    pool.poolValue = -1;
    pool.poolOwner = AllPlayersOwner;
    pool.iconFile = QStringLiteral("out of play.bmp");
  }
}

bool HasUnitSymbolSetOfKind(int kind) {
  for (const symbol_data& set : UnitSymbolSets)
    if (set.UnitSetKind == kind) return true;
  return false;
}

void ListUnitPools(DynamicArray<int>& out) {
  out.clear();
  // The result holds positions in forcePools, which are valid only until pools are removed or
  // reordered.
  for (int i = 0; i < int(GameVals.forcePools.size()); ++i)
    if (GameVals.forcePools[size_t(i)].poolKind == UnitPoolKind) out.push_back(i);
}
