// Shuffling a deck of 10,000 cards with the program's generator and dealing the whole deck
// into 8 hands, at the model's level (no window, no undo snapshot). The goal is 20 ms.
#include "Cards.h"
#include "GameRecords.h"
#include "GameReset.h"
#include "ProgramRandom.h"

#include <benchmark/benchmark.h>

namespace {
constexpr int kCards = 10000;
constexpr int kHands = 8;

// A deck of kCards cards (pool 0) and kHands empty hands (pools 1 ..).
void BuildDeck() {
  ClearGameRecords(false, false);
  force_pool_struct deck;
  deck.poolKind = CardDeckKind;
  GameVals.forcePools.push_back(deck);
  for (int h = 0; h < kHands; ++h) {
    force_pool_struct hand;
    hand.poolKind = CardHandKind;
    GameVals.forcePools.push_back(hand);
  }
  Units.resize(kCards);
  for (int i = 0; i < kCards; ++i) {
    Units[size_t(i)].kind = 2;
    Units[size_t(i)].symbol = 1 + i % 52;
    Units[size_t(i)].pool = 0;
    GameVals.forcePools[0].members.push_back(i);
  }
}

void BM_ShuffleAndDeal(benchmark::State& state) {
  SeedProgramRandom(12345);
  DynamicArray<int> hands;
  for (int h = 1; h <= kHands; ++h) hands.push_back(h);
  DynamicArray<DynamicArray<int>> dealt;
  for (auto _ : state) {
    state.PauseTiming();
    BuildDeck();
    state.ResumeTiming();
    ShuffleContainer(0, false);
    const int count = DealCards(0, hands, EvenDealTotal(kCards, kHands), dealt);
    benchmark::DoNotOptimize(count);
    if (count != kCards) state.SkipWithError("not every card was dealt");
  }
  ClearGameRecords(false, false);
}
BENCHMARK(BM_ShuffleAndDeal)->Unit(benchmark::kMillisecond);
}  // namespace
