/*
 * Defines the single hover slot, empty at program start.
 */
#include "res/hover_slot.h"

HoverSlot GameHover;
