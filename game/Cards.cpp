#include "Cards.h"

#include "GameRecords.h"
#include "LocationLists.h"
#include "MapGlobals.h"
#include "ProgramRandom.h"
#include "ReplayRecording.h"
#include "SymbolSetModel.h"
#include "UnitPlacement.h"
#include "UnitRecords.h"
#include "Visibility.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <vector>

namespace {
bool IsPool(int pool) { return pool >= 0 && pool < int(GameVals.forcePools.size()); }
bool IsHex(int location) { return location >= 0 && location < MapData.HexCount; }

// 0 .. n - 1 from the program's generator; lists longer than one draw's range take two.
int RandomIndexBelow(int n) {
  if (n <= ProgramRandomMax + 1) return ProgramRandomBelow(n);
  const int64_t wide = int64_t(ProgramRandom()) * (ProgramRandomMax + 1) + ProgramRandom();
  return int(wide % n);
}

void RemoveFirst(DynamicArray<int>& list, int value) {
  const auto at = std::find(list.begin(), list.end(), value);
  if (at != list.end()) list.erase(at);
}

// As TakeCardOutOfContainer for each of the cards (valid, each listed once): each leaves its
// container's list where it is listed first, with one walk over each such list.
void TakeOutOfTheirContainers(const DynamicArray<int>& cards) {
  std::vector<bool> leaving(Units.size(), false);
  std::vector<int> from;
  for (int card : cards) {
    const int pool = Units[size_t(card)].pool;
    if (!IsPool(pool)) continue;
    leaving[size_t(card)] = true;
    if (std::find(from.begin(), from.end(), pool) == from.end()) from.push_back(pool);
  }
  for (int pool : from) {
    DynamicArray<int>& members = GameVals.forcePools[size_t(pool)].members;
    DynamicArray<int> kept;
    kept.reserve(members.size());
    for (int member : members) {
      const bool leaves = IsValidUnit(member) && leaving[size_t(member)] && Units[size_t(member)].pool == pool;
      if (leaves) leaving[size_t(member)] = false;  // a second listing of it stays
      else kept.push_back(member);
    }
    members = std::move(kept);
  }
  for (int card : cards)
    if (IsPool(Units[size_t(card)].pool)) Units[size_t(card)].pool = -1;
}
}  // namespace

bool IsCardContainer(int container) {
  if (!IsPool(container)) return false;
  const int kind = GameVals.forcePools[size_t(container)].poolKind;
  return kind == CardDeckKind || kind == CardHandKind;
}

bool IsCard(int unit) { return IsValidUnit(unit) && Units[size_t(unit)].kind == 2; }

void ListCardContainers(DynamicArray<int>& out) { ListCardContainersOfKind(-1, out); }

void ListCardContainersOfKind(int kind, DynamicArray<int>& out) {
  out.clear();
  for (int p = 0; p < int(GameVals.forcePools.size()); ++p) {
    const int k = GameVals.forcePools[size_t(p)].poolKind;
    if (k != CardDeckKind && k != CardHandKind) continue;
    if (kind >= 0 && k != kind) continue;
    out.push_back(p);
  }
}

void ListVisibleCardContainers(int player, DynamicArray<int>& out) {
  out.clear();
  for (int p = 0; p < int(GameVals.forcePools.size()); ++p)
    if (IsCardContainerVisibleToPlayer(player, p)) out.push_back(p);
}

int CountPoolsOfKind(int kind) {
  return int(std::count_if(GameVals.forcePools.begin(), GameVals.forcePools.end(),
                           [kind](const force_pool_struct& p) { return p.poolKind == kind; }));
}

int CardsAtLocation(int location, DynamicArray<int>& out) {
  out.clear();
  UnitsAtLocationOfKind(location, 2, out);
  return int(out.size());
}

int CardsOfSymbolInContainer(int container, int set, int symbol, DynamicArray<int>& out) {
  out.clear();
  if (!IsPool(container)) return 0;
  for (int card : GameVals.forcePools[size_t(container)].members) {
    if (!IsCard(card)) continue;
    const units_struct& u = Units[size_t(card)];
    if (u.pool == container && u.symbolSet == set && u.symbol == symbol) out.push_back(card);
  }
  return int(out.size());
}

