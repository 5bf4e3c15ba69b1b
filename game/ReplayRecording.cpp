/*
 * Turns something already done in the game into one entry at the end of ReplayLog. The recorders
 * other than RecordAdvanceTurn share one path: NewEntry goes through AppendReplayEntry, which
 * appends only while ReplayRecordingOn holds, the recorder fills the entry through the pointer,
 * and IndexOf turns that pointer into the index answered. Recorders that copy a unit, pool or
 * player read it as it stands at the call, so they must be called after the change.
 * DescribeUnitChanges is separate: it compares two unit records as text and leaves the log alone.
 */
#include "ReplayRecording.h"

#include "GameAction.h"
#include "UnitRecords.h"

#include <iterator>

namespace {
// The reference points into ReplayLog itself, so it must be filled before anything else is
// appended: a further append may move the list.
replay_struct& AppendEntry(int type, int player) {
  replay_struct& entry = AppendToArray(ReplayLog, replay_struct{});
  entry.EntryType = type;
  entry.Player = player;
  return entry;
}

// The new entry of the type for the logged-on player; null when nothing is recorded now.
replay_struct* NewEntry(int type) {
  // The index is turned into a pointer only after the append, so the pointer refers to the list as
  // it now stands. A refused append gives -1 and so null, which callers must test before writing.
  const int index = AppendReplayEntry(type, GameVals.loggedOnPlayer);
  return index < 0 ? nullptr : &ReplayLog[size_t(index)];
}

// Works by distance from the start of ReplayLog, so the pointer must be null or lie in that list:
// the third entry gives 2, null gives -1.
int IndexOf(const replay_struct* entry) {
  return entry ? int(entry - ReplayLog.data()) : -1;
}

// With three pools, 0 to 2 pass; -1 and 3 do not.
bool ValidPool(int pool) { return pool >= 0 && pool < int(GameVals.forcePools.size()); }

// An entry that names units with a side (removals, flips, combat moves).
replay_struct* SideEntry(int type, int side, const DynamicArray<int>& units) {
  replay_struct* entry = NewEntry(type);
  if (!entry) return nullptr;
  entry->Value = side;
  entry->Items = units;
  return entry;
}

// An entry that names units and the hex they went to.
int LocationEntry(int type, const DynamicArray<int>& units, int location) {
  replay_struct* entry = NewEntry(type);
  if (!entry) return -1;
  entry->Location = location;
  entry->Items = units;
  return IndexOf(entry);
}

// An entry that keeps a copy of the unit's record as it stands.
replay_struct* UnitCopyEntry(int type, int unit) {
  replay_struct* entry = NewEntry(type);
  if (!entry) return nullptr;
  entry->Unit = unit;
  // An index that names no unit still leaves an entry, holding that index and the unused copy of a
  // fresh entry.
  if (IsValidUnit(unit)) entry->UnitCopy = Units[size_t(unit)];
  return entry;
}

// Compares position by position, so the same values in another order count as a change. The size
// test comes first because the loop reads b by a's indices.
bool SameActionValues(const DynamicArray<unit_action_vals_struct>& a,
                      const DynamicArray<unit_action_vals_struct>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].id != b[i].id || a[i].number != b[i].number || a[i].text != b[i].text) return false;
  return true;
}
}  // namespace

int AppendReplayEntry(int type, int player) {
  if (!ReplayRecordingOn()) return -1;
  AppendEntry(type, player);
  return int(ReplayLog.size()) - 1;
}

int RecordUnitsMoved(const DynamicArray<int>& units, int location) {
  return LocationEntry(ReplayMoveUnits, units, location);
}

int RecordCardsMoved(const DynamicArray<int>& cards, int location) {
  return LocationEntry(ReplayMoveCards, cards, location);
}

int RecordDiceRoll(int count, int sides, const DynamicArray<int>& results) {
  replay_struct* entry = NewEntry(ReplayDiceRoll);
  if (!entry) return -1;
  // Two six-sided dice showing 3 and 5 give parameters 2 and 6 and the items 3, 5.
  entry->Params[0] = count;
  entry->Params[1] = sides;
  for (int result : results) AppendToArray(entry->Items, result);
  return IndexOf(entry);
}

