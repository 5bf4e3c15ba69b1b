/*
 * Runs a combat between two lists of units, the attackers and the defenders, with the units picked
 * for the next step in panelSelection; all three live in GameVals. ResetCombatSides begins a
 * combat, the picker functions fill the sides, and EnterCombat needs both sides filled before it
 * sets combatEntered. Flipping and removing picked units do nothing until that flag is set. These
 * steps go through PerformCombatAction, which ties the state of the sides to the undo step. The
 * Drop functions trim the lists when units go out of sight or off the map.
 */
#include "Combat.h"
#include "Cards.h"

#include "ColorHelpers.h"
#include "ForcePools.h"
#include "GameAction.h"
#include "GameRecords.h"
#include "LayerAccess.h"
#include "LocationLists.h"
#include "MapGlobals.h"
#include "MapUtilities.h"
#include "ReplayRecording.h"
#include "UnitPlacement.h"
#include "UnitRecords.h"
#include "Visibility.h"

#include <algorithm>
#include <functional>

namespace {
constexpr TColor FirstAttackerColour = 0x00FF00;  // green, darkened before first use
// The red part sits in the low byte of a TColor, so these constants read as blue, green, red.
constexpr TColor FirstDefenderColour = 0x0000FF;  // red
constexpr int ColourStep = 30;
// Flips and removals keep the combat open when undone, as moves do.
constexpr int CombatUndoCode = 100;

// The colour is darkened only when a new location turns up, so units that share a hex share a
// shade. Units on hexes 12, 12 and 15 give two entries: 12 darkened once and 15 twice. A location
// already in out keeps its colour, also when an earlier call for the other side put it there.
void AddLocationColours(const DynamicArray<int>& side, TColor colour, combat_hex_colours_struct& out) {
  for (int unit : side) {
    if (!IsValidUnit(unit)) continue;
    const int location = Units[size_t(unit)].location;
    if (FindIntInArray(location, out.locations) >= 0) continue;
    colour = DarkenColor(colour, ColourStep);
    out.locations.push_back(location);
    out.colours.push_back(colour);
  }
}

// Adds up the action values of a side and returns them as "name: sum " pieces in the order of
// ActionValues. A value counts when its definition is displayed for shownFor or for both sides
// ('B').
QString SumsLine(const DynamicArray<int>& side, char shownFor, bool showNumeric) {
  // Indexed by value id, which is the position of the definition in ActionValues; ids outside that
  // list are skipped below.
  DynamicArray<long long> sums(ActionValues.size(), 0);
  for (int unit : side) {
    if (!IsValidUnit(unit)) continue;
    for (const unit_action_vals_struct& value : Units[size_t(unit)].actionValues) {
      if (value.id < 0 || value.id >= int(ActionValues.size())) continue;
      action_vals_struct& definition = ActionValues[size_t(value.id)];
      // The definition is a reference into ActionValues, so this setting outlasts the call.
      if (showNumeric && definition.valueType == 1) definition.combatDisplay = 'B';
      if (definition.combatDisplay == shownFor || definition.combatDisplay == 'B')
        sums[size_t(value.id)] += value.number;
    }
  }
  QString line;
  for (size_t d = 0; d < sums.size(); ++d) {
    // A sum of zero is left out, also when values cancel each other, such as 2 and -2.
    if (sums[d] == 0) continue;
    line += ActionValues[d].name;
    line += QStringLiteral(": ");
    line += QString::number(sums[d]);
    line += QLatin1Char(' ');
  }
  return line;
}

// Appends one hex per unit on the map, repeats included, and keeps what the list already holds.
void UnitLocations(const DynamicArray<int>& units, DynamicArray<int>& hexes) {
  for (int unit : units)
    if (IsValidUnit(unit) && HexOnMap(Units[size_t(unit)].location))
      hexes.push_back(Units[size_t(unit)].location);
}

bool OnMap(int unit) { return IsValidUnit(unit) && HexOnMap(Units[size_t(unit)].location); }

// Whether the unit may join `side` for the logged-on player: anything may defend; a player
// attacks only with pieces that are not an enemy's.
bool MayJoinSide(int side, int unit) { return side != AttackerSide || MayAttackWith(unit); }

// Takes off the attackers, and out of the picks, the units the player may not attack with. A
// visitor attacks with nothing and leaves the sides as they are (what it may not see has gone
// from them already).
bool DropForeignAttackers() {
  // MayAttackWith answers false for a player below 0, so without this return a visitor would empty
  // the attackers.
  if (GameVals.loggedOnPlayer < 0) return false;
  bool dropped = false;
  // Walks from the end so that an erase shifts only entries already looked at. The test comes
  // before the decrement, which lets the unsigned index reach 0 and stop.
  for (size_t i = GameVals.attackers.size(); i-- > 0;) {
    const int unit = GameVals.attackers[i];
    if (MayAttackWith(unit)) continue;
    GameVals.attackers.erase(GameVals.attackers.begin() + std::ptrdiff_t(i));
    RemoveIntFromArray(unit, GameVals.panelSelection);
    dropped = true;
  }
  return dropped;
}

// What an Undo of a combat's step puts back besides the game: the combat as it stands now,
// before the step, unless another combat has begun since.
std::function<void()> CombatAsItStands() {
  // The lists are copied into the closure now, so later changes to the sides do not reach it.
  // ResetCombatSides raises combatNumber, which turns the closures of earlier combats into no-ops.
  return [number = GameVals.combatNumber, attackers = GameVals.attackers, defenders = GameVals.defenders,
          picked = GameVals.panelSelection, entered = GameVals.combatEntered] {
    if (GameVals.combatNumber != number) return;
    GameVals.attackers = attackers;
    GameVals.defenders = defenders;
    GameVals.panelSelection = picked;
    GameVals.combatEntered = entered;
  };
}

// Runs one of the combat's own actions; the undo step it takes puts the combat back too.
bool PerformCombatAction(game_action_struct action) {
  // Must be taken before the action runs, and before the callers change the sides or combatEntered
  // afterwards.
  std::function<void()> putBack = CombatAsItStands();
  const size_t steps = GameVals.undoList.size();
  const bool changed = PerformGameAction(std::move(action));
  // Attached only when the action added exactly one step; otherwise the last step in the list may
  // belong to something else and must not be given this combat's state.
  if (GameVals.undoList.size() == steps + 1) GameVals.undoList.back().PutBackAfter = std::move(putBack);
  return changed;
}
}  // namespace

