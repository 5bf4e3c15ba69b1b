/*
 * Puts a hex, a unit pool and a deck or hand behind one interface, so that a window can list, take
 * and hand out items without knowing which it shows. A container stores only an index and reads
 * the game's records anew at each call, so its answers follow the game and the logged-on player.
 * Items leaving for the map first pass through HeldOf, which asks the container's own Holds.
 * Changes made here as game actions pair a step that alters the records with one that writes them
 * to the replay. The free functions at the end choose the container class and act on items
 * whatever window they came from.
 */
#include "GroupContainers.h"

#include "CardActions.h"
#include "Cards.h"
#include "ForcePools.h"
#include "GameAction.h"
#include "GameRecords.h"
#include "GameViewLink.h"
#include "LayerAccess.h"
#include "LocationLists.h"
#include "ReplayRecording.h"
#include "UnitPlacement.h"
#include "UnitRecords.h"
#include "Visibility.h"

#include <memory>
#include <unordered_set>

namespace {
const QString MoveToPoolCaption = QStringLiteral("Move objects to container");
const QString FlipCaption = QStringLiteral("Flip Units/Cards");

// Only a range check that makes indexing forcePools valid; a caller that needs a certain kind of
// pool must compare poolKind as well.
bool IsPool(int pool) { return pool >= 0 && pool < int(GameVals.forcePools.size()); }

class LocationContainer final : public GroupContainer {
 public:
  explicit LocationContainer(int hex) : hex_(hex) {}
  char Kind() const override { return 'L'; }
  int Location() const override { return hex_; }
  bool Exists() const override { return HexOnMap(hex_); }
  QString Caption() const override { return QStringLiteral("Loc: %1").arg(hex_); }
  DynamicArray<int> Items() const override {
    DynamicArray<int> units;
    if (Exists()) ListVisibleUnitsAt(hex_, units);
    return units;
  }
  // Tests where the unit is now, so one that has left the hex since the window listed it drops out
  // of a later move.
  bool Holds(int unit) const override {
    return IsValidUnit(unit) && LocationOf(unit) == hex_ && HexOnMap(hex_) && IsUnitVisible(unit);
  }
  bool PutOnMap(const DynamicArray<int>& items, int hex) override {
    const DynamicArray<int> units = HeldOf(items);
    // A drop back on the container's own hex counts as no move and ends before any undo step is
    // asked for.
    if (units.empty() || !HexOnMap(hex) || hex == hex_) return false;
    MoveUnitsWithUndo(hex, units, MoveUnitsMode, [units, hex] { RecordUnitsMoved(units, hex); });
    // Success is read back from the records, with the first unit standing for the group.
    return LocationOf(units.front()) == hex;
  }
  void Reorder(const DynamicArray<int>& items) override {
    const DynamicArray<int> units = HeldOf(items);
    if (units.empty()) return;
    // The window's order becomes the hex's draw order (the last row on top).
    ChangeDrawOrder(units, true);
    RedrawGameMap();
  }

 private:
  int hex_;
};

class UnitPoolContainer final : public GroupContainer {
 public:
  explicit UnitPoolContainer(int pool) : pool_(pool) {}
  char Kind() const override { return 'U'; }
  int Container() const override { return pool_; }
  void SetContainer(int pool) override { pool_ = pool; }
  // The range test must come first because the next one indexes the list. Since visibility depends
  // on who is logged on, the same pool can exist for one player and not for the next.
  bool Exists() const override {
    return IsPool(pool_) && GameVals.forcePools[size_t(pool_)].poolKind == UnitPoolKind &&
           IsPoolVisibleToPlayer(GameVals.loggedOnPlayer, pool_);
  }
  // Needs only a valid index, not Exists, so a pool hidden from the player still gives its name.
  QString Caption() const override {
    return IsPool(pool_) ? GameVals.forcePools[size_t(pool_)].name : QString();
  }
  // The member list is filtered, not trusted: a member that now stands on a hex, or whose own pool
  // field names another pool, is left out.
  DynamicArray<int> Items() const override {
    return Exists() ? HeldOf(GameVals.forcePools[size_t(pool_)].members) : DynamicArray<int>();
  }
  bool Holds(int unit) const override {
    if (!IsValidUnit(unit) || !Exists()) return false;
    const units_struct& u = Units[size_t(unit)];
    // The pool field alone is not enough, as a piece standing on a map hex is not in the pool
    // whatever that field says.
    return u.kind == 1 && u.pool == pool_ && !HexOnMap(u.location);
  }
  bool KeepsWindowOrder() const override { return true; }
  char TakesKind() const override { return 'U'; }
  bool TakeItems(const DynamicArray<int>& items) override {
    return Exists() && MoveItemsToPool(pool_, items);
  }
  bool TakeMapDrag(const DynamicArray<int>& units) override {
    DynamicArray<int> pieces;
    if (!Exists() || FilterGamePieces(units, pieces) == 0) return false;
    // The drag took the undo step already: this only changes and records.
    game_action_struct action;
    // Copied so that the lambdas keep the number itself; naming pool_ in them would capture the
    // container and read its index at the time they run.
    const int pool = pool_;
    action.change = [pool, pieces](DynamicArray<int>&) { return MoveUnitsToPool(pool, pieces) == 1; };
    action.record = [pool, pieces] { RecordUnitsMovedToPool(pool, pieces); };
    return PerformGameAction(std::move(action));
  }
  bool PutOnMap(const DynamicArray<int>& items, int hex) override {
    const DynamicArray<int> units = HeldOf(items);
    if (units.empty() || !HexOnMap(hex)) return false;
    // Pieces leaving a pool for the map are placed, as from the Place Units panel.
    MoveUnitsWithUndo(hex, units, PlaceUnitsMode, [units, hex] { RecordUnitsPlaced(units, hex); });
    return LocationOf(units.front()) == hex;
  }

