/*
 * Writes append to the end of the buffer, while reads advance a separate position, so written data
 * can be read back from the start. Every read goes through ReadBytes, which holds the one bounds
 * check.
 */
#include "ui/widget_stream.h"

#include "platform/errors.h"

void WidgetStream::WriteI32(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<char>(u >> (8 * i)));
}
void WidgetStream::WriteU16(uint16_t v) {
  bytes_.push_back(static_cast<char>(v));
  bytes_.push_back(static_cast<char>(v >> 8));
}
void WidgetStream::WriteU8(uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
void WidgetStream::WriteBytes(std::string_view b) { bytes_.append(b); }

std::string WidgetStream::ReadBytes(int32_t n) {
  // The sign is tested before the cast, and a failed read leaves the position unchanged.
  if (n < 0 || static_cast<size_t>(n) > Remaining()) throw ReadError();
  std::string out = bytes_.substr(pos_, static_cast<size_t>(n));
  pos_ += static_cast<size_t>(n);
  return out;
}
int32_t WidgetStream::ReadI32() {
  const std::string b = ReadBytes(4);
  uint32_t u = 0;
  // Without the uint8_t cast a byte such as 0x80 could be sign-extended and set all the higher
  // bits.
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<uint8_t>(b[i])) << (8 * i);
  return static_cast<int32_t>(u);
}
uint16_t WidgetStream::ReadU16() {
  const std::string b = ReadBytes(2);
  return static_cast<uint16_t>(static_cast<uint8_t>(b[0]) | (static_cast<uint8_t>(b[1]) << 8));
}
uint8_t WidgetStream::ReadU8() { return static_cast<uint8_t>(ReadBytes(1)[0]); }
