/*
 * Looks items up in the medicine box, where id 0 marks a free place and is answered with -1.
 */
#include "chars/gk_role.h"

int32_t Tgk_Role::MedicineBoxIndex(uint16_t itemId) const {
  if (itemId == 0) return -1;
  for (int32_t i = 0; i < MedicineBoxSize; ++i)
    if (MedicineBox[static_cast<size_t>(i)].ItemId == itemId) return i;
  return -1;
}

bool Tgk_Role::MedicineBoxIsEmpty() const {
  for (const MedicineBoxEntry& e : MedicineBox)
    if (e.ItemId != 0) return false;
  return true;
}
