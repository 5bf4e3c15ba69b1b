#include "ProgramRandom.h"

#include <chrono>
#include <random>

namespace {
uint32_t State = 1;
}

void SeedProgramRandom(uint32_t seed) { State = seed; }

void SeedProgramRandomFromSystem() {
  std::random_device device;
  // The clock is mixed in in case the device is a fixed sequence on some platform.
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  SeedProgramRandom(device() ^ static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(ticks >> 32));
}

int ProgramRandom() {
  // The classic linear congruential step; unsigned arithmetic wraps by definition.
  State = State * 214013u + 2531011u;
  return static_cast<int>((State >> 16) & ProgramRandomMax);
}

int ProgramRandomBelow(int n) {
  if (n < 1 || n > ProgramRandomMax + 1) return 0;
  // Draws at or above the largest multiple of n are drawn again: taking the rest of them
  // would make the low values more likely than the high ones.
  constexpr int range = ProgramRandomMax + 1;
  const int limit = range - range % n;
  int draw = ProgramRandom();
  while (draw >= limit) draw = ProgramRandom();
  return draw % n;
}
