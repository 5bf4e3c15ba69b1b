#pragma once
// Rolling dice with the program's generator: every face of a die equally likely.
#include "ArrayHelpers.h"

// One die: 1 .. sides, each equally likely; 1 for a die of fewer than two sides. Sides up to
// ProgramRandomMax + 1.
int RollDie(int sides);
// `count` dice of `sides` faces each, in the order rolled; none for a count below 1.
DynamicArray<int> RollDice(int count, int sides);
