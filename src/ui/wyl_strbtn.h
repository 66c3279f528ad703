// A text button placed in screen pixels by its owner: yellow while the mouse
// is on it or while Pressed (which the owner clears), else its font colour.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ui/gk_grbasic.h"

// Fired with the widget's own Index byte (text buttons and show bars).
using WylIndexEvent = std::function<void(uint8_t index)>;

class TWyl_StrBtn : public Tgk_GrBasic {
 public:
  explicit TWyl_StrBtn(Tgk_GrBasic* parent = nullptr);

  std::string Text;
  uint8_t BigFont = 0;
  uint8_t Style = 0;
  int32_t TextX = 0;
  uint16_t CurrentColor = 0xFFFF;
  uint8_t Pressed = 0;
  uint8_t Active = 1;
  uint8_t Index = 0;
  WylIndexEvent OnClick;

  // Centres the text (24-pixel glyphs with bigFont).
  void SetText(std::string_view text, bool bigFont, uint8_t style);
  Rect OwnRect() const { return Rect{Left, Top, Left + Width, Top + Height}; }
  void Render(Tgk_MenuHandler& h) override;
  void Paint(Surface& target) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};
