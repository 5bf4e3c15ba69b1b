/*
 * Wraps the card operations of Cards.h as game actions. Each function fills a game_action_struct
 * with a change callback that edits the game and a record callback that writes the replay entry,
 * then hands it to PerformGameAction. The operations are called with their own recording switched
 * off, so the entry comes from the record callback alone. That callback depends on change having
 * run: what change worked out, such as the cards really taken, reaches it through a shared
 * pointer.
 */
#include "CardActions.h"

#include "Cards.h"
#include "GameAction.h"
#include "GameRecords.h"
#include "MapGlobals.h"
#include "ReplayRecording.h"
#include "UnitPlacement.h"

#include <algorithm>
#include <memory>

namespace {
constexpr int CloseToolUndoCode = -1;

// The hexes the listed cards lie on now.
DynamicArray<int> CardHexes(const DynamicArray<int>& cards) {
  // One entry per card, so a hex holding two of the cards is listed twice; cards in containers
  // have a location below 0 and add nothing.
  DynamicArray<int> hexes;
  for (int card : cards)
    if (IsCard(card) && Units[size_t(card)].location >= 0)
      hexes.push_back(Units[size_t(card)].location);
  return hexes;
}

bool PickUp(const DynamicArray<int>& cards, bool all, int container, int position, int face,
            const QString& caption) {
  // Both callbacks hold copies of their captures, so they share this list by pointer: change fills
  // it and record reads it. With a plain list, record would see the empty one captured here.
  auto taken = std::make_shared<DynamicArray<int>>();
  game_action_struct action;
  action.caption = caption;
  action.undoCode = CloseToolUndoCode;
  action.change = [=](DynamicArray<int>&) {
    *taken = all ? PickUpAllCards(container, position, face, false)
                 : PickUpCards(cards, container, position, face, false);
    // Empty when none of the asked cards lay on the map, which counts as no change.
    return !taken->empty();
  };
  action.record = [=] { RecordCardsPickedUp(*taken, container, position, face); };
  return PerformGameAction(std::move(action));
}
}  // namespace

bool MoveCardsToContainerAction(const DynamicArray<int>& cards, int container, int position,
                                int face, const QString& caption) {
  game_action_struct action;
  action.caption = caption;
  action.undoCode = CloseToolUndoCode;
  action.change = [=](DynamicArray<int>&) {
    if (cards.empty() || !IsCardContainer(container)) return false;
    MoveCardsToContainer(cards, container, position, face, false);
    return true;
  };
  action.record = [=] {
    const int first = IsCard(cards[0]) ? Units[size_t(cards[0])].pool : -1;
    RecordCardsMovedToContainer(first, container, position, face, cards);
  };
  return PerformGameAction(std::move(action));
}

bool PickUpCardsAction(const DynamicArray<int>& cards, int container, int position, int face,
                       const QString& caption) {
  // Stricter than PickUpCards, which takes any pool index: a pool that is neither deck nor hand is
  // refused here.
  if (!IsCardContainer(container)) return false;
  return PickUp(cards, false, container, position, face, caption);
}

bool PickUpAllCardsAction(int container, int position, int face) {
  if (!IsCardContainer(container)) return false;
  return PickUp({}, true, container, position, face, QStringLiteral("Pick Up All Cards"));
}

bool PlayCardsAction(int location, const DynamicArray<int>& cards) {
  auto played = std::make_shared<DynamicArray<int>>();
  game_action_struct action;
  action.caption = QStringLiteral("Play Cards");
  action.change = [=](DynamicArray<int>& hexes) {
    // Only cards off the map can be played; one that already lies on a hex is skipped.
    for (int card : cards)
      if (IsCard(card) && Units[size_t(card)].location < 0) played->push_back(card);
    if (played->empty() || location < 0 || location >= MapData.HexCount) return false;
    // PlayCardsToLocation empties the list it is given, so it gets a copy and the played cards
    // remain for the replay entry.
    DynamicArray<int> moving = *played;
    PlayCardsToLocation(location, moving, false);
    hexes.push_back(location);
    return true;
  };
  action.record = [=] { RecordCardsPlaced(*played, location); };
  return PerformGameAction(std::move(action));
}

