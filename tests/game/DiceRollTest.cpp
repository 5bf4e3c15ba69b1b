// Dice from the program's generator: values in range, repeatable under a seed, every face of a
// die equally likely (no face favoured by folding the generator's range onto the faces).
#include "DiceRoll.h"
#include "ProgramRandom.h"

#include <QString>

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <iostream>
#include <string>

namespace {

TEST(DiceRoll, EveryValueLiesOnTheDieAndDiceWithoutFacesShowOne) {
  SeedProgramRandom(11);
  struct Case {
    int count, sides, lowest, highest;
  } cases[] = {{10, 6, 1, 6}, {1, 1, 1, 1}, {5, 0, 1, 1}, {100, 100, 1, 100}, {200, 2, 1, 2}};
  for (const Case& c : cases) {
    const DynamicArray<int> results = RollDice(c.count, c.sides);
    ASSERT_EQ(int(results.size()), c.count) << c.sides;
    for (int value : results) {
      EXPECT_GE(value, c.lowest) << c.sides;
      EXPECT_LE(value, c.highest) << c.sides;
    }
  }
  // Both ends of a large die come up.
  const DynamicArray<int> wide = RollDice(2000, 100);
  EXPECT_NE(std::find(wide.begin(), wide.end(), 1), wide.end());
  EXPECT_NE(std::find(wide.begin(), wide.end(), 100), wide.end());
  EXPECT_TRUE(RollDice(0, 6).empty());
  EXPECT_TRUE(RollDice(-3, 6).empty());
}

TEST(DiceRoll, TheSameSeedRollsTheSameDiceAndAnotherSeedOthers) {
  SeedProgramRandom(2026);
  const DynamicArray<int> first = RollDice(20, 6);
  SeedProgramRandom(2026);
  EXPECT_EQ(RollDice(20, 6), first);
  SeedProgramRandom(2027);
  EXPECT_NE(RollDice(20, 6), first);
}

TEST(DiceRoll, SeedingFromTheSystemGivesEachRunItsOwnSequence) {
  SeedProgramRandomFromSystem();
  const DynamicArray<int> first = RollDice(16, 100);
  SeedProgramRandomFromSystem();
  // Two system seeds that give the same 16 draws of 100 are as likely as 100^-16.
  EXPECT_NE(RollDice(16, 100), first);
}

// 60,000 rolls of one six-sided die: each face within 5 % of 10,000. The counts are printed.
TEST(DiceRoll, SixtyThousandRollsOfOneDieShowEachFaceAboutTenThousandTimes) {
  for (uint32_t seed : {1u, 2026u, 0xC0FFEEu}) {
    SeedProgramRandom(seed);
    std::array<int, 7> counts{};
    for (int i = 0; i < 60000; ++i) ++counts[size_t(RollDie(6))];
    std::string shown = "seed " + std::to_string(seed) + ":";
    for (int face = 1; face <= 6; ++face) {
      shown += QStringLiteral(" %1=%2").arg(face).arg(counts[size_t(face)]).toStdString();
      EXPECT_GE(counts[size_t(face)], 9500) << "face " << face << ", seed " << seed;
      EXPECT_LE(counts[size_t(face)], 10500) << "face " << face << ", seed " << seed;
    }
    EXPECT_EQ(counts[0], 0);
    std::cout << "60,000 rolls of one die, " << shown << '\n';
    RecordProperty("seed_" + std::to_string(seed), shown);
  }
}

// A die whose faces do not divide the generator's 32,768 values: folding the values onto the
// faces by their remainder would give the lowest 8,192 faces of 24,576 twice the chance of the
// others (half the rolls instead of a third).
TEST(DiceRoll, NoFaceIsFavouredWhenTheFacesDoNotDivideTheGeneratorsRange) {
  SeedProgramRandom(5);
  constexpr int sides = 24576;
  constexpr int rolls = 60000;
  int low = 0;
  for (int i = 0; i < rolls; ++i) {
    const int value = RollDie(sides);
    ASSERT_GE(value, 1);
    ASSERT_LE(value, sides);
    if (value <= 8192) ++low;
  }
  EXPECT_NEAR(low, rolls / 3, 600);  // a third, give or take five standard deviations
}

TEST(DiceRoll, DrawsBelowABoundCoverTheWholeRangeEvenly) {
  SeedProgramRandom(9);
  EXPECT_EQ(ProgramRandomBelow(0), 0);
  EXPECT_EQ(ProgramRandomBelow(-4), 0);
  EXPECT_EQ(ProgramRandomBelow(1), 0);
  // The largest bound takes every draw as it is.
  SeedProgramRandom(9);
  const int whole = ProgramRandomBelow(ProgramRandomMax + 1);
  SeedProgramRandom(9);
  EXPECT_EQ(whole, ProgramRandom());
  std::array<int, 3> counts{};
  for (int i = 0; i < 30000; ++i) ++counts[size_t(ProgramRandomBelow(3))];
  for (int count : counts) EXPECT_NEAR(count, 10000, 500);
}

}  // namespace
