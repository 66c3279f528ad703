// Field writers and guards shared by the request families that check their
// values: 2-byte fields and count bytes refuse what they cannot carry instead
// of cutting it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "net/check_byte.h"
#include "net/key_schedule.h"
#include "net/protocol_profile.h"
#include "net/request_fields.h"
#include "platform/errors.h"

namespace family_fields {

using request_fields::Byte;

// A 2-byte little-endian field; RangeError outside 0..65535.
inline std::string Word(int64_t value) {
  if (value < 0 || value > 65535) throw RangeError("2-byte field out of range");
  return Byte(static_cast<uint32_t>(value)) + Byte(static_cast<uint32_t>(value) >> 8);
}

// A 4-byte little-endian unsigned field; RangeError outside 0..4,294,967,295.
inline std::string Int(int64_t value) {
  if (value < 0 || value > static_cast<int64_t>(UINT32_MAX)) throw RangeError("4-byte field out of range");
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(static_cast<uint64_t>(value) >> (8 * i));
  return out;
}

// A count byte; RangeError outside 0..255.
inline std::string Count(int64_t value) {
  if (value < 0 || value > 255) throw RangeError("count out of range");
  return Byte(static_cast<uint32_t>(value));
}

// Guarded requests need a key; refuse before any state (the serial) moves.
inline void RequireKey() {
  if (KeyScheduleOutputs.CheckVariantCount == 0) throw RangeError("no check byte before the first key");
}

// The check byte of a guarded request: the selector of its type over the
// named fields and the serial, plus `extra` (a sub-code's own offset).
inline std::string CheckOf(uint8_t type, std::initializer_list<uint32_t> fields, uint32_t serial = 0,
                           uint32_t extra = 0) {
  const uint32_t selector = protocol_profile::CheckSelector(type, fields, serial) + extra;
  return Byte(CheckByte(CheckVariantIndex(selector)));
}

// The item reference item(2) slot(2) page(1).
inline std::string ItemRef(int64_t item, int64_t slot, uint8_t page) { return Word(item) + Word(slot) + Byte(page); }

}  // namespace family_fields
