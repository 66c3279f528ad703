// Byte strings written as lists of byte values, for tables of cases.
#pragma once

#include <initializer_list>
#include <string>

inline std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
