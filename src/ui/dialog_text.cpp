/*
 * Places and draws the text and background of dialogs and runs the number pickers.
 * LayoutDialogText gives an offset from the dialog's corner, which DrawDialogText adds to the
 * corner when it draws, so a layout stays valid when the dialog moves.
 */
#include "ui/dialog_text.h"

#include <cstdio>
#include <string>

#include "ui/gk_form.h"
#include "ui/gk_menuhandler.h"

#include "ui/gk_grbasic.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

DialogTextPlace LayoutDialogText(std::string_view text, int32_t lineChars) {
  const auto n = static_cast<int32_t>(text.size());
  // Half of an 8-pixel cell is added per missing byte: 10 bytes in a line of 20 start at 18 + 40 =
  // 58.
  return {n < lineChars ? 18 + (lineChars - n) * 4 : 18, 24};
}

void DrawDialogText(Surface& target, const Tgk_GrBasic& d, const DialogTextPlace& place, std::string_view text,
                    int32_t lineChars, uint16_t color, uint16_t back) {
  DrawWidgetText(target, {0, d.Left + place.x, d.Top + place.y, 0, color, back, lineChars * 8, 18,
                          std::string(text), true});
}

void DrawDialogBack(Surface& target, const Tgk_GrBasic& d) {
  if (WidgetPics != nullptr && d.PicId >= 0) WidgetPics->DrawPic(d.PicId, target, d.Left, d.Top, true);
}

void RenderPicker(Tgk_Form& pop, Tgk_MenuHandler& h, int32_t count, const std::function<Rect(int32_t)>& placeOf) {
  if (!pop.Visible) return;
  // Without a target only the drawing is left out; the hover test and the children still run.
  if (h.Target != nullptr) {
    Surface& target = *h.Target;
    if (WidgetPics != nullptr && pop.PicId >= 0) WidgetPics->DrawPic(pop.PicId, target, pop.Left, pop.Top, false);
    for (int32_t i = 1; i <= count; ++i) {
      const Rect r = placeOf(i);
      char number[12];
      std::snprintf(number, sizeof number, "%2d", static_cast<int>(i));
      const bool over = r.Contains(h.MouseX, h.MouseY);
      DrawWidgetText(target, {0, r.left, r.top, 0, over ? 0x07E0 : 0x0841, over ? 0xF800 : 0, 20, 15, number,
                              !over});
    }
  }
  // The form claims the hover before its children render, so a child's own claim comes later.
  if (pop.ScreenRect().Contains(h.MouseX, h.MouseY)) h.SetHover(&pop);
  for (int32_t i = pop.Children.Count() - 1; i >= 0; --i)
    if (Tgk_GrBasic* child = pop.Children.Items(i)) child->Render(h);
}
