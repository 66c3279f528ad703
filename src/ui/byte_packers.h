// The windows' byte packers for request payloads and their readers: the
// little-endian bytes of 32-bit and 16-bit values, the same encoding as the
// request builder's, and the field readers of list payloads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

std::string IntToBytes4(int32_t value);
std::string SmallIntToBytes2(int16_t value);

// The 2-byte and 4-byte little-endian strings of a value.
std::string WordToRaw2(uint16_t value);
std::string IntToRaw4(int32_t value);
// The unsigned 16-bit value of the first two bytes; missing bytes count as 0.
uint16_t Raw2ToWord(std::string_view bytes);
// The signed 32-bit value of the first four bytes; missing bytes at the end
// count as 0. An empty string throws RangeError.
int32_t Raw4ToInt(std::string_view bytes);
// The same from the 1-based position; a position outside the string throws
// RangeError.
int32_t RawAtToInt(std::string_view bytes, int32_t position);
