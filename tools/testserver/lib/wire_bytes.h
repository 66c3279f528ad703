#pragma once
// Byte builders and readers shared by the demo's answers: numbers go out and
// come in low byte first, and every answer may print a line for the person
// watching the server.
#include <cstddef>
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

// The `bytes`-byte field (1..4) at `at` of a request, low byte first; 0 when
// the request ends before the field does.
inline uint32_t LeAt(const std::string& m, size_t at, int bytes) {
  if (at > m.size() || m.size() - at < static_cast<size_t>(bytes)) return 0;
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(m[at + i])) << (8 * i);
  return v;
}
inline uint8_t U8At(const std::string& m, size_t at) { return static_cast<uint8_t>(LeAt(m, at, 1)); }
inline uint16_t U16At(const std::string& m, size_t at) { return static_cast<uint16_t>(LeAt(m, at, 2)); }
inline uint32_t U32At(const std::string& m, size_t at) { return LeAt(m, at, 4); }
inline int32_t I32At(const std::string& m, size_t at) { return static_cast<int32_t>(LeAt(m, at, 4)); }

inline void Line(TestServer& server, const std::string& text) {
  if (server.OnLine) server.OnLine(text);
}

}  // namespace testserver
