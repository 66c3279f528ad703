// The fish-race menu of the race room.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/gk_form.h"

class TWyl_SharkRaceMenu : public Tgk_Form {
 public:
  // Set once the room was left (closing then tells the server nothing).
  uint8_t RoomLeft = 0;
  // The race-room messages (172/23..27, 29, 30, 34, 35) as they came.
  std::vector<std::pair<uint8_t, std::string>> Messages;
  // Makes and registers the menu when missing.
  static TWyl_SharkRaceMenu* Create();
  void HandleMessage(uint8_t sub, const std::string& data) { Messages.emplace_back(sub, data); }
  // Closes the menu: frees it and clears SharkRaceMenu.
  static void CloseMenu();
};

// The small sub-menu the race menu opens.
class TWyl_SmallMenu : public Tgk_Form {};

// The windows; null while they are not open.
extern TWyl_SharkRaceMenu* SharkRaceMenu;
extern TWyl_SmallMenu* SharkSmallMenu;

// While the race menu or its sub-menu is shown the tag-button commands and
// the spar invitation do nothing.
bool SharkRaceMenusShown();
