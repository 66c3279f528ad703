// The windows' byte packers for request payloads: the little-endian bytes of
// a 32-bit and a 16-bit value, the same encoding as the request builder's.
#pragma once

#include <cstdint>
#include <string>

std::string IntToBytes4(int32_t value);
std::string SmallIntToBytes2(int16_t value);
