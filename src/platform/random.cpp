/*
 * Advances the shared RandSeed, then scales it to the range by its high bits.
 */
#include "platform/random.h"

uint32_t RandSeed = 0;

uint32_t RandomBelow(uint32_t range) {
  RandSeed = RandSeed * 134775813u + 1u;
  return static_cast<uint32_t>((static_cast<uint64_t>(RandSeed) * range) >> 32);
}
