// The item quick-action chooser (putting an item on the shortcut bar,
// discarding, system recycling, counting) and the bonus choosers the
// reward items open. Grown as the events are built: for now it keeps the
// mode and text it was opened with.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class TMir_Bonus : public Tgk_Form {
 public:
  TMir_Bonus();
  int32_t Mode = 0;
  std::string Text;
  // Opens the chooser in the mode (4: an inventory item's actions, with
  // "name#@#(1..count)") and shows it.
  void OpenMode(int32_t mode, const std::string& text);
};

// The chooser while one exists.
extern TMir_Bonus* BonusChooser;
// Creates, registers and opens a chooser when none exists; false (nothing
// done) while one exists.
bool OpenBonusChooser(int32_t mode, const std::string& text);
