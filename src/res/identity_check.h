// The resident identity-number check of the real-name registration, and a
// small bit-field writer. The number and the holder's name are personal data:
// nothing here logs or stores them, and callers must not either.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// Checks an 18-character identity number and whether its holder is of age
// on today's local date (CurrentClock). The first failing rule gives the code:
// 1 not 18 characters, or a non-digit among the first 17; 2 century not
// 18..20; 3 month not 1..12; 4 day not 1..31 in a 31-day month; 5 day not
// 1..30 in a 30-day month; 6 day not valid in February; 7 wrong check
// character (a lower-case "x" counts as "X"); 8 holder not yet of age (the
// 18th birthday itself still gives 8); 0 valid and of age.
int IdentityNumberCheck(std::string_view number);

// Writes value into the bits that mask selects, both shifted left by
// bitOffset mod 8, in the 16-bit little-endian word at byte bitOffset div 8.
// Always touches two bytes: throws RangeError when the buffer does not hold
// both (or the offset is negative).
void SetBitField(std::span<uint8_t> buffer, uint16_t mask, int bitOffset, uint8_t value);
