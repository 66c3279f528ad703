// A cursor over a server message's payload for the world handlers: every
// read is checked against the bytes present and raises RangeError when the
// payload ends first, so a short record ends the handling of the message
// without touching what follows it. The battle messages read with the
// reader's short-field mode instead (see ReadShortFieldsAsZero).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/errors.h"

// Map points are 16-bit pixels on every map (0..65535). A server's 32-bit
// point outside that range is refused before use: the sums that place what
// stands there (a stall's sign, a firework's origin, a mark on the world map)
// would overflow.
constexpr int32_t kMaxMapPixel = 65535;
inline bool IsMapPoint(int32_t x, int32_t y) { return x >= 0 && x <= kMaxMapPixel && y >= 0 && y <= kMaxMapPixel; }

class MessageReader {
 public:
  explicit MessageReader(const std::string& payload, size_t at = 0) : p_(payload), at_(at) {}

  // The battle messages' rule: a 16-bit or 32-bit field that the payload
  // cuts short reads as 0 and a skip may run past the end; the cursor still
  // moves by the field's width, so the fields after it are short too. A
  // single byte or a run of bytes beyond the end still raises RangeError.
  void ReadShortFieldsAsZero() { shortFieldsZero_ = true; }

  size_t Left() const { return at_ < p_.size() ? p_.size() - at_ : 0; }
  bool AtEnd() const { return Left() == 0; }
  size_t Position() const { return at_; }
  // True when a whole record of n bytes follows.
  bool Has(size_t n) const { return Left() >= n; }

  uint8_t U8() {
    Need(1);
    return static_cast<uint8_t>(p_[at_++]);
  }
  uint16_t U16() {
    if (ShortField(2)) return 0;
    Need(2);
    const auto v = static_cast<uint16_t>(static_cast<uint8_t>(p_[at_]) | static_cast<uint8_t>(p_[at_ + 1]) << 8);
    at_ += 2;
    return v;
  }
  int32_t I32() {
    if (ShortField(4)) return 0;
    Need(4);
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(p_[at_ + i])) << (8 * i);
    at_ += 4;
    return static_cast<int32_t>(v);
  }
  // A 4-byte id; a negative one ends the handling of the message.
  int32_t Id() {
    const int32_t v = I32();
    if (v < 0) throw RangeError("negative id");
    return v;
  }
  // A 4-byte number that may not be negative (money, prices, amounts); a
  // negative one ends the handling of the message.
  int32_t NonNegative() {
    const int32_t v = I32();
    if (v < 0) throw RangeError("negative value");
    return v;
  }
  // A length byte and that many text bytes.
  std::string ShortString() { return Bytes(U8()); }
  // An 8-byte IEEE double, little-endian (dates and day counts).
  double Double() {
    Need(8);
    uint64_t bits = 0;
    for (size_t i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(static_cast<uint8_t>(p_[at_ + i])) << (8 * i);
    at_ += 8;
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  std::string Bytes(size_t n) {
    Need(n);
    std::string s = p_.substr(at_, n);
    at_ += n;
    return s;
  }
  std::string Rest() {
    std::string s = at_ < p_.size() ? p_.substr(at_) : std::string();
    at_ = p_.size();
    return s;
  }
  void Skip(size_t n) {
    if (ShortField(n)) return;
    Need(n);
    at_ += n;
  }

 private:
  // In the short-field mode: true (and the cursor moved by n) when fewer
  // than n bytes are left.
  bool ShortField(size_t n) {
    if (!shortFieldsZero_ || Left() >= n) return false;
    at_ += n;
    return true;
  }
  void Need(size_t n) const {
    if (Left() < n) throw RangeError("message ends inside a record");
  }
  const std::string& p_;
  size_t at_;
  bool shortFieldsZero_ = false;
};
