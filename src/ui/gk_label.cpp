/*
 * Lays out and draws captions and works out their blink colour. Tgk_Label measures its text and,
 * with AutoSize, takes that size, while Tgk_FixedLabel keeps its box and computes the text width
 * from the byte count. SetAlignment turns these sizes into CaptionX and CaptionY, which Paint adds
 * to the screen position. Paint also steps the blink, so the phase moves only while a label is
 * drawn.
 */
#include "ui/gk_label.h"

#include <algorithm>

#include "ui/game_tick.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_text.h"

uint16_t BlinkColorOf(uint16_t c) {
  const uint32_t r = c >> 11;
  // Green has six bits in RGB565; dropping the lowest one puts it on the 0 to 31 scale of red and
  // blue.
  const uint32_t g = (c >> 6) & 31;
  const uint32_t b = c & 31;
  // Blue is doubled to fill the six bits of green. Pure red 0xF800 has r = 31 and g = b = 0, which
  // gives 0x001F, pure blue.
  const auto rotated = static_cast<uint16_t>((g << 11) | ((2 * b) << 5) | r);
  if (rotated != c) return rotated;
  // Reached when the rotation changes nothing, as for 0x8410 with 16 in each channel: red and blue
  // double, capped at 31, and the result is 0xFA1F. Black stays 0.
  return static_cast<uint16_t>((std::min<uint32_t>(2 * g, 31) << 11) | (b << 5) |
                               std::min<uint32_t>(2 * r, 31));
}

void LabelBlink::Step() {
  // Exactly 250 does not flip yet. A long gap between two paints still gives a single flip,
  // because BlinkTime jumps to the current frame.
  if (Blink && TicksSince(BlinkTime) > 250) {
    BlinkTime = FrameNow;
    BlinkPhase = BlinkPhase ? 0 : 1;
  }
}

namespace {
// Unlike GetFontCellSize, these two treat any size other than 1 and 2 as size 0.
int32_t LineHeightOf(int32_t size) { return size == 1 ? 19 : size == 2 ? 24 : 15; }
int32_t CellWidthOf(int32_t size) { return size == 1 ? 10 : size == 2 ? 12 : 8; }

// The width of the parent's client area, 800 without a parent.
int32_t ParentClientWidth(const Tgk_GrBasic& w) {
  if (const auto* form = dynamic_cast<const Tgk_Form*>(w.Parent)) return form->GetClientRect().Width();
  if (w.Parent != nullptr) return w.Parent->Width;
  return 800;
}
}  // namespace

Tgk_Label::Tgk_Label(Tgk_GrBasic* parent) : Tgk_GrBasic(parent) {
  BackColor = 0xFFFF;
  Transparent = 1;
  BlinkColor = BlinkColorOf(FontColor);
  LineHeight = 15;
}

void Tgk_Label::Measure() {
  TextWidth = MeasureWidgetText(Caption, FontSize, static_cast<uint8_t>(Style));
  LineHeight = LineHeightOf(FontSize);
}

void Tgk_Label::SetText(std::string_view text) {
  if (text == Caption) return;
  Caption = text;
  Measure();
  SetAlignment(Alignment);
  if (AutoSize) {
    Width = TextWidth;
    Height = LineHeight;
  }
}

void Tgk_Label::SetFontSize(uint8_t size) {
  if (size == FontSize) return;
  FontSize = size;
  Measure();
  if (AutoSize) {
    Width = TextWidth;
    Height = LineHeight;
  }
  SetAlignment(Alignment);
}

void Tgk_Label::SetAutoSize(bool flag) {
  AutoSize = flag ? 1 : 0;
  if (!flag) return;
  Measure();
  // The size is stored before SetAlignment, which computes from Width and Height; with the box
  // equal to the text, both caption offsets become 0.
  Width = TextWidth;
  Height = LineHeight;
  SetAlignment(Alignment);
}

void Tgk_Label::MoveTo(int32_t x, int32_t y) {
  Left = x;
  Top = y;
  // Left and Top are stored unclamped, unlike in SetLeft and SetTop. With AutoSize on, alignment 1
  // then replaces Left with the centred position.
  SetAutoSize(AutoSize != 0);
}

Tgk_GrBasic* Tgk_Label::SetLeft(int32_t x) {
  Tgk_GrBasic::SetLeft(x);
  SetAlignment(Alignment);
  return this;
}

Tgk_GrBasic* Tgk_Label::SetTop(int32_t y) {
  Tgk_GrBasic::SetTop(y);
  SetAlignment(Alignment);
  return this;
}

