// The slot machine (least form: whether it is open and the bonus value the
// server grants; the reels grow in place).
#pragma once

#include <cstdint>
#include <memory>

#include "features/feature_window.h"

struct TMir_Laba : FeatureWindow {
  uint16_t Bonus = 0;
  void SetBonus(uint16_t value) { Bonus = value; }
};

// The open slot machine; null while none.
extern std::unique_ptr<TMir_Laba> SlotMachineWindow;