// A game master may attack with any valid unit, other players with unowned pieces, their own and
// those of their allies. Alliance is read from the player's own list, not from the owner's, so it
// need not hold both ways. With nobody logged on the answer is no.
bool MayAttackWith(int unit) {
  if (!IsValidUnit(unit)) return false;
  const int player = GameVals.loggedOnPlayer;
  if (player < 0 || player >= int(Players.size())) return false;
  if (Players[size_t(player)].gameMaster) return true;
  const int owner = Units[size_t(unit)].owner;
  if (owner < 0 || owner == player) return true;
  // The alliance list may be shorter than the player list; a player without an entry has no
  // allies.
  return player < int(GameVals.alliances.size()) &&
         FindIntInArray(owner, GameVals.alliances[size_t(player)].allies) >= 0;
}

// Returns the list itself, so callers edit the combat through it. Any value other than
// AttackerSide means the defenders.
DynamicArray<int>& CombatSide(int side) {
  return side == AttackerSide ? GameVals.attackers : GameVals.defenders;
}

// Starts a new combat with the given units as attackers, leaving out invalid, unseen, foreign and
// repeated ones. The list passed in must not be one of the GameVals lists cleared here, because it
// is read after the clearing.
void ResetCombatSides(const DynamicArray<int>& attackers) {
  ++GameVals.combatNumber;
  GameVals.combatEntered = false;
  GameVals.panelSelection.clear();
  GameVals.attackers.clear();
  GameVals.defenders.clear();
  for (int unit : attackers)
    if (IsValidUnit(unit) && IsUnitVisible(unit) && MayAttackWith(unit) &&
        FindIntInArray(unit, GameVals.attackers) < 0)
      GameVals.attackers.push_back(unit);
}

