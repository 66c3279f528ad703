// How many units the porter brings of an item it delivers, fixed by the
// game: five of the bait 28007, three of each of the seven gathering tools
// it carries, none of anything else.
#pragma once

#include <cstdint>

uint16_t PorterDeliveryCount(uint16_t itemId);
