// Check bytes: twelve variants (0..5 base, 6..11 compound) computed from the
// key schedule's outputs and the own role's month byte. Guarded requests
// choose a variant with CheckVariantIndex and carry the variant's byte.
#pragma once

#include <cstdint>
#include <functional>

#include "net/key_schedule.h"

// The byte of a variant for given outputs and role byte (the server's side).
// Throws RangeError for a variant outside 0..11.
uint8_t CheckByteOf(const KeyScheduleState& state, uint8_t roleByte, int variant);

// The own role's month byte the check bytes mix in, asked of the game, which
// registers it at start-up; unset, or 0 while no role exists.
extern std::function<uint8_t()> OwnRoleMonthByte;

// The byte of a variant now, from KeyScheduleOutputs and OwnRoleMonthByte (0
// while it is unset). Throws RangeError for a variant outside 0..11 and
// while CheckVariantCount is 0 (before the first key-schedule run).
uint8_t CheckByte(int variant);

// The variant a request uses: selector modulo CheckVariantCount (selector taken
// as unsigned 32-bit). Throws RangeError while CheckVariantCount is 0.
int CheckVariantIndex(uint32_t selector);
int CheckVariantIndexOf(const KeyScheduleState& state, uint32_t selector);
