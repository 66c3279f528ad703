// The own character's display state that follows the role's status counters.
#include "chars/gk_role.h"

uint8_t Tgk_Role::StatusBits() const {
  const auto on = [this](int i) { return StatusCounters[i] != 0; };
  uint8_t bits = 0;
  if (on(5)) bits |= 1;
  if (on(9) || on(3) || on(6)) bits |= 2;
  if (on(7)) bits |= 4;
  if (on(4)) bits |= 8;
  if (on(1)) bits |= 16;
  if (on(8)) bits |= 32;
  if (StatusBit6Flag != 0) bits |= 64;
  for (int i = 11; i <= 20; ++i)
    if (i != 15 && i != 17 && i != 19 && on(i)) bits |= 128;
  return bits;
}

uint8_t Tgk_Role::SecondStatusBits(uint8_t old) const {
  uint8_t bits = old & 0x3F;
  if (StatusCounters[2] != 0) bits |= 0x40;
  if (StatusCounters[10] != 0) bits |= 0x80;
  return bits;
}

void Tgk_Role::SyncStatusFlags() {
  // The own character's status bytes and effect bytes are written once the
  // map character carries them; until then the bits are computed on demand.
}
