/*
 * Checks two unrelated functions: a validator for 18-character identity numbers, which answers 0
 * or the code of the first rule broken, and a writer of masked bits into a byte buffer. The
 * validator's age rule depends on the current date, so its tests install a FakeClock through
 * ScopedClock before the call. The bit writer works on two neighbouring bytes and needs both to
 * exist.
 */
#include "res/identity_check.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/clock.h"
#include "platform/errors.h"

namespace {

TEST(IdentityNumberCheck, CodesOfTheFirstFailingRule) {
  // The date is pinned because the age rule depends on it. The youngest holder expected to pass
  // here was born on 29 February 2004 and is 20 on this day, so code 8 does not interfere with the
  // other rules.
  FakeClock clock(0, {2024, 5, 6, 12, 0, 0, 0});
  ScopedClock scoped(clock);
  struct Case {
    const char* number;
    int code;
  } cases[] = {
      {"11010519491231002X", 0},
      {"11010519491231002x", 0},   // lower-case check character
      {"110105194912310", 1},      // 15 characters
      {"11010519491231002X0", 1},  // 19 characters
      {"", 1},
      {"11010519A91231002X", 1},   // a non-digit among the first 17
      {"1101051949123100 X", 1},
      {"11010517491231002X", 2},   // century 17
      {"11010521491231002X", 2},
      {"110105194913310021", 3},   // month 13
      {"110105194900310021", 3},
      {"110105194901320021", 4},   // 32 January
      {"110105194912000021", 4},   // day 0
      {"110105194904310021", 5},   // 31 April
      {"110105200002290013", 0},   // 29 February 2000
      {"110105200402290012", 0},   // 29 February 2004
      {"110105190002290011", 6},   // 29 February 1900
      {"110105200102290011", 6},   // 29 February 2001
      {"110105200002300011", 6},
      {"110105194912310021", 7},   // wrong check character
      {"11010519491231002Y", 7},
      {"110105199001010010", 0},
      {"110105190012310018", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(IdentityNumberCheck(c.number), c.code) << c.number;
}

TEST(IdentityNumberCheck, OfAgeFromTheDayAfterTheEighteenthBirthday) {
  struct Case {
    LocalDateTime today;
    const char* number;
    int code;
  } cases[] = {
      {{2024, 5, 6}, "110105200605060014", 8},   // turns 18 today
      {{2024, 5, 7}, "110105200605060014", 0},   // from tomorrow on
      {{2024, 5, 5}, "110105200605060014", 8},
      {{2024, 6, 1}, "110105200605060014", 0},   // a later month
      {{2025, 1, 1}, "110105200605060014", 0},   // a later year
      {{2024, 5, 6}, "11010520060507001X", 8},
      {{2023, 12, 31}, "110105200605060014", 8},
  };
  for (const auto& c : cases) {
    // Each row gets its own clock. The scope guard is declared after it, so it is destroyed first
    // and does not outlive the clock it refers to.
    FakeClock clock(0, c.today);
    ScopedClock scoped(clock);
    EXPECT_EQ(IdentityNumberCheck(c.number), c.code)
        << c.number << " on " << c.today.year << "-" << c.today.month << "-" << c.today.day;
  }
}

TEST(SetBitField, WritesMaskedBitsIntoTwoBytes) {
  struct Case {
    const char* what;
    std::array<uint8_t, 3> before;
    uint16_t mask;
    int offset;
    uint8_t value;
    std::array<uint8_t, 3> after;
  } cases[] = {
      {"offset 15 sets bit 7 of byte 1", {0, 0, 0}, 1, 15, 1, {0x00, 0x80, 0x00}},
      {"offset 15 leaves byte 2", {0xFF, 0x00, 0xFF}, 1, 15, 1, {0xFF, 0x80, 0xFF}},
      {"two bits straddle bytes 0 and 1", {0, 0, 0}, 3, 7, 3, {0x80, 0x01, 0x00}},
      {"clearing keeps the rest", {0xFF, 0xFF, 0xFF}, 3, 7, 0, {0x7F, 0xFE, 0xFF}},
      {"value bits outside the mask are ignored", {0, 0, 0}, 1, 0, 0xFF, {0x01, 0x00, 0x00}},
      {"a whole byte at offset 8", {0x11, 0x22, 0x33}, 0xFF, 8, 0xAB, {0x11, 0xAB, 0x33}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::array<uint8_t, 3> buffer = c.before;
    // For mask 3 at offset 7, value 3 shifted by 7 is 0x180: 0x80 lands in byte 0 and 0x01 in byte
    // 1. Clearing the same bits turns 0xFF, 0xFF into 0x7F, 0xFE.
    SetBitField(buffer, c.mask, c.offset, c.value);
    EXPECT_EQ(buffer, c.after);
  }
}

TEST(SetBitField, RefusesABufferWithoutTheSecondByte) {
  std::array<uint8_t, 2> buffer{};
  EXPECT_NO_THROW(SetBitField(buffer, 1, 7, 1));
  // The bounds depend on the offset, not on the bits touched: offset 8 starts in byte 1 and so
  // needs a byte 2, although a one-bit mask would not reach it. The one-byte span below fails at
  // offset 0 for the same reason.
  EXPECT_THROW(SetBitField(buffer, 1, 8, 1), RangeError);
  EXPECT_THROW(SetBitField(std::span<uint8_t>(buffer.data(), 1), 1, 0, 1), RangeError);
  EXPECT_THROW(SetBitField(buffer, 1, -1, 1), RangeError);
}

}  // namespace
