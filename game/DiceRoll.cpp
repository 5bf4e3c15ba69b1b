/*
 * Die rolls come from ProgramRandomBelow, shifted by one so the lowest face is 1.
 */
#include "DiceRoll.h"

#include "ProgramRandom.h"

int RollDie(int sides) {
  if (sides < 2) return 1;
  return ProgramRandomBelow(sides) + 1;
}

DynamicArray<int> RollDice(int count, int sides) {
  DynamicArray<int> results;
  for (int i = 0; i < count; ++i) AppendToArray(results, RollDie(sides));
  return results;
}
