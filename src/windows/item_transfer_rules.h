// Three small rules on the own role's items that every window handing items
// over, storing or reserving them shares.
//
// Modes of IsItemTransferable: 0 = auction, trade and hand-over; 1 = storage
// (trade class 9 may be stored but not handed over). Any other mode passes.
// State 21 marks an inventory entry reserved for an auction batch; it still
// counts as carried until the server's auction result releases or removes it.
#pragma once

#include <cstdint>

inline constexpr uint8_t kReservedEntryState = 21;
inline constexpr uint8_t kQuickBarEntryState = 20;

// Whether the item's trade class lets it leave the inventory in the mode's
// way; an id the item table does not hold is judged by an empty record.
bool IsItemTransferable(uint16_t itemId, int32_t mode);

// Gives the first reserved entry (state exactly 21, lowest index) of the item
// back to the player (state 0); its page follows the item's kind. Nothing
// changes when no entry matches.
void UnmarkReservedItem(uint16_t itemId, uint16_t secondKey, uint8_t extra);
