// One gun row of the command bar's gun loading list: the texts of the row,
// the gun's inventory entry and its counts. The stage keeps the row chosen
// for loading and updates it from the load and unload answers.
#pragma once

#include <cstdint>
#include <string>

struct Rqel_GunInfo {
  std::string RowText;
  std::string AreaText;
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
  // Bullets the gun holds at most (by its id), bullets in it now (bits 2..7
  // of the second key) and places left (capacity less the key's bits from
  // 10 up, never below 0).
  uint8_t Capacity = 0;
  uint8_t Loaded = 0;
  uint8_t Free = 0;
};

// The capacity of a gun id 14901..14908; 0 for any other id.
uint8_t GunCapacity(uint16_t itemId);
// The row of a gun entry (its counts from the second key).
Rqel_GunInfo GunInfoOf(uint16_t itemId, uint16_t secondKey, uint8_t extra);
