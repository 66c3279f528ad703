// The program-wide hint window: up to ten short lines in a modal window
// centred on the mouse, closed by its close button (which only hides it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_closebutton.h"
#include "ui/gk_form.h"

class TWyl_ShowHint : public Tgk_Form {
 public:
  static constexpr size_t kMaxLines = 10;
  static constexpr size_t kMaxLineBytes = 128;

  // At (242, 112), 316x288.
  TWyl_ShowHint();

  std::string Lines[kMaxLines];
  int32_t FirstLine = 0;
  int32_t LastLine = -1;
  uint8_t Shown = 0;
  Tgk_CloseButton* CloseButton = nullptr;

  // Creates SharedHintWindow on first use. Lines past the tenth are dropped
  // and each line is cut to 128 bytes without splitting a character.
  static void ShowHintLines(const std::vector<std::string>& lines);
  void Close();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;
};

extern TWyl_ShowHint* SharedHintWindow;
