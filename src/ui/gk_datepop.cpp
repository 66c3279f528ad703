/*
 * Lays out 30 day cells as a fixed grid that presses and drawing share, so a day is hit where it
 * is drawn.
 */
#include "ui/gk_datepop.h"

#include "ui/dialog_text.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

Tgk_DatePop::Tgk_DatePop() {
  SetBounds(313, 187, 130, 150);
  PicId = WidgetPics != nullptr ? WidgetPics->IndexOfPic("new012") : -1;
  Tag = 1;
  Enabled = 1;
  SetVisible(false);
}

Rect Tgk_DatePop::DayCell(int32_t d) const {
  // Day 8 gives c = 2 and r = 1: 55 to 71 across and 37 to 50 down from Left and Top.
  const int32_t c = (d - 1) % 5, r = (d - 1) / 5;
  return Rect{Left + 20 * c + 15, Top + 20 * r + 17, Left + 20 * c + 31, Top + 20 * r + 30};
}

void Tgk_DatePop::MouseDown(uint8_t, int32_t x, int32_t y) {
  for (int32_t d = 1; d <= 30; ++d) {
    if (DayCell(d).Contains(x, y)) {
      Tag = d;
      return;
    }
  }
}

void Tgk_DatePop::Render(Tgk_MenuHandler& h) {
  RenderPicker(*this, h, 30, [this](int32_t d) { return DayCell(d); });
}
