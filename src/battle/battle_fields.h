// The field codecs of battle messages and commands: truth values, 16-bit and
// 32-bit little-endian integers. A short 16-bit or 32-bit field reads as 0;
// an empty truth value is an error of the message (RangeError).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/errors.h"

inline std::string WriteBattleBool(bool v) { return std::string(1, v ? '\x01' : '\x00'); }

inline bool ReadBattleBool(std::string_view s) {
  if (s.empty()) throw RangeError("empty truth value");
  return static_cast<uint8_t>(s[0]) == 1;
}

inline std::string WriteBattleWord(uint16_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

inline uint16_t ReadBattleWord(std::string_view s) {
  if (s.size() < 2) return 0;
  return static_cast<uint16_t>(static_cast<uint8_t>(s[0]) | static_cast<uint8_t>(s[1]) << 8);
}

inline std::string WriteBattleInt32(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = static_cast<char>(u >> (8 * i));
  return out;
}

inline int32_t ReadBattleInt32(std::string_view s) {
  if (s.size() < 4) return 0;
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(s[static_cast<size_t>(i)])) << (8 * i);
  return static_cast<int32_t>(v);
}
