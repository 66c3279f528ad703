// The inlay window (gems set into equipment). Grown when the inlay service
// is built; a trade is refused while it is open.
#pragma once

#include <cstdint>

#include "ui/gk_form.h"

class TWyl_Inlay : public Tgk_Form {
 public:
  // Mode 3 sets gems into weapons and armour, mode 4 strengthens stones.
  explicit TWyl_Inlay(uint8_t mode = 3) : Mode(mode) {}
  ~TWyl_Inlay() override;
  uint8_t Mode = 3;
  void ShowForm() { SetVisible(true); }
  void CloseForm() { SetVisible(false); }
  // The result of a suit inlay the server reports (169/210), drawn by the
  // window: the result byte and its second value.
  uint8_t SuitResult = 0;
  uint8_t SuitValue = 0;
  void ShowSuitResult(uint8_t result, uint8_t value) {
    SuitResult = result;
    SuitValue = value;
  }
};

// The inlay window; null while it is not open.
extern TWyl_Inlay* InlayWindow;
