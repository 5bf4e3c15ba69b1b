#include "ProgramRandom.h"

namespace {
uint32_t State = 1;
}

void SeedProgramRandom(uint32_t seed) { State = seed; }

int ProgramRandom() {
  // The classic linear congruential step; unsigned arithmetic wraps by definition.
  State = State * 214013u + 2531011u;
  return static_cast<int>((State >> 16) & ProgramRandomMax);
}
