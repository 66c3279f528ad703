// What the dock's and the shipyard's answers are checked by: each answer as
// 1000 + its ship sub-code (type 186) or its message type, and requests
// written as lists of byte values.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

inline std::vector<int> Subs(const std::vector<std::pair<int, std::string>>& answers) {
  std::vector<int> out;
  for (const auto& [type, payload] : answers)
    out.push_back(type == 186 && !payload.empty() ? static_cast<uint8_t>(payload[0]) + 1000 : type);
  return out;
}

inline std::string Req(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}
