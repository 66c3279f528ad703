/*
 * Validates an identity number in stages, from plain shape through birth date and check character
 * to the holder's age, and separately writes masked bits into a byte buffer. The stages build on
 * one another: the digit test comes first because all later arithmetic subtracts '0' from the
 * characters.
 */
#include "res/identity_check.h"

#include "platform/clock.h"
#include "platform/errors.h"
#include "res/text_helpers.h"

namespace {


// The number at 1-based positions pos, pos + 1 (both digits).
int TwoDigits(std::string_view s, size_t pos) { return (s[pos - 1] - '0') * 10 + (s[pos] - '0'); }

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Weights the first 17 digits, sums them and uses the remainder by 11 as an index: a sum of 24
// leaves 2 and calls for 'X'.
char CheckCharacter(std::string_view s) {
  static const int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  static const char kChecks[11] = {'1', '0', 'X', '9', '8', '7', '6', '5', '4', '3', '2'};
  int sum = 0;
  for (int i = 0; i < 17; ++i) sum += (s[i] - '0') * kWeights[i];
  return kChecks[sum % 11];
}

}  // namespace

int IdentityNumberCheck(std::string_view s) {
  if (s.size() != 18) return 1;
  for (size_t i = 0; i < 17; ++i)
    if (!IsDigit(s[i])) return 1;

  // Positions are 1-based: 7 to 10 hold the year, 11 and 12 the month, 13 and 14 the day.
  const int century = TwoDigits(s, 7);
  if (century < 18 || century > 20) return 2;
  const int year = century * 100 + TwoDigits(s, 9);
  const int month = TwoDigits(s, 11);
  const int day = TwoDigits(s, 13);
  char check = s[17];
  if (check == 'x') check = 'X';

  if (month < 1 || month > 12) return 3;
  switch (month) {
    case 4: case 6: case 9: case 11:
      if (day < 1 || day > 30) return 5;
      break;
    case 2:
      if (day < 1 || day > (IsLeapYear(year) ? 29 : 28)) return 6;
      break;
    default:
      if (day < 1 || day > 31) return 4;
      break;
  }
  if (CheckCharacter(s) != check) return 7;

  const LocalDateTime today = CurrentClock().Local();
  const int ofAgeYear = year + 18;
  // The day comparison is strict: someone born 2006-05-10 gets 8 on 2024-05-10 and 0 the day
  // after.
  const bool ofAge = ofAgeYear < today.year ||
                     (ofAgeYear == today.year &&
                      (month < today.month || (month == today.month && day < today.day)));
  return ofAge ? 0 : 8;
}

void SetBitField(std::span<uint8_t> buffer, uint16_t mask, int bitOffset, uint8_t value) {
  if (bitOffset < 0) throw RangeError();
  const size_t at = static_cast<size_t>(bitOffset) / 8;
  // The size is tested first because size() - 2 is unsigned and would wrap for a shorter buffer.
  if (buffer.size() < 2 || at > buffer.size() - 2) throw RangeError();
  const int shift = bitOffset % 8;
  const uint16_t old = static_cast<uint16_t>(buffer[at] | (buffer[at + 1] << 8));
  const uint16_t m = static_cast<uint16_t>(mask << shift);
  const uint16_t v = static_cast<uint16_t>(value << shift);
  // Bits outside the mask keep their old value. Offset 11, mask 7 and value 5 change byte 1 with m
  // = 0x38 and v = 0x28.
  const uint16_t word = static_cast<uint16_t>((v & m) | (old & ~m));
  buffer[at] = static_cast<uint8_t>(word);
  buffer[at + 1] = static_cast<uint8_t>(word >> 8);
}
