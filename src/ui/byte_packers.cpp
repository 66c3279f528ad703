/*
 * Packs integers by shifting and masking unsigned values and reads them back the same way, so the
 * byte order does not depend on the machine. The readers share one helper that tolerates short
 * input; only the 4-byte readers reject a missing start.
 */
#include "ui/byte_packers.h"

#include "platform/errors.h"

// Negative values keep their two's complement bits: -2 gives the bytes FE FF FF FF.
std::string IntToBytes4(int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                     static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
}

std::string SmallIntToBytes2(int16_t value) {
  const auto v = static_cast<uint16_t>(value);
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

// The detour through a signed value keeps the bits: 40000 still gives 40 9C.
std::string WordToRaw2(uint16_t value) { return SmallIntToBytes2(static_cast<int16_t>(value)); }
std::string IntToRaw4(int32_t value) { return IntToBytes4(value); }

namespace {
// Little-endian value of up to n bytes from the start; missing ones are 0.
uint32_t LittleEndian(std::string_view bytes, size_t n) {
  uint32_t v = 0;
  for (size_t i = 0; i < n && i < bytes.size(); ++i)
    v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
  return v;
}
}  // namespace

uint16_t Raw2ToWord(std::string_view bytes) { return static_cast<uint16_t>(LittleEndian(bytes, 2)); }

int32_t Raw4ToInt(std::string_view bytes) {
  if (bytes.empty()) throw RangeError("4-byte field read from an empty string");
  return static_cast<int32_t>(LittleEndian(bytes, 4));
}

int32_t RawAtToInt(std::string_view bytes, int32_t position) {
  // The sign is tested before the cast, which would turn a negative position into a huge one.
  if (position < 1 || static_cast<size_t>(position) > bytes.size())
    throw RangeError("4-byte field read outside its string");
  return static_cast<int32_t>(LittleEndian(bytes.substr(static_cast<size_t>(position) - 1), 4));
}
