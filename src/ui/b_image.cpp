/*
 * Draws a named picture with an optional caption over it and hands presses and releases to
 * callbacks. Bounds and alignment must be set before the caption, because SetCaption works out the
 * text position from them and Render only adds the parent's origin. Render also reports hover,
 * even without a drawing target.
 */
#include "ui/b_image.h"

#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

TB_Image::TB_Image(Tgk_GrBasic* parent) : Tgk_GrBasic(parent) {
  PicId = -1;
  Enabled = 1;
  FontColor = 0x0841;
  BackColor = 0;
}

void TB_Image::SetPicture(std::string_view name) {
  // A null WidgetPics also gives -1, so a picture named before the pictures exist must be set
  // again later.
  PicId = WidgetPics != nullptr ? WidgetPics->IndexOfPic(name) : -1;
}

Tgk_GrBasic* TB_Image::SetBounds(int32_t l, int32_t t, int32_t w, int32_t h) {
  Tgk_GrBasic::SetBounds(l, t, w, h);
  SourceRect = Rect{0, 0, w, h};
  return this;
}

void TB_Image::SetCaption(std::string_view text) {
  CaptionText = text;
  // Each byte counts as 8 pixels: "OK" is 16 wide and, centred in a 100-pixel widget, starts at
  // Left + 42.
  CaptionWidth = static_cast<int32_t>(CaptionText.size()) * 8;
  CaptionY = Top + (Height - 16) / 2;
  switch (CaptionAlign) {
    case 0: CaptionX = Left; break;
    case 2: CaptionX = Left + Width - CaptionWidth; break;
    default: CaptionX = Left + (Width - CaptionWidth) / 2; break;
  }
}

void TB_Image::Render(Tgk_MenuHandler& h) {
  if (!Visible || PicId < 0) return;
  const WidgetPoint p = ScreenPos();
  if (h.Target != nullptr) {
    if (WidgetPics != nullptr) WidgetPics->DrawPicRect(PicId, *h.Target, p.x, p.y, SourceRect, true);
    if (!CaptionText.empty()) {
      const WidgetPoint o = ParentOrigin();
      DrawWidgetText(*h.Target, {0, o.x + CaptionX, o.y + CaptionY, 0, FontColor, BackColor, CaptionWidth,
                                 CaptionLineHeight, CaptionText, true});
    }
  }
  if (ScreenRect().Contains(h.MouseX, h.MouseY)) h.SetHover(this);
}

void TB_Image::MouseDown(uint8_t, int32_t x, int32_t) {
  if (Enabled && OnPress) OnPress(Tag, x);
}

void TB_Image::MouseUp(uint8_t, int32_t x, int32_t) {
  if (Enabled && OnRelease) OnRelease(Tag, x);
}
