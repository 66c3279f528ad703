// The resource radar: the direction of the nearest resource area and the
// signal strength while the player explores. Least window: its values; the
// drawing of the needle grows in place.
#pragma once

#include <cstdint>

#include "ui/gk_form.h"

class Tqel_Radar : public Tgk_Form {
 public:
  Tqel_Radar();
  uint8_t Signal = 0;
  uint16_t AreaNumber = 0;
  // The ticks the needle's and the signal's animations started at.
  uint32_t StartTick = 0;
  uint32_t SignalTick = 0;
  // The direction shown (1..8, 0 none).
  uint8_t Direction = 0;
  void ShowDirection(uint8_t direction);
  // Hides, unregisters and frees the window and clears RadarWindow.
  static void CloseForm();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The radar; null while it is not open.
extern Tqel_Radar* RadarWindow;
