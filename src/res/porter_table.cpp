/*
 * Maps an item id to a fixed delivery count, 0 for every unlisted id.
 */
#include "res/porter_table.h"

uint16_t PorterDeliveryCount(uint16_t itemId) {
  switch (itemId) {
    case 28007:
      return 5;
    case 45001:
    case 45007:
    case 45010:
    case 45401:
    case 45403:
    case 45421:
    case 45423:
      return 3;
    default:
      return 0;
  }
}
