// The slot machine (least form: whether it is open and the bonus value the
// server grants; the reels grow in place).
#pragma once

#include <cstdint>
#include <memory>

#include "features/feature_window.h"

struct TMir_Laba : FeatureWindow {
  uint16_t Bonus = 0;
  void SetBonus(uint16_t value) { Bonus = value; }
  // The item of the last spin the server started (0 none).
  uint16_t SpinItem = 0;
  void StartSpin(uint16_t item) { SpinItem = item; }
};

// The open slot machine; null while none.
extern std::unique_ptr<TMir_Laba> SlotMachineWindow;
