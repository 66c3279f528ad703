// The day picker of the character creation window: a pop-up of 30 cells in
// rows of five; a press on a day's cell makes it the Tag (1 after creation).
#pragma once

#include <cstdint>

#include "ui/gk_form.h"

class Tgk_DatePop : public Tgk_PopForm {
 public:
  // At (313, 187), 130x150, hidden.
  Tgk_DatePop();
  // The cell of day d (1..30) on the screen.
  Rect DayCell(int32_t d) const;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Render(Tgk_MenuHandler& h) override;
};
