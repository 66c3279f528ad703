// The prospecting radar: after the server started a search (189/1) it
// points to the nearest free resource area with an arrow, sweeps faster
// and redder the closer the area is (distance class 5 far .. 0 at it), and
// lets the player apply for the area (class 0) or cancel the search
// service (after five minutes, or at the area). Not modal.
#pragma once

#include <cstdint>

#include "ui/gk_form.h"

class Tgk_Button;

class Tqel_Radar : public Tgk_Form {
 public:
  // 101 x 102 at (690, 344).
  Tqel_Radar();

  static constexpr uint32_t CancelDelay = 300000;
  static constexpr uint32_t OpeningStep = 400;
  static constexpr uint8_t OpeningSteps = 12;

  uint8_t Level = 5;
  uint16_t AreaId = 0;
  uint32_t OpenTick = 0;
  uint32_t StepTick = 0;
  uint32_t SoundTick = 0;
  uint8_t StepCount = 0;
  uint8_t SweepFrame = 0;
  // The arrow shown (1..8).
  uint8_t Direction = 1;
  Tgk_Button* ApplyButton = nullptr;
  Tgk_Button* CancelButton = nullptr;

  // The answer of a search: a direction outside 1..8 is no answer.
  static bool ValidDirection(uint8_t direction) { return direction >= 1 && direction <= 8; }
  // Sets the arrow, focuses the radar, modal off, both buttons hidden until
  // the next paint.
  void SetDirection(uint8_t direction);
  // The buttons: 160/2 with the area and 1 apply or 2 cancel.
  void ApplyArea();
  void CancelService();
  // Unregisters and frees the radar and clears RadarWindow.
  static void CloseForm();
  // One frame of the radar at the tick: buttons, opening steps, sweep and sound.
  void Step(uint32_t now);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The radar; null while it is not open.
extern Tqel_Radar* RadarWindow;
