/*
 * Decides from an item's id, second key and extra byte whether it is activated, and refuses
 * activated ones with a notice.
 */
#include "features/shops/activated_items.h"

#include "windows/gk_noteform.h"

int32_t ActivationState(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  switch (itemId) {
    case 11178: case 12179: case 13103: case 14093: case 15117: case 18118: case 23053: case 24045: case 24086:
      // Second key 3 with extra byte 232 gives 768 + 232 = 1000, which equals kNotActivated.
      return (secondKey & 3) * 256 + extra;
    case 26098: case 26099:
      return secondKey;
    default:
      return kNotActivated;
  }
}

bool RefuseActivatedItem(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  if (ActivationState(itemId, secondKey, extra) == kNotActivated) return false;
  if (MessageLog != nullptr) MessageLog->ShowNotice("该物品已启用，无法执行此动作", 0);
  return true;
}