// Alignment 1 centres twice, the text in the box and the box in the parent: a client width of 400,
// Width 100 and TextWidth 60 give CaptionX 20 and Left 150. Any value above 2 leaves CaptionX and
// Left unchanged.
void Tgk_Label::SetAlignment(uint8_t a) {
  Alignment = a;
  // A line as tall as the box or taller starts at its top edge, so CaptionY is never negative.
  CaptionY = LineHeight < Height ? (Height - LineHeight) / 2 : 0;
  if (a == 0) {
    CaptionX = 0;
  } else if (a == 1) {
    CaptionX = (Width - TextWidth) / 2;
    Left = (ParentClientWidth(*this) - Width) / 2;
  } else if (a == 2) {
    CaptionX = Width - TextWidth;
    Left = Left + Width - TextWidth;
  }
}

void Tgk_Label::SetFontColor(uint16_t c) {
  if (c == FontColor) return;
  FontColor = c;
  BlinkColor = BlinkColorOf(c);
}

void Tgk_Label::SetBackColor(uint16_t c) {
  if (c == BackColor) return;
  BackColor = c;
  BlinkColor = BlinkColorOf(FontColor);
}

void Tgk_Label::Paint(Surface& target) {
  Step();
  const WidgetPoint p = ScreenPos();
  DrawWidgetText(target, {FontSize, p.x + CaptionX, p.y + CaptionY, static_cast<uint8_t>(Style),
                          Color(FontColor), BackColor, TextWidth, LineHeight, Caption, Transparent != 0});
}

Tgk_FixedLabel::Tgk_FixedLabel(Tgk_GrBasic* parent) : Tgk_GrBasic(parent) {
  BackColor = 0xFFFF;
  Transparent = 1;
  BlinkColor = BlinkColorOf(FontColor);
}

void Tgk_FixedLabel::SetAlignment(uint8_t a) {
  Alignment = a;
  CaptionY = LineHeight < Height ? (Height - LineHeight) / 2 : 0;
  // Counts bytes, not characters: 10 bytes in cells of 8 make 80, so a box of 100 centres them at
  // 10 and right-aligns them at 20. A text wider than the box gets a negative CaptionX.
  const int32_t n = static_cast<int32_t>(Caption.size()) * CellWidth;
  if (a == 0) CaptionX = 0;
  else if (a == 1) CaptionX = (Width - n) / 2;
  else if (a == 2) CaptionX = Width - n;
}

void Tgk_FixedLabel::SetText(std::string_view text) {
  if (text == Caption) return;
  Caption = text;
  // With AutoAlign at 0 the caption offsets stay as they are, so those read from a layout record
  // survive a change of text.
  if (AutoAlign) SetAlignment(Alignment);
}

void Tgk_FixedLabel::SetFontSize(uint8_t size) {
  FontSize = size;
  CellWidth = CellWidthOf(size);
  LineHeight = LineHeightOf(size);
  if (AutoAlign) SetAlignment(Alignment);
}

Tgk_GrBasic* Tgk_FixedLabel::SetLeft(int32_t x) {
  Tgk_GrBasic::SetLeft(x);
  if (AutoAlign) SetAlignment(Alignment);
  return this;
}

Tgk_GrBasic* Tgk_FixedLabel::SetTop(int32_t y) {
  Tgk_GrBasic::SetTop(y);
  if (AutoAlign) SetAlignment(Alignment);
  return this;
}

void Tgk_FixedLabel::SetFontColor(uint16_t c) {
  if (c == FontColor) return;
  FontColor = c;
  BlinkColor = BlinkColorOf(c);
}

void Tgk_FixedLabel::SetBackColor(uint16_t c) {
  if (c == BackColor) return;
  BackColor = c;
  BlinkColor = BlinkColorOf(FontColor);
}

void Tgk_FixedLabel::Paint(Surface& target) {
  Step();
  const WidgetPoint p = ScreenPos();
  DrawWidgetText(target, {FontSize, p.x + CaptionX, p.y + CaptionY, 0, Color(FontColor), BackColor,
                          Width, LineHeight, Caption, Transparent != 0});
}

void Tgk_FixedLabel::Render(Tgk_MenuHandler& h) {
  if (Visible && h.Target != nullptr) Paint(*h.Target);
}

void TMir_Label::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) Paint(*h.Target);
  // The manager's own mouse position, whoever renders.
  const Tgk_MenuHandler* m = GameMenuHandler != nullptr ? GameMenuHandler : &h;
  if (ScreenRect().Contains(m->MouseX, m->MouseY)) h.SetHover(this);
}

void TMir_Label::ShowHint(Surface& target) {
  const WidgetPoint p = ScreenPos();
  // The box allows 8 pixels a byte plus 4: a hint of 10 bytes gets a box 84 wide and 19 high.
  const int32_t n = static_cast<int32_t>(Hint.size());
  target.FillRect(Rect{p.x, p.y + 20, p.x + 8 * n + 4, p.y + 39}, 0xFFE0);
  DrawWidgetText(target, {0, p.x + 2, p.y + 22, 0, 0x0841, 0, 8 * n + 4, 19, Hint, true});
}
