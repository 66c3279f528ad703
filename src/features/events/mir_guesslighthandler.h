// The lantern-riddle event: twenty lanterns along a fixed line on map 2808
// and the riddles of dat\lightQAs.dat. One handler exists while the event
// runs (message 181/17 until 181/18, a scene change or 188/77 ends it); a
// click on a glowing lantern asks the server for its riddle, which the quiz
// window asks as quiz kind 2.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "features/events/event_popups.h"
#include "res/quiz_file.h"

class TMir_GuessLightHandler {
 public:
  static constexpr uint8_t LanternCount = 20;
  static constexpr uint16_t LanternMap = 2808;
  // Makes the twenty lanterns (available, frame 0) and reads the riddle
  // file (left empty when it is missing or refused).
  TMir_GuessLightHandler();

  // Lantern i (1..20) at [i - 1].
  std::array<TMir_GuessLight, LanternCount> Lanterns;
  std::vector<QuizRecord> Riddles;
  // The lantern last clicked.
  uint8_t CurrentLantern = 0;
  // Set while the quiz window asks a lantern riddle.
  uint8_t RiddleOpen = 0;

  // Lantern 1..20; throws RangeError for any other index.
  TMir_GuessLight& Lantern(int32_t index);
  // The question of riddle record n (1-based); empty outside the file.
  std::string RiddleQuestion(int32_t n) const;
  // 181/19: up to twenty 16-bit question numbers for lanterns 1, 2, ...; a
  // number 0 marks the lantern answered ("已被答过！").
  void SetLanterns(const std::string& payload);
  // 181/20: the lantern is taken.
  void TakeLantern(uint8_t index);
  // 181/21: the lantern holds riddle n again.
  void RearmLantern(uint8_t index, uint16_t number);
  // 181/23: lantern index, winner id (32 bits), prize item (16 bits): the
  // label shows the riddle, its answer, the winner and the prize.
  void LanternSolved(const std::string& payload);
  // Only on map 2808: the lanterns near the view join the map's draw list.
  void AddLanternsToDrawList(int32_t originX, int32_t originY);
  // The lantern under the mouse, or null.
  TMir_GuessLight* Hovered();
  // Frees the lanterns and the handler itself and clears LanternRiddles.
  void ClearLights();
};

extern TMir_GuessLightHandler* LanternRiddles;
