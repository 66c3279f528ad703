/*
 * Ends a timed press inside Paint by queueing the parent form for hiding; hiding the button first
 * drops the press, so no release follows.
 */
#include "ui/gk_closebutton.h"

#include "ui/game_hooks.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_form.h"

Tgk_CloseButton::Tgk_CloseButton(Tgk_GrBasic* form) : Tgk_Button(form) { CursorMode = 9; }

void Tgk_CloseButton::Paint(Surface& target) {
  if (ReleaseDue()) {
    // A parent that is not a Tgk_Form gives null, and the release then only resets the look.
    auto* form = dynamic_cast<Tgk_Form*>(Parent);
    const bool closesItself = form != nullptr && (form == static_cast<Tgk_Form*>(OptionListForm) ||
                                                  (FormClosesItself && FormClosesItself(*form)));
    if (form != nullptr && !closesItself && GameMenuHandler != nullptr) GameMenuHandler->QueueHide(form);
  }
  DrawFrame(target, Pressed);
}

void Tgk_CloseButton::SetVisible(bool flag) {
  if (!flag) Pressed = 0;
  Tgk_Button::SetVisible(flag);
}
