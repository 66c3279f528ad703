// The lanterns of the lantern-riddle event (up to 20) and its riddle window.
#pragma once

#include <cstdint>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class TMir_GuessLightHandler {
 public:
  static constexpr size_t MaxLanterns = 20;
  std::vector<int32_t> Lanterns;
  // Set while the riddle window is open.
  uint8_t RiddleOpen = 0;
  // The lantern whose riddle the player asked for (its number).
  uint8_t CurrentLantern = 0;
  // What the server handed over: the lantern lists (181/19, 25), the
  // lanterns lit (181/20), the values of lanterns (181/21) and the further
  // updates (181/23), kept until the event draws them.
  std::string LanternList;
  std::vector<uint8_t> LitLanterns;
  std::vector<std::pair<uint8_t, uint16_t>> LanternValues;
  std::string FurtherUpdate;
  void ReadLanternList(const std::string& data) { LanternList = data; }
  void LightLantern(uint8_t lantern) {
    if (LitLanterns.size() < MaxLanterns) LitLanterns.push_back(lantern);
  }
  void SetLanternValue(uint8_t lantern, uint16_t value) {
    if (LanternValues.size() < MaxLanterns) LanternValues.emplace_back(lantern, value);
  }
  void UpdateFurther(const std::string& data) { FurtherUpdate = data; }
  // Frees all lanterns and the open riddle window.
  void ClearLights() {
    Lanterns.clear();
    LitLanterns.clear();
    LanternValues.clear();
    RiddleOpen = 0;
  }
};

extern TMir_GuessLightHandler* LanternRiddles;