int CountCardsBySymbol(int container, int set, DynamicArray<int>& counts) {
  counts.clear();
  if (!IsPool(container)) return -1;
  if (set < 0) return -2;
  const int symbols =
      set < int(UnitSymbolSets.size()) ? int(UnitSymbolSets[size_t(set)].Symbols.size()) : 0;
  counts.assign(size_t(symbols), 0);
  int counted = 0;
  for (const units_struct& u : Units) {
    if (u.kind != 2 || u.pool != container || u.symbolSet != set) continue;
    if (u.symbol < 0 || u.symbol >= symbols) continue;
    ++counts[size_t(u.symbol)];
    ++counted;
  }
  return counted;
}

bool IsAnyCardOnMap() {
  return std::any_of(Units.begin(), Units.end(),
                     [](const units_struct& u) { return u.kind == 2 && u.location >= 0; });
}

void PutCardInContainer(int card, int container, int position, int face) {
  if (!IsValidUnit(card) || !IsPool(container)) return;
  units_struct& u = Units[size_t(card)];
  if (IsPool(u.pool)) RemoveFirst(GameVals.forcePools[size_t(u.pool)].members, card);
  DynamicArray<int>& members = GameVals.forcePools[size_t(container)].members;
  const int n = int(members.size());
  if (n == 0) position = CardsToBottom;
  u.location = -1;
  if (position == CardsToBottom) members.push_back(card);
  else if (position == CardsToTop) members.insert(members.begin(), card);
  else members.insert(members.begin() + RandomIndexBelow(n), card);
  u.pool = container;
  if (face == CardsFaceDown) u.faceUp = 0;
  else if (face == CardsFaceUp) u.faceUp = 1;
}

void PutCardsInContainer(const DynamicArray<int>& cards, int container, int position, int face) {
  if (!IsPool(container)) return;
  if (position != CardsToBottom && position != CardsToTop) {
    for (int card : cards) PutCardInContainer(card, container, position, face);
    return;
  }
  // A card listed again moves again: it ends where its last mention puts it.
  std::vector<int> lastMention(Units.size(), -1);
  for (int i = 0; i < int(cards.size()); ++i)
    if (IsValidUnit(cards[size_t(i)])) lastMention[size_t(cards[size_t(i)])] = i;
  DynamicArray<int> moving;
  for (int i = 0; i < int(cards.size()); ++i)
    if (IsValidUnit(cards[size_t(i)]) && lastMention[size_t(cards[size_t(i)])] == i) moving.push_back(cards[size_t(i)]);
  TakeOutOfTheirContainers(moving);
  for (int card : moving) {
    units_struct& u = Units[size_t(card)];
    u.location = -1;
    u.pool = container;
    if (face == CardsFaceDown) u.faceUp = 0;
    else if (face == CardsFaceUp) u.faceUp = 1;
  }
  DynamicArray<int>& members = GameVals.forcePools[size_t(container)].members;
  if (position == CardsToBottom) members.insert(members.end(), moving.begin(), moving.end());
  else members.insert(members.begin(), moving.rbegin(), moving.rend());
}

void TakeCardOutOfContainer(int card) {
  if (!IsValidUnit(card)) return;
  units_struct& u = Units[size_t(card)];
  if (!IsPool(u.pool)) return;
  RemoveFirst(GameVals.forcePools[size_t(u.pool)].members, card);
  u.pool = -1;
}

void MoveCardsToContainer(const DynamicArray<int>& cards, int container, int position, int face,
                          bool record) {
  if (cards.empty() || !IsPool(container)) return;
  for (int card : cards) PutCardInContainer(card, container, position, face);
  if (!record) return;
  const int first = IsValidUnit(cards[0]) ? Units[size_t(cards[0])].pool : -1;
  RecordCardsMovedToContainer(first, container, position, face, cards);
}

