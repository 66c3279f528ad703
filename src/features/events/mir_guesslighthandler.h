// The lanterns of the lantern-riddle event (up to 20) and its riddle window.
#pragma once

#include <cstdint>
#include <cstddef>
#include <vector>

class TMir_GuessLightHandler {
 public:
  static constexpr size_t MaxLanterns = 20;
  std::vector<int32_t> Lanterns;
  // Set while the riddle window is open.
  uint8_t RiddleOpen = 0;
  // Frees all lanterns and the open riddle window.
  void ClearLights() {
    Lanterns.clear();
    RiddleOpen = 0;
  }
};

extern TMir_GuessLightHandler* LanternRiddles;
