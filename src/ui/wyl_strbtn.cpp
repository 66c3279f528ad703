/*
 * Draws a one-line text as a button: Render picks the colour from the mouse position before it
 * calls Paint, and a press sets Pressed, which overrides that colour.
 */
#include "ui/wyl_strbtn.h"

#include <algorithm>

#include "ui/gk_menuhandler.h"
#include "ui/widget_text.h"

TWyl_StrBtn::TWyl_StrBtn(Tgk_GrBasic* parent) : Tgk_GrBasic(parent) {
  Enabled = 1;
  FontColor = 0xFFFF;
}

void TWyl_StrBtn::SetText(std::string_view text, bool bigFont, uint8_t style) {
  Text = text;
  BigFont = bigFont ? 1 : 0;
  Style = style;
  const auto len = static_cast<int32_t>(Text.size());
  // Uses the Width of this moment, so the bounds must be set before the text. Five small glyphs in
  // a width of 100 start at (100 - 40) / 2 = 30; a text that is too wide starts at 0.
  TextX = std::max(0, (Width - (BigFont ? 12 : 8) * len) / 2);
}

void TWyl_StrBtn::Render(Tgk_MenuHandler& h) {
  if (!Active) return;
  if (OwnRect().Contains(h.MouseX, h.MouseY)) {
    CurrentColor = 0xFFE0;
    h.SetHover(this);
  } else {
    CurrentColor = FontColor;
  }
  if (h.Target != nullptr) Paint(*h.Target);
}

void TWyl_StrBtn::Paint(Surface& target) {
  const uint16_t color = Pressed ? 0xFFE0 : CurrentColor;
  DrawWidgetText(target, {BigFont ? 2 : 0, Left + TextX, Top, static_cast<uint8_t>(BigFont ? Style : 0), color, 0,
                          Width, Height, Text, true});
}

void TWyl_StrBtn::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (OwnRect().Contains(x, y)) Pressed = 1;
  if (OnClick) OnClick(Index);
}
