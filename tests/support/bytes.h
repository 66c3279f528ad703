// Byte strings written as lists of byte values, for tables of cases.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

inline std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// A 16-bit value as its two little-endian bytes, as the protocol writes it.
inline std::string Le16(uint16_t v) { return B({v & 0xFF, v >> 8}); }

// A 32-bit value as its four little-endian bytes, as the protocol writes it.
inline std::string Le32(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

// Bytes as upper-case hex pairs separated by blanks, for readable failures.
inline std::string Hex(const std::string& s) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}
