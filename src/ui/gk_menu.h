// The window manager. Grown as the widget toolkit is built; for now the
// game-master command it remembers (repeated by a hot key) and the
// headquarters scene it keeps for the game-master scene request.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"

class Tgk_MenuHandler {
 public:
  // The last game-master command sent: each request sets the fields it names.
  int32_t GmTarget = 0;
  uint8_t GmCommand = 0;
  int32_t GmValue = 0;
  uint8_t GmByte = 0;
  std::string GmText;
  // The headquarters scene number and its duration in seconds.
  int32_t HqScene = 0;
  int32_t HqSeconds = 0;

  // The registered windows, bottom to top.
  std::vector<Tgk_Form*> Forms;
  int FormCount() const { return static_cast<int>(Forms.size()); }
  void AddForm(Tgk_Form* form) { Forms.push_back(form); }
  // Takes a listed form out of the list (it is not freed); others are ignored.
  void RemoveForm(Tgk_Form* form);
};

// The window manager; null before the main window's surface set-up.
extern Tgk_MenuHandler* GameMenuHandler;
