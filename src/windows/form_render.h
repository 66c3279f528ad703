// The render step of the small windows that draw their own rows under the
// mouse (channel window, channel pop-up, name menu): remember the mouse,
// paint, claim the hover while the mouse is inside, render the children.
#pragma once

#include <cstdint>

#include "ui/gk_form.h"
#include "ui/gk_menuhandler.h"

inline void RenderUnderMouse(Tgk_Form& form, Tgk_MenuHandler& h, int32_t& mouseX, int32_t& mouseY) {
  if (!form.Visible) return;
  mouseX = h.MouseX;
  mouseY = h.MouseY;
  if (h.Target != nullptr) form.Paint(*h.Target);
  if (h.MouseX >= form.Left && h.MouseX < form.Left + form.Width && h.MouseY >= form.Top &&
      h.MouseY < form.Top + form.Height)
    h.SetHover(&form);
  form.Tgk_Form::Render(h);
}
