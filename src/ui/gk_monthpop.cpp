/*
 * Picks a month by testing a press against twelve row rectangles and keeps it in Tag; Render gets
 * the same rectangles through a callback.
 */
#include "ui/gk_monthpop.h"

#include "ui/dialog_text.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

Tgk_MonthPop::Tgk_MonthPop() {
  SetBounds(194, 187, 40, 220);
  PicId = WidgetPics != nullptr ? WidgetPics->IndexOfPic("new011") : -1;
  Tag = 1;
  Enabled = 1;
  SetVisible(false);
}

// Month 3 spans Top + 40 to Top + 55; the next row begins 3 pixels lower.
Rect Tgk_MonthPop::MonthRow(int32_t m) const {
  return Rect{Left + 12, Top + 18 * (m - 1) + 4, Left + 28, Top + 18 * (m - 1) + 19};
}

void Tgk_MonthPop::MouseDown(uint8_t, int32_t x, int32_t y) {
  for (int32_t m = 1; m <= 12; ++m) {
    if (MonthRow(m).Contains(x, y)) {
      Tag = m;
      return;
    }
  }
}

void Tgk_MonthPop::Render(Tgk_MenuHandler& h) {
  RenderPicker(*this, h, 12, [this](int32_t m) { return MonthRow(m); });
}

