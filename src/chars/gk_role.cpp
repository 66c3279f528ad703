#include "chars/gk_role.h"

Tgk_Role* OwnRole = nullptr;

void AdjustInnerArtSlot(uint8_t& slot, uint16_t art) {
  (void)slot;
  (void)art;
}
