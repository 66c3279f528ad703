#include "features/pets/dov_petbankform.h"

Tdov_PetBankForm* PetBankWindow = nullptr;
Tdov_PetLifeSkillForm* PetLifeSkillWindow = nullptr;
Tqel_PetSkillForm* PetSkillWindow = nullptr;

void FreePetBankWindows() {
  delete PetBankWindow;
  PetBankWindow = nullptr;
  delete PetLifeSkillWindow;
  PetLifeSkillWindow = nullptr;
  delete PetSkillWindow;
  PetSkillWindow = nullptr;
}

bool Tdov_PetBankForm::BagsHold(uint16_t itemId) const {
  for (const auto& bag : BagItems)
    for (uint16_t id : bag)
      if (id == itemId) return true;
  return false;
}