int RecordDiceMessage(const QString& text) {
  replay_struct* entry = NewEntry(ReplayDiceMessage);
  if (!entry) return -1;
  entry->Text = text;
  return IndexOf(entry);
}

int RecordCombatStart(const DynamicArray<int>& attackers, const DynamicArray<int>& defenders) {
  replay_struct* entry = NewEntry(ReplayCombatStart);
  if (!entry) return -1;
  // The position tells the sides apart: list 0 is the attackers, list 1 the defenders. Both lists
  // are there even when one is empty.
  entry->ItemLists = {attackers, defenders};
  return IndexOf(entry);
}

void RecordUnitsRemoved(int side, const DynamicArray<int>& units) {
  SideEntry(ReplayCombatRemove, side, units);
}

void RecordUnitsFlipped(int side, const DynamicArray<int>& units) {
  SideEntry(ReplayFlipUnits, side, units);
}

int RecordCombatMove(int side, const DynamicArray<int>& units, int location) {
  replay_struct* entry = SideEntry(ReplayCombatMove, side, units);
  if (!entry) return -1;
  // The entry from SideEntry is still the last one, so its pointer is good and only the hex has to
  // be added.
  entry->Location = location;
  return IndexOf(entry);
}

int RecordUnitsPlaced(const DynamicArray<int>& units, int location) {
  return LocationEntry(ReplayPlaceUnits, units, location);
}

int RecordUnitAdjusted(int unit) { return IndexOf(UnitCopyEntry(ReplayEditUnit, unit)); }

int RecordUnitAdded(int unit, int kind) {
  replay_struct* entry = UnitCopyEntry(ReplayAddUnit, unit);
  if (!entry) return -1;
  entry->Value = kind;
  return IndexOf(entry);
}

int RecordUnitsUpdatedFromTemplate(int templateUnit, const DynamicArray<int>& units) {
  replay_struct* entry = NewEntry(ReplayUpdateFromTemplate);
  if (!entry) return -1;
  entry->Unit = templateUnit;
  entry->Items = units;
  return IndexOf(entry);
}

int RecordUnitDeleted(int unit, int kind) {
  replay_struct* entry = NewEntry(ReplayDeleteUnit);
  if (!entry) return -1;
  // Unlike an added or adjusted unit, a deleted one leaves only its index and kind here, no copy
  // of its record.
  entry->Unit = unit;
  entry->Value = kind;
  return IndexOf(entry);
}

int RecordFlipDefsChanged() { return IndexOf(NewEntry(ReplayFlipDefs)); }

int RecordAdvanceTurn(bool advanced, int turn, bool recomputed, bool movesCleared,
                      bool combatCleared) {
  // Whichever view ended the turn, the log goes on across its end: without the entry a replay
  // would run the next turn's actions as actions of the turn before.
  if (GameVals.replayRunning) return -1;
  // Calls AppendEntry directly because NewEntry would refuse the entry outside the Game Play view;
  // the check for a running replay above takes the place of that test.
  replay_struct* entry = &AppendEntry(ReplayAdvanceTurn, GameVals.loggedOnPlayer);
  // The flags are stored as 0 or 1; only the turn is a number in its own right.
  entry->Params[AdvanceParamAdvanced] = advanced;
  entry->Params[AdvanceParamTurn] = turn;
  entry->Params[AdvanceParamRecomputed] = recomputed;
  entry->Params[AdvanceParamMovesCleared] = movesCleared;
  entry->Params[AdvanceParamCombatCleared] = combatCleared;
  return IndexOf(entry);
}

int RecordCardsPickedUp(const DynamicArray<int>& cards, int container, int position, int face) {
  replay_struct* entry = NewEntry(ReplayPickUpCards);
  if (!entry) return -1;
  // The parameter positions differ between the card entries: here position and face are parameters
  // 1 and 2, while a move between containers has them at 2 and 3, after the target.
  entry->Params[0] = container;
  entry->Params[1] = position;
  entry->Params[2] = face;
  entry->Items = cards;
  return IndexOf(entry);
}