// The attackers go first, so a hex that holds units of both sides gets the attackers' colour.
void BuildCombatHexColours(combat_hex_colours_struct& out) {
  out = combat_hex_colours_struct{};
  AddLocationColours(GameVals.attackers, FirstAttackerColour, out);
  AddLocationColours(GameVals.defenders, FirstDefenderColour, out);
}

int CombatHexColour(const combat_hex_colours_struct& colours, int location, int fallback) {
  const int at = FindIntInArray(location, colours.locations);
  return at < 0 ? fallback : colours.colours[size_t(at)];
}

// MarkedHexes and MarkedHexColours run in parallel, so each hex is added to both at once and only
// the first time it turns up. A hex that has no entry in colours is marked with 0.
void MarkCombatHexes(const combat_hex_colours_struct& colours) {
  MapData.MarkedHexes.clear();
  MapData.MarkedHexColours.clear();
  for (const DynamicArray<int>* side : {&GameVals.attackers, &GameVals.defenders}) {
    for (int unit : *side) {
      if (!IsValidUnit(unit)) continue;
      const int location = Units[size_t(unit)].location;
      if (FindIntInArray(location, MapData.MarkedHexes) >= 0) continue;
      MapData.MarkedHexes.push_back(location);
      MapData.MarkedHexColours.push_back(CombatHexColour(colours, location, 0));
    }
  }
}

QStringList CombatStatsLines() {
  QStringList lines;
  // The attackers' line comes first for a reason: it can switch definitions of valueType 1 to 'B',
  // and the defenders' line then counts those values too.
  lines << QStringLiteral("Attackers") << SumsLine(GameVals.attackers, 'A', true);
  lines << QStringLiteral("Defenders ") << SumsLine(GameVals.defenders, 'D', false);
  return lines;
}

// Fills the picker for one hex and puts all units that may join straight onto the side, so the
// player takes off what should stay out. states runs parallel to units: 1 is chosen, 0 is taken
// off again, -1 cannot be chosen.
void OfferCombatUnitsAt(int side, int location, DynamicArray<int>& units, DynamicArray<int>& states) {
  // Only what the player may see: a hidden enemy piece is neither shown nor made to fight.
  ListVisibleUnitsAt(location, units);
  states.clear();
  DynamicArray<int>& chosen = CombatSide(side);
  const DynamicArray<int>& other = CombatSide(side == AttackerSide ? DefenderSide : AttackerSide);
  for (int unit : units) {
    // A unit already on the other side, or one the player may not attack with, keeps its row, so
    // that row numbers still match the units list.
    if (FindIntInArray(unit, other) >= 0 || !MayJoinSide(side, unit)) {
      states.push_back(-1);
      continue;
    }
    states.push_back(1);
    if (FindIntInArray(unit, chosen) < 0) chosen.push_back(unit);
  }
}

// Asks only for visible units, so a hex with nothing but hidden pieces answers false.
bool HoldsCombatUnits(int location) {
  DynamicArray<int> units;
  ListVisibleUnitsAt(location, units);
  return !units.empty();
}

// Switches row i between chosen and not chosen and keeps the side in step with it. A state of -1
// matches neither branch, so such a row stays as it is.
void TogglePickerEntry(int side, int i, const DynamicArray<int>& units, DynamicArray<int>& states) {
  if (i < 0 || i >= int(units.size()) || i >= int(states.size())) return;
  DynamicArray<int>& chosen = CombatSide(side);
  const int unit = units[size_t(i)];
  int& state = states[size_t(i)];
  if (state == 1) {
    state = 0;
    RemoveIntFromArray(unit, chosen);
  } else if (state == 0 && MayJoinSide(side, unit)) {
    state = 1;
    if (FindIntInArray(unit, chosen) < 0) chosen.push_back(unit);
  }
}