 private:
  int pool_;
};

// A deck or a hand: the players it is shown to see its cards (their faces as the viewer may).
class CardContainer final : public GroupContainer {
 public:
  explicit CardContainer(int container) : container_(container) {}
  char Kind() const override { return 'C'; }
  int Container() const override { return container_; }
  void SetContainer(int container) override { container_ = container; }
  bool Exists() const override {
    return IsCardContainer(container_) && IsCardContainerVisibleToPlayer(GameVals.loggedOnPlayer, container_);
  }
  QString Caption() const override {
    return IsPool(container_) ? GameVals.forcePools[size_t(container_)].name : QString();
  }
  DynamicArray<int> Items() const override {
    return Exists() ? HeldOf(GameVals.forcePools[size_t(container_)].members) : DynamicArray<int>();
  }
  bool Holds(int unit) const override {
    return Exists() && IsCard(unit) && Units[size_t(unit)].pool == container_ &&
           !HexOnMap(Units[size_t(unit)].location);
  }
  // The window may show its own order; the deck keeps its own until a command reloads it.
  bool KeepsWindowOrder() const override { return true; }
  char TakesKind() const override { return 'C'; }
  bool TakeItems(const DynamicArray<int>& items) override {
    // Cards lying on a hex and cards held off the map go through different actions, so they are
    // sorted first; items that are not cards are passed over.
    DynamicArray<int> onMap, held;
    for (int unit : items) {
      if (!IsCard(unit)) continue;
      if (HexOnMap(Units[size_t(unit)].location)) onMap.push_back(unit);
      else held.push_back(unit);
    }
    if (!Exists() || (onMap.empty() && held.empty())) return false;
    // Dropped cards go to the bottom as they lie.
    if (!onMap.empty()) return PickUpCardsAction(onMap, container_, CardsToBottom, CardsFaceAsIs);
    return MoveCardsToContainerAction(held, container_, CardsToBottom, CardsFaceAsIs);
  }
  bool TakeMapDrag(const DynamicArray<int>& units) override {
    DynamicArray<int> cards;
    for (int unit : units)
      if (IsCard(unit)) cards.push_back(unit);
    // The drag took the undo step already: no step of its own.
    return Exists() && !cards.empty() &&
           MoveCardsToContainerAction(cards, container_, CardsToBottom, CardsFaceAsIs, QString());
  }
  bool PutOnMap(const DynamicArray<int>& items, int hex) override {
    const DynamicArray<int> cards = HeldOf(items);
    // Here the action's own result is the answer, where the other containers look up the first
    // unit's location.
    return !cards.empty() && HexOnMap(hex) && PlayCardsAction(hex, cards);
  }

 private:
  int container_;
};
}  // namespace

// Keeps the given order and the first of any repeats: 7, 3, 7, 9 with 9 held elsewhere gives 7, 3.
DynamicArray<int> GroupContainer::HeldOf(const DynamicArray<int>& units) const {
  DynamicArray<int> held;
  std::unordered_set<int> seen;
  for (int unit : units)
    if (seen.insert(unit).second && Holds(unit)) held.push_back(unit);
  return held;
}

