// Timed items that run once activated and may then be neither dropped nor
// stored. Grown in place by the shops and crafting subsystem.
#pragma once

#include <cstdint>

// True, after its own notice, when the item is an activated timed item that
// must not leave the inventory. No item is known to be activated yet.
bool RefuseActivatedItem(uint16_t itemId, uint16_t secondKey, uint8_t extra);
