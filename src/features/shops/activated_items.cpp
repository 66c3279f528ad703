#include "features/shops/activated_items.h"

bool RefuseActivatedItem(uint16_t /*itemId*/, uint16_t /*secondKey*/, uint8_t /*extra*/) { return false; }
