#include "world/map/gk_gditemmanager.h"

Tgk_GdItemManager* GroundItems = nullptr;

void Tgk_GdItemManager::AddItem(uint16_t itemId, uint16_t secondKey, int32_t x, int32_t y, uint8_t extra,
                                int32_t owner, uint8_t /*flag*/) {
  Items.push_back(GroundItem{itemId, secondKey, extra, x, y, owner, static_cast<uint8_t>(owner == -1 ? 16 : 0)});
  ++Count;
}

bool Tgk_GdItemManager::RemoveLaidItem(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  for (auto it = Items.begin(); it != Items.end(); ++it)
    if (it->Kind == 16 && it->ItemId == itemId && it->SecondKey == secondKey && it->Extra == extra) {
      Items.erase(it);
      --Count;
      return true;
    }
  return false;
}
