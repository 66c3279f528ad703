#include "features/housing/houses/house_form_look.h"

#include "platform/surface.h"
#include "text/character_form.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

void PaintHouseBackground(Surface& target, const Tgk_Form& form, std::string_view picture) {
  const int32_t id = WidgetPicIndex(picture);
  if (id >= 0 && WidgetPics != nullptr) {
    WidgetPics->DrawPic(id, target, form.Left, form.Top, true);
    return;
  }
  target.FillRect(Rect{form.Left, form.Top, form.Left + form.Width, form.Top + form.Height}, 0xEF5B);
}

void DrawHouseText(Surface& target, int32_t x, int32_t y, uint16_t colour, const std::string& text, int32_t lineHeight,
                   int32_t width) {
  const int32_t w = width > 0 ? width : 12 * static_cast<int32_t>(text.size());
  DrawWidgetText(target, {0, x, y, 0, colour, 0, w, lineHeight, text, true});
}

std::string HouseButtonPicture(const char* base) {
  std::string name(base);
  if (IsSimplifiedChinese(0)) name += 's';
  return name;
}

Tgk_Button* AddHouseButton(Tgk_Form* form, int32_t x, int32_t y, int32_t w, int32_t h, const std::string& picture,
                           NotifyEvent action) {
  auto* b = new Tgk_Button(form);
  b->SetBounds(x, y, w, h);
  b->SetPicture(picture);
  b->OnClick = std::move(action);
  return b;
}
