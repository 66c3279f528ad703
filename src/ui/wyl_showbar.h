// A picture bar with a text, placed in screen pixels by its owner; the text
// is yellow while the bar is hovered.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/gk_grbasic.h"
#include "ui/wyl_strbtn.h"

class TWyl_ShowBar : public Tgk_GrBasic {
 public:
  TWyl_ShowBar(Tgk_GrBasic* parent, int32_t pictureId);

  std::string Text;
  uint8_t Active = 1;
  uint8_t Pressed = 0;
  uint8_t Index = 0;
  WylIndexEvent OnClick;

  void SetText(std::string_view text) { Text = text; }
  Rect OwnRect() const { return Rect{Left, Top, Left + Width, Top + Height}; }
  void Render(Tgk_MenuHandler& h) override;
  void Paint(Surface& target) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};
