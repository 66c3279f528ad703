// Text labels. Tgk_Label sizes itself to its text; Tgk_FixedLabel draws its
// text in a box of fixed size and is never hovered; TMir_Label is a fixed
// label that is hovered and shows a hint box. A blinking label alternates
// between its colour and the blink colour every 250 ms.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/gk_grbasic.h"

// The blink colour of an RGB565 colour: red takes green, green takes blue,
// blue takes red; greys that rotate into themselves are brightened instead.
uint16_t BlinkColorOf(uint16_t c);

// The blink state shared by the label classes.
struct LabelBlink {
  uint8_t Blink = 0;
  uint8_t BlinkPhase = 0;
  uint32_t BlinkTime = 0;
  uint16_t BlinkColor = 0;
  // Flips the phase when more than 250 ms passed since the last flip.
  void Step();
  uint16_t Color(uint16_t fontColor) const { return (Blink && BlinkPhase) ? BlinkColor : fontColor; }
};

class Tgk_Label : public Tgk_GrBasic, public LabelBlink {
 public:
  explicit Tgk_Label(Tgk_GrBasic* parent = nullptr);

  uint8_t AutoSize = 1;
  int32_t Style = 0;
  uint8_t Alignment = 0;
  uint8_t FontSize = 0;
  int32_t TextWidth = 0;
  int32_t LineHeight = 0;

  void SetText(std::string_view text);
  void SetFontSize(uint8_t size);
  void SetAutoSize(bool flag);
  void MoveTo(int32_t x, int32_t y);
  Tgk_GrBasic* SetLeft(int32_t x) override;
  Tgk_GrBasic* SetTop(int32_t y) override;
  void SetAlignment(uint8_t a);
  void SetFontColor(uint16_t c) override;
  void SetBackColor(uint16_t c) override;
  void Paint(Surface& target) override;

 private:
  void Measure();
};

class Tgk_FixedLabel : public Tgk_GrBasic, public LabelBlink {
 public:
  explicit Tgk_FixedLabel(Tgk_GrBasic* parent = nullptr);

  uint8_t AutoAlign = 1;
  uint8_t Alignment = 0;
  uint8_t FontSize = 0;
  int32_t CellWidth = 8;
  int32_t LineHeight = 15;

  void SetAlignment(uint8_t a);
  void SetText(std::string_view text);
  void SetFontSize(uint8_t size);
  Tgk_GrBasic* SetLeft(int32_t x) override;
  Tgk_GrBasic* SetTop(int32_t y) override;
  void SetFontColor(uint16_t c) override;
  void SetBackColor(uint16_t c) override;
  void Paint(Surface& target) override;
  // Paints only: a fixed label never becomes the hovered widget.
  void Render(Tgk_MenuHandler& handler) override;
};

class TMir_Label : public Tgk_FixedLabel {
 public:
  using Tgk_FixedLabel::Tgk_FixedLabel;
  // Paints, then hovered when the window manager's mouse lies in it.
  void Render(Tgk_MenuHandler& handler) override;
  // A yellow box under the label with the hint in it.
  void ShowHint(Surface& target) override;
};
