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
  // Set when a composition's result arrived.
  uint8_t ComposeDone = 0;
  // Starts the next composition of the run when the load allows it (the
  // furnace request with the recipe and the composing cursor); otherwise
  // "负重超载,无法合成" and the run ends.
  void ComposeNext();
  // Ends the running composition: the furnace idles and the cursor is the
  // plain one again.
  void StopComposing();
  // Hides, unregisters and frees the window and clears GoldStoveWindow.
  static void CloseForm();
};

// The window; null while it is not open.
extern Tqel_GoldStoveForm* GoldStoveWindow;
