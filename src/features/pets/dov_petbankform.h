// The pet windows that the own role's pet rules read: the pet bank with the
// four bags of 25 slots, and the pet's life-skill window. Least forms, grown
// by the pets' feature.
#pragma once

#include <array>
#include <cstdint>

class Tdov_PetBankForm {
 public:
  // Set while the window shows.
  uint8_t Open = 0;
  // The item id of each bag slot (0 empty).
  std::array<std::array<uint16_t, 25>, 4> BagItems{};
  bool BagsHold(uint16_t itemId) const;
};

class Tdov_PetLifeSkillForm {
 public:
  uint8_t Open = 0;
};

// The pet's skills: the job skill of its kind and its life-skill levels.
class Tqel_PetSkillForm {
 public:
  uint8_t Open = 0;
};

// Null while the window does not exist.
extern Tdov_PetBankForm* PetBankWindow;
extern Tdov_PetLifeSkillForm* PetLifeSkillWindow;
extern Tqel_PetSkillForm* PetSkillWindow;

// Leaving the game: the three windows go.
void FreePetBankWindows();