// Never null, even for a hex off the map; such a container simply reports that it does not exist.
std::unique_ptr<GroupContainer> MakeLocationContainer(int hex) {
  return std::make_unique<LocationContainer>(hex);
}

// Null when the index is outside the list or the pool is neither a card container nor a unit pool,
// so callers must test the result.
std::unique_ptr<GroupContainer> MakePoolContainer(int pool) {
  if (IsCardContainer(pool)) return std::make_unique<CardContainer>(pool);
  if (!IsPool(pool) || GameVals.forcePools[size_t(pool)].poolKind != UnitPoolKind) return nullptr;
  return std::make_unique<UnitPoolContainer>(pool);
}

std::unique_ptr<GroupContainer> MakeGroupContainer(char kind, int container, int location) {
  if (kind == 'L') return MakeLocationContainer(location);
  std::unique_ptr<GroupContainer> shown = MakePoolContainer(container);
  // The kind asked for must match what the index now holds: 'U' with the index of a deck gives
  // null.
  return shown && shown->Kind() == kind ? std::move(shown) : nullptr;
}

DynamicArray<int> ItemsPlayerMayMove(const DynamicArray<int>& units) {
  const int player = GameVals.loggedOnPlayer;
  DynamicArray<int> movable;
  // A visitor (index below 0) may move nothing, so the list comes back empty. With two players, 0
  // and 1 pass and 2 does not.
  if (player < 0 || player >= int(Players.size())) return movable;
  for (int unit : units)
    if (IsCard(unit) || MayMovePiece(player, unit)) movable.push_back(unit);
  return movable;
}

bool MoveItemsToPool(int pool, const DynamicArray<int>& units) {
  DynamicArray<int> pieces;
  if (!IsPool(pool) || FilterGamePieces(units, pieces) == 0) return false;
  game_action_struct action;
  action.caption = MoveToPoolCaption;
  action.undoCode = 1;
  for (int unit : pieces)
    if (HexOnMap(LocationOf(unit))) action.hexes.push_back(LocationOf(unit));
  // The hexes above are gathered before this runs, because afterwards the pieces' locations no
  // longer tell which hexes they left.
  action.change = [pool, pieces](DynamicArray<int>&) { return MoveUnitsToPool(pool, pieces) == 1; };
  action.record = [pool, pieces] { RecordUnitsMovedToPool(pool, pieces); };
  return PerformGameAction(std::move(action));
}

// Cards turn over in place, while a piece takes part only when its flipTo names another side; if
// nothing qualifies, no action is started.
bool FlipItems(const DynamicArray<int>& units) {
  DynamicArray<int> cards, pieces;
  for (int unit : units) {
    if (!IsValidUnit(unit)) continue;
    const units_struct& u = Units[size_t(unit)];
    if (u.kind == 2) cards.push_back(unit);
    else if (u.kind == 1 && u.flipTo >= 0) pieces.push_back(unit);
  }
  if (cards.empty() && pieces.empty()) return false;
  game_action_struct action;
  action.caption = FlipCaption;
  action.undoCode = 1;
  // Shared because the two lambdas are separate objects: the change fills these lists and the
  // record step, which must run after it, reads the same ones. Plain copies would leave the record
  // step with empty lists.
  auto flippedCards = std::make_shared<DynamicArray<int>>();
  auto flippedPieces = std::make_shared<DynamicArray<int>>();
  action.change = [cards, pieces, flippedCards, flippedPieces](DynamicArray<int>& hexes) {
    for (int card : cards) {
      units_struct& u = Units[size_t(card)];
      // Any value other than 0 counts as face up and becomes 0.
      u.faceUp = u.faceUp == 0 ? 1 : 0;
      flippedCards->push_back(card);
      if (HexOnMap(u.location)) hexes.push_back(u.location);
    }
    for (int piece : pieces)
      if (FlipUnit(piece) == 1) {
        // Only pieces whose flip succeeded reach the replay record.
        flippedPieces->push_back(piece);
        if (HexOnMap(LocationOf(piece))) hexes.push_back(LocationOf(piece));
      }
    // With at least one card this is true; with pieces alone it is false when none of them
    // flipped.
    return !flippedCards->empty() || !flippedPieces->empty();
  };
  action.record = [flippedCards, flippedPieces] {
    if (!flippedCards->empty()) RecordCardsFlipped(-1, *flippedCards);
    if (!flippedPieces->empty()) RecordUnitsFlipped(-1, *flippedPieces);
  };
  return PerformGameAction(std::move(action));
}