DynamicArray<int> PickUpCards(const DynamicArray<int>& cards, int container, int position,
                              int face, bool record) {
  DynamicArray<int> kept;
  for (int card : cards)
    if (IsCard(card) && Units[size_t(card)].location >= 0 &&
        std::find(kept.begin(), kept.end(), card) == kept.end())
      kept.push_back(card);
  // A container that is no pool could not take them: they stay where they lie.
  if (kept.empty() || !IsPool(container)) return {};
  TakeUnitsOffMap(kept);
  PutCardsInContainer(kept, container, position, face);
  if (record) RecordCardsPickedUp(kept, container, position, face);
  return kept;
}

DynamicArray<int> PickUpAllCards(int container, int position, int face, bool record) {
  DynamicArray<int> onMap;
  for (int u = 0; u < int(Units.size()); ++u)
    if (Units[size_t(u)].kind == 2 && Units[size_t(u)].location >= 0) onMap.push_back(u);
  return PickUpCards(onMap, container, position, face, record);
}

void PlayCardsToLocation(int location, DynamicArray<int>& cards, bool record) {
  if (IsHex(location)) {
    DynamicArray<int> played;
    std::vector<bool> seen(Units.size(), false);
    DynamicArray<int> leaving;
    for (int card : cards) {
      if (!IsCard(card)) continue;
      played.push_back(card);
      if (!seen[size_t(card)]) leaving.push_back(card);
      seen[size_t(card)] = true;
    }
    TakeOutOfTheirContainers(leaving);
    if (!played.empty()) {
      MoveUnits(played, location, true);
      if (record) RecordCardsPlaced(played, location);
    }
  }
  cards.clear();
}

void ShuffleList(DynamicArray<int>& list) {
  const int n = int(list.size());
  if (n < 2) return;
  // Each draw k takes the k-th of the elements still left, in their original order. A Fenwick
  // tree over "still left" finds that element in log n steps instead of erasing from a copy.
  DynamicArray<int> tree(size_t(n) + 1, 0);
  for (int i = 1; i <= n; ++i) {
    tree[size_t(i)] += 1;
    const int parent = i + (i & -i);
    if (parent <= n) tree[size_t(parent)] += tree[size_t(i)];
  }
  int top = 1;
  while (top * 2 <= n) top *= 2;
  DynamicArray<int> result;
  result.reserve(size_t(n));
  for (int left = n; left > 0; --left) {
    int k = left > 1 ? RandomIndexBelow(left) : 0;
    int at = 0;
    for (int step = top; step > 0; step /= 2)
      if (at + step <= n && tree[size_t(at + step)] <= k) {
        at += step;
        k -= tree[size_t(at)];
      }
    // at is the number of positions before the chosen one; position at + 1 (1-based).
    result.push_back(list[size_t(at)]);
    for (int i = at + 1; i <= n; i += i & -i) tree[size_t(i)] -= 1;
  }
  list = std::move(result);
}

void ShuffleContainer(int container, bool record) {
  if (!IsPool(container)) return;
  DynamicArray<int>& members = GameVals.forcePools[size_t(container)].members;
  ShuffleList(members);
  // The order after the shuffle, so that a replay sets the container as the shuffle left it.
  if (record) RecordContainerShuffled(container, members);
}

DynamicArray<int> FlipCards(const DynamicArray<int>& cards) {
  DynamicArray<int> turned;
  for (int card : cards) {
    if (!IsCard(card)) continue;
    units_struct& u = Units[size_t(card)];
    u.faceUp = u.faceUp ? 0 : 1;
    turned.push_back(card);
  }
  return turned;
}

namespace {
// A face-down card of the set and symbol held by the container, in the record given.
int MakeCard(int index, int container, int set, int symbol) {
  units_struct& card = Units[size_t(index)];
  card.kind = 2;
  card.pool = container;
  card.symbolSet = set;
  card.symbol = symbol;
  card.faceUp = 0;
  return index;
}

// The free unit slots, lowest first, found with one walk over the records: a card made takes
// the lowest (the slot NewCard would find), a card deleted gives its slot back, so a deck of
// many cards is made without walking the records once per card.
class FreeUnitSlots {
 public:
  FreeUnitSlots() {
    CountUnitRecordsWalked(int64_t(Units.size()));
    for (int u = 0; u < int(Units.size()); ++u)
      if (Units[size_t(u)].kind < 0) slots_.push(u);
  }
  int take() {
    if (slots_.empty()) return NewUnitRecord(2);
    const int slot = slots_.top();
    slots_.pop();
    return slot;
  }
  void give(int unit) { slots_.push(unit); }

