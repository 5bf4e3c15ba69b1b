#pragma once
// The program's one pseudo-random generator, shared by shuffles, random symbols and dice.
// The program seeds it from the system when it starts, so draws differ from run to run; tests
// seed it to get repeatable sequences.
#include <cstdint>

constexpr int ProgramRandomMax = 0x7FFF;
void SeedProgramRandom(uint32_t seed);
// A seed the system draws (its entropy source), so no two runs share a sequence.
void SeedProgramRandomFromSystem();
// 0 .. ProgramRandomMax.
int ProgramRandom();
// 0 .. n - 1, each equally likely, for n from 1 to ProgramRandomMax + 1; 0 for any other n.
int ProgramRandomBelow(int n);