void ToggleCombatPick(int side, int unit) {
  DynamicArray<int>& picked = GameVals.panelSelection;
  // Picks belong to one side at a time: picking here first drops the picks of the other side.
  for (int other : CombatSide(side == AttackerSide ? DefenderSide : AttackerSide))
    RemoveIntFromArray(other, picked);
  if (FindIntInArray(unit, picked) >= 0) RemoveIntFromArray(unit, picked);
  else picked.push_back(unit);
}

// The picks themselves stay; only the side loses the units.
void TakePickedOffSide(int side) {
  DynamicArray<int>& chosen = CombatSide(side);
  for (int unit : GameVals.panelSelection) RemoveIntFromArray(unit, chosen);
}

// from and to are positions within the side. Equal or out-of-range positions return early, leaving
// both the list and the draw order alone; otherwise the whole side is passed on in its new order.
void MoveWithinSide(int side, int from, int to) {
  DynamicArray<int>& chosen = CombatSide(side);
  if (from < 0 || to < 0 || from >= int(chosen.size()) || to >= int(chosen.size()) || from == to) return;
  MoveListItem(from, to, chosen);
  ChangeDrawOrder(chosen, true);
}

bool CombatEntered() { return GameVals.combatEntered; }

bool EnterCombat() {
  if (GameVals.attackers.empty() || GameVals.defenders.empty()) return false;
  // The callbacks get copies, so both the change and the replay entry work with the sides as they
  // stood on entering.
  const DynamicArray<int> attackers = GameVals.attackers;
  const DynamicArray<int> defenders = GameVals.defenders;
  game_action_struct action;
  action.caption = QStringLiteral("Enter Combat");
  action.undoCode = CombatUndoCode;
  // The pieces' pictures show that they fought.
  UnitLocations(attackers, action.hexes);
  UnitLocations(defenders, action.hexes);
  action.change = [attackers, defenders](DynamicArray<int>&) {
    for (const DynamicArray<int>* side : {&attackers, &defenders})
      for (int unit : *side)
        if (IsValidUnit(unit)) Units[size_t(unit)].fought = 1;
    // Entering counts as a change even if all the pieces had fought before.
    return true;
  };
  action.record = [attackers, defenders] { RecordCombatStart(attackers, defenders); };
  if (!PerformCombatAction(std::move(action))) return false;
  // Set after the action, so the state saved for undo still holds the earlier value and an undo
  // takes the combat back to before it was entered.
  GameVals.combatEntered = true;
  return true;
}

// Turns the picked units over, cards here and pieces through FlipUnit, and leaves them picked. One
// unit that turned is enough for the step to count as a change.
bool FlipCombatPick(int side) {
  const DynamicArray<int> picked = GameVals.panelSelection;
  if (picked.empty() || !GameVals.combatEntered) return false;
  game_action_struct action;
  action.caption = QStringLiteral("Combat Flip");
  action.undoCode = CombatUndoCode;
  UnitLocations(picked, action.hexes);
  action.change = [picked](DynamicArray<int>&) {
    bool turned = false;
    for (int unit : picked) {
      if (!IsValidUnit(unit)) continue;
      units_struct& u = Units[size_t(unit)];
      if (u.kind == 2) {
        u.faceUp = u.faceUp == 1 ? 0 : 1;
        turned = true;
      } else if (FlipUnit(unit) == 1) {
        turned = true;
      }
    }
    return turned;
  };
  action.record = [side, picked] { RecordUnitsFlipped(side, picked); };
  return PerformCombatAction(std::move(action));
}

