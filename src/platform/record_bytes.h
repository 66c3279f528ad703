// Little-endian field access on fixed-size records: those of the data tables
// and of the file formats the platform reads.
// Records are kept as their raw bytes, so that a record in memory is byte for
// byte the record in its file; these helpers read and write one field.
// Callers pass offsets that lie inside the record (the layouts are fixed).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace recbytes {

inline uint8_t U8(const uint8_t* p) { return p[0]; }
inline uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline int32_t I32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

// The same fields of a message or a record held as a string; the caller has
// checked that the bytes lie inside.
inline uint16_t U16At(const std::string& b, size_t at) {
  return U16(reinterpret_cast<const uint8_t*>(b.data()) + at);
}
inline int32_t I32At(const std::string& b, size_t at) {
  return I32(reinterpret_cast<const uint8_t*>(b.data()) + at);
}

inline void PutU8(uint8_t* p, uint8_t v) { p[0] = v; }
inline void PutU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void PutI32(uint8_t* p, int32_t v) { PutU32(p, static_cast<uint32_t>(v)); }

// A length-prefixed text in a field of maxLen + 1 bytes. A length byte above
// maxLen (a damaged record) is read as maxLen: the text never leaves its field.
inline std::string Text(const uint8_t* p, size_t maxLen) {
  size_t len = std::min<size_t>(p[0], maxLen);
  return std::string(reinterpret_cast<const char*>(p + 1), len);
}
// Stores at most maxLen bytes of text; the bytes behind it become zero.
inline void PutText(uint8_t* p, size_t maxLen, std::string_view text) {
  size_t len = std::min(text.size(), maxLen);
  p[0] = static_cast<uint8_t>(len);
  std::memcpy(p + 1, text.data(), len);
  std::memset(p + 1 + len, 0, maxLen - len);
}

// A fixed-size record kept as its raw bytes, with field access by byte
// offset (offsets inside the record).
template <size_t N>
struct RawRecord {
  std::array<uint8_t, N> bytes{};

  uint8_t U8(size_t off) const { return bytes[off]; }
  uint16_t U16(size_t off) const { return recbytes::U16(&bytes[off]); }
  int32_t I32(size_t off) const { return recbytes::I32(&bytes[off]); }
  void SetU8(size_t off, uint8_t v) { bytes[off] = v; }
  void SetU16(size_t off, uint16_t v) { recbytes::PutU16(&bytes[off], v); }
  void SetI32(size_t off, int32_t v) { recbytes::PutI32(&bytes[off], v); }
};

}  // namespace recbytes
