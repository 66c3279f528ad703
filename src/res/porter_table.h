// How many units the porter brings of an item it delivers: a small game
// table read once from dat\PorterCount.dat (little-endian records of 4
// bytes: item id u16, count u16; at most 64 records). An item the table
// does not name brings 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct PorterCountRow {
  uint16_t ItemId = 0;
  uint16_t Count = 0;
};

inline constexpr const char* kPorterCountFile = "dat\\PorterCount.dat";
inline constexpr size_t kPorterCountRecordSize = 4;
inline constexpr size_t kPorterCountMaxRows = 64;

// False with error set for a size that is no whole number of records or
// holds more than 64; out is left alone then.
bool ReadPorterCounts(const uint8_t* data, size_t size, std::vector<PorterCountRow>& out, std::string& error);
std::vector<uint8_t> WritePorterCounts(const std::vector<PorterCountRow>& rows);

// The count of the first row naming the item; 0 for none. The table is read
// from the data folder on the first call (a missing or refused file is
// logged once and every count is 0).
uint16_t PorterDeliveryCount(uint16_t itemId);
// Tests put rows in place of the file; Forget makes the next call read the
// file again.
void SetPorterCounts(const std::vector<PorterCountRow>& rows);
void ForgetPorterCounts();
