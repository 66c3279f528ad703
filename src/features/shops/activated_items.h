// Timed items that run once activated and may then be neither moved, stored
// nor used by the item windows. The activation state of such an item lives in
// its second key and extra byte; 1000 means not activated yet.
#pragma once

#include <cstdint>

inline constexpr int32_t kNotActivated = 1000;

// The activation state of an item: for the timed items (second key & 3) x 256
// + extra byte, or the second key itself for 26098 and 26099; 1000 for every
// other item.
int32_t ActivationState(uint16_t itemId, uint16_t secondKey, uint8_t extra);

// True, after the notice "该物品已启用，无法执行此动作", when the item is an
// activated timed item that must not leave the inventory.
bool RefuseActivatedItem(uint16_t itemId, uint16_t secondKey, uint8_t extra);
