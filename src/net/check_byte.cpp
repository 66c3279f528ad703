/*
 * Turns one key-schedule output and a role byte into a single check byte. A base variant picks an
 * output, truncates it, folds it to eight bits and mixes in the role; a compound variant combines
 * three base bytes. All sums wrap modulo 256.
 */
#include "net/check_byte.h"

#include <cmath>

#include "net/protocol_profile.h"
#include "platform/errors.h"

namespace pp = protocol_profile;

std::function<uint8_t()> OwnRoleMonthByte;

namespace {

// Truncation toward zero that stays defined for any double.
int64_t TruncToInt64(double v) {
  if (std::isnan(v)) return 0;
  // The limits lie just inside the 64-bit range, because casting a double beyond it is undefined.
  if (v >= 9.2e18) return INT64_MAX;
  if (v <= -9.2e18) return INT64_MIN;
  return static_cast<int64_t>(v);
}

uint32_t Fold(int64_t x) {
  const uint64_t u = static_cast<uint64_t>(x);
  // Only the low four bytes count: 0x01020304 folds to 1 ^ 2 ^ 3 ^ 4 = 4.
  return static_cast<uint32_t>((u ^ (u >> 8) ^ (u >> 16) ^ (u >> 24)) & 0xFF);
}

double BaseInput(const KeyScheduleState& s, int variant) {
  switch (variant) {
    case 0: return s.ScheduleValueA;
    case 1: return s.ScheduleValueB;
    case 2: return s.ScheduleValueE.ToDouble();
    case 3: return static_cast<double>(s.ScheduleValueD);
    case 4: return static_cast<double>(s.ScheduleValueC);
    default: return s.ScheduleValueF.ToDouble();
  }
}

uint8_t BaseByte(const KeyScheduleState& s, uint8_t role, int variant) {
  const uint32_t folded = Fold(TruncToInt64(BaseInput(s, variant)));
  return static_cast<uint8_t>(folded * pp::BaseMul[variant] + role * pp::BaseRoleMul[variant] +
                              pp::BaseAdd[variant]);
}

}  // namespace

uint8_t CheckByteOf(const KeyScheduleState& state, uint8_t roleByte, int variant) {
  if (variant < 0 || variant >= pp::CheckVariants) throw RangeError("check-byte variant out of range");
  if (variant < 6) return BaseByte(state, roleByte, variant);
  // Each entry names three base variants; their order matters, as each byte is weighted
  // differently.
  const auto& parts = pp::CompoundParts[variant - 6];
  const uint32_t b0 = BaseByte(state, roleByte, parts[0]);
  const uint32_t b1 = BaseByte(state, roleByte, parts[1]);
  const uint32_t b2 = BaseByte(state, roleByte, parts[2]);
  return static_cast<uint8_t>(b0 * 3 + b1 * 5 + (b2 ^ pp::CompoundXor[variant - 6]));
}

uint8_t CheckByte(int variant) {
  if (KeyScheduleOutputs.CheckVariantCount == 0)
    throw RangeError("check byte before the first key-schedule run");
  return CheckByteOf(KeyScheduleOutputs, OwnRoleMonthByte ? OwnRoleMonthByte() : 0, variant);
}

int CheckVariantIndexOf(const KeyScheduleState& state, uint32_t selector) {
  // Also keeps the modulo below from dividing by zero. With a count of 12, selector 29 gives
  // variant 5.
  if (state.CheckVariantCount <= 0) throw RangeError("check byte before the first key-schedule run");
  return static_cast<int>(selector % static_cast<uint32_t>(state.CheckVariantCount));
}

int CheckVariantIndex(uint32_t selector) { return CheckVariantIndexOf(KeyScheduleOutputs, selector); }
