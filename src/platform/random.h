// The platform's pseudo-random numbers: a 32-bit linear congruential
// generator (state * 134775813 + 1). Tests set RandSeed for repeatable draws.
#pragma once

#include <cstdint>

extern uint32_t RandSeed;

// Steps the generator and returns a number 0..range-1 (0 for a range of 0).
uint32_t RandomBelow(uint32_t range);
