#include "net/real48.h"

#include <cmath>

#include "platform/errors.h"

namespace {
constexpr int kBias = 129;
constexpr int kStoredBits = 39;
constexpr uint64_t kHidden = uint64_t{1} << kStoredBits;
}  // namespace

// For 1.0, frexp gives 0.5 and exponent 1, so m40 is 2^39, the stored exponent 129 and the stored
// mantissa 0.
Real48 Real48::FromDouble(double value) {
  if (!std::isfinite(value)) throw OverflowError("48-bit real overflow");
  Real48 r;
  // Negative zero also ends here and loses its sign.
  if (value == 0.0) return r;
  int exp2 = 0;
  const double fraction = std::frexp(std::fabs(value), &exp2);  // [0.5, 1)
  // The 53-bit integer mantissa of the double, then rounded to 40 bits.
  uint64_t m53 = static_cast<uint64_t>(std::ldexp(fraction, 53));
  uint64_t m40 = m53 >> 13;
  const uint64_t rest = m53 & 0x1FFF;
  // The 13 dropped bits are compared with their half, 0x1000; an exact half rounds up only when
  // m40 is odd.
  if (rest > 0x1000 || (rest == 0x1000 && (m40 & 1))) ++m40;
  int exponent = exp2 + 128;  // value = m40 / 2^39 * 2^(exponent - 129)
  // Rounding up forty 1 bits carries to 2^40, so the mantissa is halved and the exponent raised.
  if (m40 == (kHidden << 1)) {
    m40 >>= 1;
    ++exponent;
  }
  // Tested after the carry, which can still lift an exponent of 0 to 1.
  if (exponent <= 0) return r;  // too small: zero
  if (exponent > 255) throw OverflowError("48-bit real overflow");
  r.exponent_ = static_cast<uint8_t>(exponent);
  r.negative_ = value < 0;
  r.mantissa_ = m40 - kHidden;
  return r;
}

Real48 Real48::FromBytes(const std::array<uint8_t, 6>& bytes) {
  Real48 r;
  r.exponent_ = bytes[0];
  if (r.exponent_ == 0) return r;
  uint64_t m = 0;
  // Byte 5 is the most significant, which puts the sign at bit 39.
  for (int i = 5; i >= 1; --i) m = (m << 8) | bytes[i];
  r.negative_ = (m >> kStoredBits) & 1;
  r.mantissa_ = m & (kHidden - 1);
  return r;
}

double Real48::ToDouble() const {
  if (exponent_ == 0) return 0.0;
  const double magnitude =
      std::ldexp(static_cast<double>(mantissa_ | kHidden), exponent_ - kBias - kStoredBits);
  return negative_ ? -magnitude : magnitude;
}

std::array<uint8_t, 6> Real48::Bytes() const {
  std::array<uint8_t, 6> out{};
  if (exponent_ == 0) return out;
  out[0] = exponent_;
  const uint64_t m = mantissa_ | (static_cast<uint64_t>(negative_) << kStoredBits);
  for (int i = 1; i <= 5; ++i) out[i] = static_cast<uint8_t>(m >> (8 * (i - 1)));
  return out;
}