namespace {
// Whether pieces of the player may wait in the pool: the player's own pool, one of a player in
// its alliance list, or everyone's. (Seeing a pool is not enough: the pools of a player without
// fog of war are seen by all.)
bool PoolMayHoldPiecesOf(int pool, int player) {
  // player indexes the alliance list directly and must not be negative; the caller passes only
  // owners that are in the player list.
  const int owner = GameVals.forcePools[size_t(pool)].poolOwner;
  if (owner == player || owner == AllPlayersOwner) return true;
  return player < int(GameVals.alliances.size()) &&
         FindIntInArray(owner, GameVals.alliances[size_t(player)].allies) >= 0;
}
}  // namespace

// Starts from the pools the logged-on player sees and keeps those that suit the owners of all the
// pieces. With pieces of players 1 and 2, a pool of player 1 stays only if player 2 lists player 1
// as an ally.
void ListCombatRemovalPools(const DynamicArray<int>& pieces, DynamicArray<int>& out) {
  DynamicArray<int> owners;
  for (int unit : pieces) {
    const int owner = IsValidUnit(unit) ? Units[size_t(unit)].owner : -1;
    // Unowned pieces set no condition; if no piece has an owner, all the visible pools stay.
    if (owner >= 0 && owner < int(Players.size()) && FindIntInArray(owner, owners) < 0)
      owners.push_back(owner);
  }
  ListVisibleUnitPools(GameVals.loggedOnPlayer, out);
  out.erase(std::remove_if(out.begin(), out.end(),
                           [&owners](int pool) {
                             return std::any_of(owners.begin(), owners.end(), [pool](int owner) {
                               return !PoolMayHoldPiecesOf(pool, owner);
                             });
                           }),
            out.end());
}

// Takes the picked units out of the combat: pieces go to the pool or off the map, cards to the
// bottom of the deck or hand, face down. False comes back only when nothing is picked or the
// combat has not been entered.
bool RemoveCombatPick(int side, int cardContainer, int pool) {
  const DynamicArray<int> picked = GameVals.panelSelection;
  if (picked.empty() || !GameVals.combatEntered) return false;
  DynamicArray<int> cards, pieces;
  FilterCards(picked, cards);
  FilterGamePieces(picked, pieces);
  const int pools = int(GameVals.forcePools.size());
  const bool toDeck = cardContainer >= 0 && cardContainer < pools &&
                      (GameVals.forcePools[size_t(cardContainer)].poolKind == CardDeckKind ||
                       GameVals.forcePools[size_t(cardContainer)].poolKind == CardHandKind);
  // From here on a pool below 0 means that the pieces just leave the map.
  if (pool >= pools) pool = -1;
  // What leaves the map: the pieces always, the cards only into a deck or hand.
  DynamicArray<int> removed;
  for (int unit : picked) {
    if (!OnMap(unit)) continue;
    const bool card = Units[size_t(unit)].kind == 2;
    if ((card && toDeck) || (!card && FindIntInArray(unit, pieces) >= 0)) removed.push_back(unit);
  }
  game_action_struct action;
  action.caption = QStringLiteral("Combat Remove");
  action.undoCode = CombatUndoCode;
  UnitLocations(removed, action.hexes);
  action.change = [removed, toDeck, cardContainer, pool](DynamicArray<int>&) {
    if (removed.empty()) return false;
    DynamicArray<int> cards, pieces;
    FilterCards(removed, cards);
    FilterGamePieces(removed, pieces);
    if (toDeck && !cards.empty()) {
      // PutCardInContainer clears a card's location but touches no hex, so the cards have to be
      // taken off the map before it runs.
      TakeUnitsOffMap(cards);
      for (int card : cards) PutCardInContainer(card, cardContainer, CardsToBottom, CardsFaceDown);
    }
    if (!pieces.empty()) {
      if (pool >= 0) MoveUnitsToPool(pool, pieces);
      else TakeUnitsOffMap(pieces);
    }
    return true;
  };
  // The account tells where each went: pieces into the group by the group's own entry, which
  // also puts them there when replayed; only what left the game is told as removed from it.
  action.record = [side, removed, pool] {
    DynamicArray<int> pieces, gone;
    // The conditional picks the list to append to. With pool 3 a piece goes to pieces and a card
    // to gone; with pool -1 both go to gone.
    for (int unit : removed) (pool >= 0 && Units[size_t(unit)].kind != 2 ? pieces : gone).push_back(unit);
    if (!gone.empty()) RecordUnitsRemoved(side, gone);
    if (!pieces.empty()) RecordUnitsMovedToPool(pool, pieces);
  };
  // Undone, the units are back on their side, picked as before.
  PerformCombatAction(std::move(action));
  // Done whether or not anything left the map: a picked card without a deck to go to stays on its
  // hex but no longer takes part in the combat.
  DynamicArray<int>& chosen = CombatSide(side);
  for (int unit : picked) RemoveIntFromArray(unit, chosen);
  GameVals.panelSelection.clear();
  return true;
}

