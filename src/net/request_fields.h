// Small field writers shared by the request builders' source files.
#pragma once

#include <string>

#include "platform/errors.h"

namespace request_fields {

inline std::string Byte(uint32_t value) { return std::string(1, static_cast<char>(value & 0xFF)); }

// A text after its 2-byte little-endian byte count; RangeError above 65,535.
inline std::string Text2(const std::string& text) {
  if (text.size() > 65535) throw RangeError("text too long for its 2-byte count");
  return Byte(text.size()) + Byte(text.size() >> 8) + text;
}

// A text after its 1-byte byte count; a longer text is refused with
// RangeError rather than sent with a wrapped count.
inline std::string Text1(const std::string& text) {
  if (text.size() > 255) throw RangeError("text too long for its 1-byte count");
  return Byte(text.size()) + text;
}

// Overwrites a string that held a secret before it is released.
inline void Wipe(std::string& s) {
  volatile char* p = s.data();
  for (size_t i = 0; i < s.size(); ++i) p[i] = 0;
  s.clear();
}

}  // namespace request_fields