int RecordContainerShuffled(int container, const DynamicArray<int>& order) {
  replay_struct* entry = NewEntry(ReplayShuffle);
  if (!entry) return -1;
  entry->Params[0] = container;
  entry->Items = order;
  return IndexOf(entry);
}

int RecordCardsMovedToContainer(int firstCardContainer, int target, int position, int face,
                                const DynamicArray<int>& cards) {
  replay_struct* entry = NewEntry(ReplayMoveCardsToContainer);
  if (!entry) return -1;
  entry->Params[0] = firstCardContainer;
  entry->Params[1] = target;
  entry->Params[2] = position;
  entry->Params[3] = face;
  entry->Items = cards;
  return IndexOf(entry);
}

int RecordCardsFlipped(int container, const DynamicArray<int>& cards) {
  replay_struct* entry = NewEntry(ReplayFlipCards);
  if (!entry) return -1;
  entry->Params[0] = container;
  entry->Items = cards;
  return IndexOf(entry);
}

int RecordCardsPlaced(const DynamicArray<int>& cards, int location) {
  return LocationEntry(ReplayPlayCards, cards, location);
}

int RecordCardsDealt(int deck, const DynamicArray<int>& hands,
                     const DynamicArray<DynamicArray<int>>& cardsPerHand) {
  replay_struct* entry = NewEntry(ReplayDealCards);
  if (!entry) return -1;
  entry->Params[0] = deck;
  // The hands go into Items and the cards into ItemLists, both in the caller's order, which must
  // be kept for the two to match by position.
  entry->Items = hands;
  entry->ItemLists = cardsPerHand;
  return IndexOf(entry);
}

int RecordContainerEdited(int container, const DynamicArray<int>& flags, int value,
                          const DynamicArray<int>& items) {
  replay_struct* entry = NewEntry(ReplayEditContainer);
  if (!entry) return -1;
  entry->Params[0] = container;
  // For a container outside the pool list, parameters 1 and 2 stay 0 and the text stays empty, but
  // the flags, value and items are still recorded.
  if (ValidPool(container)) {
    const force_pool_struct& pool = GameVals.forcePools[size_t(container)];
    entry->Params[1] = pool.poolKind;
    entry->Params[2] = pool.lockedToPlayers;
    entry->Text = pool.name;
  }
  entry->Params[3] = 0;
  entry->Params[4] = value;
  entry->Flags = flags;
  entry->Items = items;
  return IndexOf(entry);
}

int RecordPoolChanges(int pool, int secondPool, const DynamicArray<int>& flags,
                      const DynamicArray<int>& units) {
  replay_struct* entry = NewEntry(ReplayPoolChanges);
  if (!entry) return -1;
  entry->Params[0] = pool;
  entry->Params[1] = secondPool;
  entry->Flags = flags;
  entry->Items = units;
  // A pool index past the list (a deleted pool) has nothing left to read.
  if (ValidPool(pool)) {
    const force_pool_struct& p = GameVals.forcePools[size_t(pool)];
    entry->Params[2] = p.poolOwner;
    entry->Text = p.name;
    // The pool's name is in Text and its icon file is the single element of Texts; for an index
    // without a pool both stay empty and the owner parameter stays 0.
    entry->Texts = {p.iconFile};
  }
  return IndexOf(entry);
}

void RecordUnitsMovedToPool(int pool, const DynamicArray<int>& units) {
  // The flags start at 0 and only position 2 is set, giving 0, 0, 1 and then seven more zeros. The
  // -1 passed below means that no second pool takes part.
  DynamicArray<int> flags(PoolChangeFlagCount, 0);
  flags[PoolFlagUnitsIn] = 1;
  RecordPoolChanges(pool, -1, flags, units);
}

