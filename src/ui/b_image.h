// A picture widget with an optional caption and press and release events.
// Only a part of the picture (SourceRect) is drawn; a widget without a
// picture draws nothing, not even its caption, and is never hovered. The
// caption's place is fixed when the caption is set.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ui/gk_grbasic.h"

// Fired with the widget's tag and the mouse x.
using TagXEvent = std::function<void(int32_t tag, int32_t x)>;

class TB_Image : public Tgk_GrBasic {
 public:
  explicit TB_Image(Tgk_GrBasic* parent = nullptr);

  Rect SourceRect{};
  std::string CaptionText;
  uint8_t CaptionAlign = 1;  // 0 left, 1 centre, 2 right
  int32_t CaptionWidth = 0;
  int32_t CaptionLineHeight = 16;
  TagXEvent OnPress;
  TagXEvent OnRelease;

  void SetPicture(std::string_view name);
  // Also SourceRect := (0, 0, width, height).
  Tgk_GrBasic* SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  // Call SetCaptionAlign first.
  void SetCaption(std::string_view text) override;
  void SetCaptionAlign(uint8_t a) { CaptionAlign = a; }

  void Paint(Surface& /*target*/) override {}
  void Render(Tgk_MenuHandler& h) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
};
