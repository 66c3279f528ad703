#include "chars/gk_man.h"
#include "chars/gk_role.h"

std::array<std::array<uint16_t, 30>, 3> SuitItemTable{};

bool WearsSuitPiece(const Tgk_Man& man) {
  for (const auto& slot : man.Worn) {
    if (slot.ItemId == 0) continue;
    for (const auto& row : SuitItemTable)
      for (uint16_t item : row)
        if (item == slot.ItemId) return true;
  }
  return false;
}
