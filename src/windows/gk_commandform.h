// The command bar: typed commands and their lists. Grown as its commands are
// built.
#pragma once

#include <cstdint>

class Tgk_CommandForm {
 public:
  // Set while the player may not enter the headquarters war.
  uint8_t HqEntryBlocked = 0;
  // The place chosen in the teleport list.
  uint8_t TeleportPlace = 0;
  // The order given to the own companion, carried over a scene change.
  bool HasPetOrder = false;
  uint16_t PetOrder = 0;
  // Whether the bar is shown (maps 17011..17090 hide it).
  bool Shown = true;
};

// The command bar; null outside the game.
extern Tgk_CommandForm* CommandBar;
