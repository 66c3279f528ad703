#pragma once
// Byte builders shared by the demo's answers: numbers go out low byte first,
// and every answer may print a line for the person watching the server.
#include <cstdint>
#include <string>

#include "test_server.h"

namespace testserver {

// The low `bytes` bytes of v, low byte first (a negative number as its two's complement).
inline std::string Le(uint64_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

inline std::string B(int v) { return std::string(1, static_cast<char>(static_cast<uint8_t>(v))); }

// A text behind its length byte.
inline std::string Str(const std::string& s) { return B(static_cast<int>(s.size())) + s; }

inline void Line(TestServer& server, const std::string& text) {
  if (server.OnLine) server.OnLine(text);
}

}  // namespace testserver
