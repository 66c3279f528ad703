#include "ui/wyl_showbar.h"

#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

TWyl_ShowBar::TWyl_ShowBar(Tgk_GrBasic* parent, int32_t pictureId) : Tgk_GrBasic(parent) {
  Enabled = 1;
  PicId = pictureId;
}

void TWyl_ShowBar::Render(Tgk_MenuHandler& h) {
  // A hidden bar (the mall's bulletin bars on a goods tab) is neither drawn
  // nor under the mouse, as every hidden widget.
  if (!Active || !Visible) return;
  if (OwnRect().Contains(h.MouseX, h.MouseY)) h.SetHover(this);
  if (h.Target != nullptr) Paint(*h.Target);
}

void TWyl_ShowBar::Paint(Surface& target) {
  if (WidgetPics != nullptr && PicId >= 0) WidgetPics->DrawPic(PicId, target, Left, Top, true);
  const bool hovered = GameMenuHandler != nullptr && GameMenuHandler->Hover() == this;
  DrawWidgetText(target, {0, Left + 20, Top + 15, 0, hovered ? 0xFFE0 : 0xFFFF, 0, Width, Height, Text, true});
}

void TWyl_ShowBar::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (OwnRect().Contains(x, y)) Pressed = 1;
  if (OnClick) OnClick(Index);
}
