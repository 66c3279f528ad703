// The alchemy furnace window.
#pragma once

#include <array>
#include <cstdint>

#include "ui/gk_form.h"

class Tqel_GoldStoveForm : public Tgk_Form {
 public:
  // The recipe chosen (its value goes with the furnace request) and the
  // tick of the running composition (0 none).
  int32_t Recipe = 0;
  uint32_t BusyTick = 0;
  // Hides, unregisters and frees the window and clears GoldStoveWindow.
  static void CloseForm();
};

// The window; null while it is not open.
extern Tqel_GoldStoveForm* GoldStoveWindow;