bool ShuffleContainerAction(int container) {
  game_action_struct action;
  action.caption = QStringLiteral("Shuffle Cards");
  action.change = [=](DynamicArray<int>&) {
    if (!IsCardContainer(container)) return false;
    // Fewer than two members have only one order, so there is nothing to change.
    if (GameVals.forcePools[size_t(container)].members.size() < 2) return false;
    ShuffleContainer(container, false);
    return true;
  };
  action.record = [=] {
    // Read when the entry is written, after the shuffle, so it holds the new order.
    RecordContainerShuffled(container, GameVals.forcePools[size_t(container)].members);
  };
  return PerformGameAction(std::move(action));
}

int ShuffleCardsOnMapAction(const DynamicArray<int>& cards) {
  if (cards.empty() || !IsCard(cards[0])) return -1;
  const int location = Units[size_t(cards[0])].location;
  if (location < 0 || location >= MapData.HexCount) return -1;
  auto order = std::make_shared<DynamicArray<int>>();
  // Cards on other hexes and repeated mentions are left out, so each card has one place in the new
  // order.
  for (int card : cards)
    if (IsCard(card) && Units[size_t(card)].location == location &&
        std::find(order->begin(), order->end(), card) == order->end())
      order->push_back(card);
  if (order->size() < 2) return -1;
  game_action_struct action;
  action.caption = QStringLiteral("Shuffle Cards");
  action.undoCode = CloseToolUndoCode;
  action.hexes.push_back(location);
  action.change = [=](DynamicArray<int>& hexes) {
    // Shuffled in place through the pointer, so the stack and the replay entry get the same order.
    ShuffleList(*order);
    MoveUnits(*order, location, true);
    hexes.push_back(location);
    return true;
  };
  action.record = [=] { RecordCardsMoved(*order, location); };
  return PerformGameAction(std::move(action)) ? location : -1;
}

bool FlipCardsAction(const DynamicArray<int>& cards, const QString& caption, int undoCode,
                     const DynamicArray<int>& undoListA, const DynamicArray<int>& undoListB) {
  auto turned = std::make_shared<DynamicArray<int>>();
  game_action_struct action;
  action.caption = caption;
  action.undoCode = undoCode;
  action.undoListA = undoListA;
  action.undoListB = undoListB;
  action.change = [=](DynamicArray<int>& hexes) {
    *turned = FlipCards(cards);
    for (int hex : CardHexes(*turned)) hexes.push_back(hex);
    return !turned->empty();
  };
  action.record = [=] { RecordCardsFlipped(-1, *turned); };
  return PerformGameAction(std::move(action));
}

bool DealCardsAction(int source, const DynamicArray<int>& targets,
                     const DynamicArray<int>& checked, int total,
                     DynamicArray<DynamicArray<int>>& dealt) {
  dealt.assign(targets.size(), {});
  // One list per target, checked or not, so that the indices match those of targets.
  auto perTarget = std::make_shared<DynamicArray<DynamicArray<int>>>(targets.size());
  game_action_struct action;
  action.caption = QStringLiteral("Deal Cards");
  action.change = [=](DynamicArray<int>&) {
    if (!IsCardContainer(source) || total <= 0) return false;
    // hands holds only the targets that take part, and rows remembers where each stood. With
    // targets {4, 7, 9} and checked {1, 0, 1}, hands is {4, 9} and rows {0, 2}, so got[1] goes to
    // perTarget[2] and entry 1 stays empty. The source is kept out because a card dealt back to it
    // leaves its size unchanged, which makes DealCards stop.
    DynamicArray<int> hands;
    DynamicArray<size_t> rows;
    for (size_t t = 0; t < targets.size(); ++t)
      if (t < checked.size() && checked[t] && IsCardContainer(targets[t]) &&
          targets[t] != source) {
        hands.push_back(targets[t]);
        rows.push_back(t);
      }
    DynamicArray<DynamicArray<int>> got;
    // The total is tested only between rounds: with ten cards, three hands and a total of 4, a
    // second full round is dealt and six cards move.
    if (DealCards(source, hands, total, got) == 0) return false;
    for (size_t h = 0; h < rows.size(); ++h) (*perTarget)[rows[h]] = std::move(got[h]);
    return true;
  };
  action.record = [=] { RecordCardsDealt(source, targets, *perTarget); };
  const bool changed = PerformGameAction(std::move(action));
  if (changed) dealt = *perTarget;
  return changed;
}
