#pragma once
// The program's one pseudo-random generator, shared by shuffles, random symbols and dice.
// Tests seed it to get repeatable sequences.
#include <cstdint>

constexpr int ProgramRandomMax = 0x7FFF;
void SeedProgramRandom(uint32_t seed);
// 0 .. ProgramRandomMax.
int ProgramRandom();
