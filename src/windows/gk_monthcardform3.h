// The real-name registration window that a login refusal opens. Grown as it
// is built: for now it opens empty, focused and modal.
#pragma once

#include "ui/gk_form.h"

class Tgk_MonthCardForm3 : public Tgk_Form {
 public:
  Tgk_MonthCardForm3();
  // Shows the window again with its editors cleared, focused and modal.
  void Reopen();
};

// The window while it exists; null when closed.
extern Tgk_MonthCardForm3* MonthCardForm3;
