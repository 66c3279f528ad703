// The login window: account and password, the first press connects. Grown as it is built; the stage machine creates it and frees it with
// its stage.
#pragma once

#include <cstdint>

#include "ui/gk_form.h"

class Tgk_LoginForm : public Tgk_Form {
 public:
  // The refusal code of the last login answer (0 before any).
  uint8_t LastRefusalCode = 0;
  // The refusal's message was acknowledged: the window takes presses again.
  uint8_t Busy = 0;
  void ResetAfterMessage() { Busy = 0; }
};