 private:
  std::priority_queue<int, std::vector<int>, std::greater<int>> slots_;
};
}  // namespace

int NewCard(int container, int set, int symbol) {
  int index = -1;
  for (int u = 0; u < int(Units.size()) && index < 0; ++u)
    if (Units[size_t(u)].kind < 0) index = u;
  CountUnitRecordsWalked(index < 0 ? int64_t(Units.size()) : int64_t(index) + 1);
  return MakeCard(index < 0 ? NewUnitRecord(2) : index, container, set, symbol);
}

int SetDeckComposition(int deck, int set, const DynamicArray<int>& wanted) {
  if (!IsPool(deck)) return -1;
  if (set < 0) return -2;
  // The deck's cards of each symbol, top first, from one walk over its members (the cards made
  // below join no member list, and those deleted are only those of their own symbol).
  const int symbols = int(wanted.size());
  DynamicArray<DynamicArray<int>> have(size_t(std::max(symbols, 1)));
  for (int card : GameVals.forcePools[size_t(deck)].members) {
    if (!IsCard(card)) continue;
    const units_struct& u = Units[size_t(card)];
    if (u.pool == deck && u.symbolSet == set && u.symbol >= 1 && u.symbol < symbols)
      have[size_t(u.symbol)].push_back(card);
  }
  FreeUnitSlots free;
  DynamicArray<int> deleted;
  for (int symbol = 1; symbol < symbols; ++symbol) {
    const int want = std::max(0, wanted[size_t(symbol)]);
    const int count = int(have[size_t(symbol)].size());
    for (int i = count; i < want; ++i) MakeCard(free.take(), deck, set, symbol);
    // The member list is made anew below: the freed cards need not be taken out of it one by one.
    for (int i = 0; i < count - want; ++i) {
      const int card = have[size_t(symbol)][size_t(i)];
      FreeUnitRecord(card);
      free.give(card);
      deleted.push_back(card);
    }
  }
  ClearUnitReferences(deleted);
  DynamicArray<int> cards;
  CardsInContainer(deck, cards);
  GameVals.forcePools[size_t(deck)].members = cards;
  return int(cards.size());
}

int DealCards(int source, const DynamicArray<int>& hands, int total,
              DynamicArray<DynamicArray<int>>& dealt) {
  dealt.assign(hands.size(), {});
  if (!IsPool(source) || hands.empty() || total <= 0) return 0;
  DynamicArray<int>& from = GameVals.forcePools[size_t(source)].members;
  int count = 0;
  while (!from.empty() && count < total) {
    for (size_t h = 0; h < hands.size() && !from.empty(); ++h) {
      const int card = from[0];
      const size_t before = from.size();
      PutCardInContainer(card, hands[h], CardsToBottom, CardsFaceDown);
      // A target outside the pool list takes nothing; stop rather than spin.
      if (from.size() == before) return count;
      dealt[h].push_back(card);
      ++count;
    }
  }
  return count;
}

int EvenDealTotal(int cards, int hands) {
  if (hands < 1 || cards < 1) return 0;
  return hands * (cards / hands);
}

bool FixedDealFallsShort(int cards, int hands, int each) {
  return hands >= 1 && each >= 1 && int64_t(cards) < int64_t(each) * hands;
}

int FixedDealTotal(int cards, int hands, int each, int shortfallChoice) {
  if (hands < 1 || each < 1) return 0;
  if (!FixedDealFallsShort(cards, hands, each)) return each * hands;
  if (shortfallChoice == 1) return cards;
  if (shortfallChoice == 2) return EvenDealTotal(cards, hands);
  return 0;
}
