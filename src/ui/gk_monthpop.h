// The month picker of the character creation window: a pop-up of twelve
// rows; a press on a month's row makes it the Tag (1 after creation).
#pragma once

#include <cstdint>

#include "ui/gk_form.h"

class Tgk_MonthPop : public Tgk_PopForm {
 public:
  // At (194, 187), 40x220, hidden.
  Tgk_MonthPop();
  // The row of month m (1..12) on the screen.
  Rect MonthRow(int32_t m) const;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Render(Tgk_MenuHandler& h) override;
};
