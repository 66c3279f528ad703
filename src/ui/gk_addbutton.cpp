/*
 * Shows a button from a three-frame strip and times its pressed look by paints, not by the clock.
 * MouseDown sets the look before it calls OnAdd, so a SetActive made by the handler has the last
 * word.
 */
#include "ui/gk_addbutton.h"

#include "ui/widget_pics.h"
#include "ui/widget_text.h"

void Tgk_AddButton::SetActive(bool flag) {
  SetEnabled(flag);
  Frame = flag ? FrameNormal : FrameDisabled;
  PressedLeft = 0;
}

void Tgk_AddButton::MouseDown(uint8_t, int32_t, int32_t) {
  if (!Enabled) return;
  Frame = FramePressed;
  PressedLeft = PressedPaints;
  // The handler may disable the button at once (frame 2 then shows).
  if (OnAdd) OnAdd(Tag);
}

void Tgk_AddButton::Paint(Surface& target) {
  DrawFrame(target, Frame);
  if (!Caption.empty()) {
    const WidgetPoint o = ParentOrigin();
    DrawWidgetText(target, {0, o.x + CaptionX, o.y + CaptionY, 0, FontColor, BackColor, Width, LineHeight,
                            Caption, true});
  }
  // Counting down after the drawing makes a count of 2 last exactly two paints.
  if (PressedLeft > 0 && --PressedLeft == 0) Frame = Enabled ? FrameNormal : FrameDisabled;
}

bool Tgk_AddButton::HitTest(int32_t mx, int32_t my) {
  if (PicId < 0 || WidgetPics == nullptr) return false;
  const WidgetPoint p = ScreenPos();
  const int32_t rx = mx - p.x, ry = my - p.y;
  if (rx < 0 || ry < 0 || rx >= Width || ry >= Height) return false;
  // Frames lie side by side: at Width 12, frame 2 starts at column 24.
  return WidgetPics->IsOpaqueAt(PicId, rx + Frame * Width, ry);
}