// Moves the picked units to the hex and marks it. The recording callback holds units by reference,
// so it may only be called while this function is running.
bool CombatMoveClick(int hex) {
  const DynamicArray<int> units = GameVals.panelSelection;
  if (units.empty() || !HexOnMap(hex)) return false;
  MoveUnitsWithUndo(hex, units, MoveUnitsMode,
                    [&units, hex] { RecordCombatMove(AttackerSide, units, hex); });
  // The first entry marks the hex of the latest move: a click adds it in green if nothing is
  // marked, otherwise it moves that entry and keeps its colour.
  if (MapData.MarkedHexes.empty()) {
    MapData.MarkedHexes.push_back(hex);
    MapData.MarkedHexColours.push_back(0x00FF00);
  } else {
    MapData.MarkedHexes[0] = hex;
  }
  return true;
}

namespace {
bool DropUnseen(DynamicArray<int>& list) {
  const auto unseen = [](int unit) { return !IsUnitVisible(unit); };
  const auto from = std::remove_if(list.begin(), list.end(), unseen);
  // Compared before the erase, which invalidates the iterator.
  const bool dropped = from != list.end();
  list.erase(from, list.end());
  return dropped;
}
}  // namespace

bool DropUnseenCombatUnits() {
  // In each step the dropping call stands left of the ||, so it runs even when something has been
  // dropped already; the other way round, the remaining lists would be skipped.
  bool dropped = false;
  for (DynamicArray<int>* list : {&GameVals.attackers, &GameVals.defenders, &GameVals.panelSelection})
    dropped = DropUnseen(*list) || dropped;
  return DropForeignAttackers() || dropped;
}

// Trims both sides and the picks to valid units that still stand on a hex, keeping their order.
bool DropCombatUnitsOffTheMap() {
  bool dropped = false;
  for (DynamicArray<int>* list : {&GameVals.attackers, &GameVals.defenders, &GameVals.panelSelection}) {
    const auto from = std::remove_if(list->begin(), list->end(), [](int unit) { return !OnMap(unit); });
    dropped = dropped || from != list->end();
    list->erase(from, list->end());
  }
  return dropped;
}

// Filters both lists in one pass so that they stay parallel. Units {5, 8, 9} with states {1, 0, 1}
// become {5, 9} and {1, 1} when 8 is out of sight; a unit without a state gets 0.
void DropUnseenPickerEntries(DynamicArray<int>& units, DynamicArray<int>& states) {
  DynamicArray<int> keptUnits, keptStates;
  for (size_t i = 0; i < units.size(); ++i) {
    if (!IsUnitVisible(units[i])) continue;
    keptUnits.push_back(units[i]);
    keptStates.push_back(i < states.size() ? states[i] : 0);
  }
  units = std::move(keptUnits);
  states = std::move(keptStates);
}
