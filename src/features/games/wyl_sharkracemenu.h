// The fish-race menu of the race room.
#pragma once

#include <array>
#include <cstdint>

#include "ui/gk_form.h"

class TWyl_SharkRaceMenu : public Tgk_Form {
 public:
  // Set once the room was left (closing then tells the server nothing).
  uint8_t RoomLeft = 0;
  // Closes the menu: frees it and clears SharkRaceMenu.
  static void CloseMenu();
};

// The window; null while it is not open.
extern TWyl_SharkRaceMenu* SharkRaceMenu;
