// The drop-down list of the TB_ widget set. Grown as that set is built; so
// far the press routing only needs to know it: while one is the open pop-up,
// presses go through Tgk_MenuHandler::PressWithSelectPopup.
#pragma once

#include "ui/gk_form.h"

class TB_SelectForm : public Tgk_PopForm {
 public:
  TB_SelectForm() { Enabled = 1; }
  void Render(Tgk_MenuHandler& h) override { RenderSelfAndChildren(h); }
};