int RecordAlliancesChanged(int player) {
  replay_struct* entry = NewEntry(ReplayAlliances);
  if (!entry) return -1;
  entry->Params[0] = player;
  // A player without an alliance record still gets an entry, with an empty list of allies.
  if (player >= 0 && player < int(GameVals.alliances.size()))
    entry->Items = GameVals.alliances[size_t(player)].allies;
  return IndexOf(entry);
}

int RecordPlayerSettings(int player, const DynamicArray<int>&) {
  replay_struct* entry = NewEntry(ReplayPlayerSettings);
  if (!entry) return -1;
  entry->Params[0] = player;
  // The three texts and six lists are made before the player is checked, so the entry has the same
  // shape for an unknown player. Text 1 and lists 4 and 5 are left empty in either case.
  entry->Texts = {QString(), QString(), QString()};
  entry->ItemLists.resize(6);
  if (player < 0 || player >= int(Players.size())) return IndexOf(entry);
  const players_struct& p = Players[size_t(player)];
  // The order here fixes each value's parameter, one place further on because parameter 0 is the
  // player: reserved1 goes to 1, useLos to 6 and gameMaster to 11. Inserting or reordering a value
  // would shift the meaning of entries already logged.
  const int values[] = {p.reserved1,  p.reserved2,        p.hiddenSymbol, p.hiddenSymbolSet,
                        p.searchRange, p.useLos,           p.fogOfWar,     p.showHiddenSymbol,
                        p.legacyFlag, p.replayDelay,       p.gameMaster};
  for (size_t i = 0; i < std::size(values); ++i) entry->Params[i + 1] = values[i];
  entry->Texts[0] = p.name;
  entry->Texts[2] = p.pictureFile;
  entry->ItemLists[0] = p.drawPriority;
  entry->ItemLists[1] = p.stackTypes;
  entry->ItemLists[2] = p.stackSymbols;
  entry->ItemLists[3] = p.stackSymbolSets;
  return IndexOf(entry);
}

// Lines come out in the order of the tests below, and old contents of the list are dropped first.
// Fields not tested here, such as location, give no line when they differ.
int DescribeUnitChanges(const units_struct& newUnit, const units_struct& oldUnit,
                        DynamicArray<QString>& lines) {
  lines.clear();
  if (newUnit.id != oldUnit.id) lines.push_back(QStringLiteral("ID changed to ") + newUnit.id);
  if (newUnit.typeName != oldUnit.typeName)
    lines.push_back(QStringLiteral("Type Name changed to ") + newUnit.typeName);
  // Symbol and set together name one picture, so a change of either or both gives a single line.
  if (newUnit.symbol != oldUnit.symbol || newUnit.symbolSet != oldUnit.symbolSet)
    lines.push_back(QStringLiteral("Symbol changed."));
  if (newUnit.owner != oldUnit.owner) {
    const int owner = newUnit.owner;
    // An owner outside the player list, -1 included, is written as None, which also keeps Players
    // from being read out of range.
    lines.push_back(owner < 0 || owner >= int(Players.size())
                        ? QStringLiteral("Player changed to None")
                        : QStringLiteral("Player changed to ") + Players[size_t(owner)].name);
  }
  if (newUnit.height != oldUnit.height)
    lines.push_back(QStringLiteral("Unit Elevation changed to ") + QString::number(newUnit.height));
  if (!SameActionValues(newUnit.actionValues, oldUnit.actionValues))
    lines.push_back(QStringLiteral("Action Values were modified."));
  if (newUnit.flipTo != oldUnit.flipTo) lines.push_back(QStringLiteral("Flip designation changed."));
  if (newUnit.facing != oldUnit.facing)
    lines.push_back(QStringLiteral("Facing changed to ") + QString::number(newUnit.facing) +
                    QStringLiteral(" degrees"));
  if (newUnit.hiddenSymbol != oldUnit.hiddenSymbol ||
      newUnit.hiddenSymbolSet != oldUnit.hiddenSymbolSet)
    lines.push_back(QStringLiteral("Hidden symbol changed."));
  return int(lines.size());
}
