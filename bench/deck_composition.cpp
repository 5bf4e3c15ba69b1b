// A deck made from counts per symbol, as a replayed deck-composition entry asks, then emptied
// again, among other records; and a whole deck dealt into a hand and picked up again from it, as
// replayed deal and pick-up entries do: each in proportion to the cards (16,000 to 131,000 cards
// should take times in the cards' proportion, not their square).
#include "Cards.h"
#include "GameRecords.h"
#include "GameReset.h"

#include <benchmark/benchmark.h>

namespace {
constexpr int kOtherRecords = 20000;
constexpr int kSymbols = 53;

void BuildGame() {
  ClearGameRecords(false, false);
  force_pool_struct deck;
  deck.poolKind = CardDeckKind;
  GameVals.forcePools.push_back(deck);
  Units.resize(kOtherRecords);
  for (units_struct& u : Units) u.kind = 1;
}

void BM_ComposeAndEmptyDeck(benchmark::State& state) {
  const int cards = int(state.range(0));
  DynamicArray<int> wanted(kSymbols, cards / (kSymbols - 1));
  wanted[0] = 0;
  const DynamicArray<int> none(kSymbols, 0);
  for (auto _ : state) {
    state.PauseTiming();
    BuildGame();
    state.ResumeTiming();
    const int made = SetDeckComposition(0, 0, wanted);
    const int left = SetDeckComposition(0, 0, none);
    benchmark::DoNotOptimize(made);
    if (made != (cards / (kSymbols - 1)) * (kSymbols - 1) || left != 0)
      state.SkipWithError("the deck was not made and emptied");
  }
  ClearGameRecords(false, false);
}
void BM_DealDeckAndTakeItBack(benchmark::State& state) {
  const int cards = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    BuildGame();
    force_pool_struct hand;
    hand.poolKind = CardHandKind;
    GameVals.forcePools.push_back(hand);
    DynamicArray<int> wanted(2, 0);
    wanted[1] = cards;
    SetDeckComposition(0, 0, wanted);
    DynamicArray<int> deck = GameVals.forcePools[0].members;
    state.ResumeTiming();
    PutCardsInContainer(deck, 1, CardsToBottom, CardsFaceDown);
    PutCardsInContainer(deck, 0, CardsToTop, CardsFaceUp);
    if (GameVals.forcePools[0].members.size() != size_t(cards) || !GameVals.forcePools[1].members.empty())
      state.SkipWithError("the cards were not dealt and taken back");
  }
  ClearGameRecords(false, false);
}
BENCHMARK(BM_DealDeckAndTakeItBack)->Arg(16000)->Arg(64000)->Arg(131000)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ComposeAndEmptyDeck)->Arg(16000)->Arg(64000)->Arg(131000)->Unit(benchmark::kMillisecond);
}  // namespace
