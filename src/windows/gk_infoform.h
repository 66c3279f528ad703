// The character attribute window.
#pragma once

#include <array>
#include <cstdint>

#include "ui/gk_form.h"

class Tgk_InfoForm : public Tgk_Form {
 public:
  // The selected entry (-1 none).
  int32_t Selection = -1;
};

// The window; null while it is not open.
extern Tgk_InfoForm* InfoWindow;
