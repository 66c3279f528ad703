// The 48-bit real number format of two of the key schedule's values: one sign
// bit, a 39-bit stored mantissa with a hidden leading 1 (40 significant bits)
// and an 8-bit exponent with bias 129, where exponent 0 means zero. There are
// no denormals, infinities or NaNs.
//
// Arithmetic is done in IEEE double (every Real48 converts to a double
// exactly) and each result is rounded back to 40 bits, ties to even, so both
// ends of the link get bit-identical values.
#pragma once

#include <array>
#include <cstdint>

class Real48 {
 public:
  Real48() = default;
  // Rounds to the nearest Real48 (ties to even). Magnitudes below the
  // smallest normal flush to zero; magnitudes above the largest, infinities
  // and NaN raise OverflowError.
  static Real48 FromDouble(double value);
  // The six bytes as stored: exponent first, sign in the top bit of the last.
  static Real48 FromBytes(const std::array<uint8_t, 6>& bytes);

  double ToDouble() const;  // exact
  std::array<uint8_t, 6> Bytes() const;

  bool IsZero() const { return exponent_ == 0; }
  bool operator==(const Real48& other) const {
    return exponent_ == other.exponent_ && (exponent_ == 0 ||
        (negative_ == other.negative_ && mantissa_ == other.mantissa_));
  }

 private:
  uint8_t exponent_ = 0;
  bool negative_ = false;
  uint64_t mantissa_ = 0;  // the 39 stored bits
};
