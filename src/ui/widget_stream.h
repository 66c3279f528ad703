// A byte stream for widget layout records: little-endian integers and
// length-prefixed texts. Reads past the end raise ReadError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class WidgetStream {
 public:
  WidgetStream() = default;
  explicit WidgetStream(std::string bytes) : bytes_(std::move(bytes)) {}

  const std::string& Bytes() const { return bytes_; }
  size_t Position() const { return pos_; }
  size_t Remaining() const { return bytes_.size() - pos_; }
  void Rewind() { pos_ = 0; }

  void WriteI32(int32_t v);
  void WriteU16(uint16_t v);
  void WriteU8(uint8_t v);
  void WriteBytes(std::string_view b);
  int32_t ReadI32();
  uint16_t ReadU16();
  uint8_t ReadU8();
  // n bytes; ReadError for a negative n or one past the end.
  std::string ReadBytes(int32_t n);

 private:
  std::string bytes_;
  size_t pos_ = 0;
};
