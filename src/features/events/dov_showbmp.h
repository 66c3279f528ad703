// The treasure-box opening: after the player confirmed the use of a box
// item, a modal picture shows the closed box for one second, then the open
// one; 2.4 seconds after it appeared it closes itself and sends the request
// that makes the server hand out the contents. Modes 0..3 are the four kinds
// of box; another mode shows an empty window and sends nothing.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class TDov_ShowBmp : public Tgk_Form {
 public:
  // At (120, 10), 680 x 520, border 8; the clock starts now.
  TDov_ShowBmp();
  uint32_t CreatedTick = 0;
  uint8_t BoxMode = 0;
  void Start(uint8_t mode);
  // The request of the mode (two bytes), empty for a mode outside 0..3.
  static std::string RequestOf(uint8_t mode);
  // Whether the open picture shows at the tick (strictly after 1,000 ms).
  bool ShowsOpenBox(uint32_t now) const { return now - CreatedTick > 1000; }
  // The frame's step: after 2,400 ms the request goes and the window
  // closes; true when it did.
  bool Step(uint32_t now);
  void Finish();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

extern TDov_ShowBmp* TreasureBoxPicture;

// The confirmation's OK: opens the picture in the mode (true). While a box
// is already playing it only takes the new mode (false): its times still
// run from its creation and the new mode's request is the one that goes.
bool OpenTreasureBox(uint8_t mode);
