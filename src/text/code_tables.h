// The built-in GB2312 <-> Big5 code tables and the table-driven conversions.
//
// The bitmap font finds every glyph by Big5 code while game text is GBK, so the
// text drawers pass each double-byte character through GbToBig5; typed Big5 text
// comes back through Big5ToGb. Both conversions are one table look-up a character
// and never fail: bytes that form no accepted pair are copied, and characters
// without a counterpart become the marker codes below.
//
// The tables hold their built-in contents from program start, take the font patch
// entries once at start-up (SetGbToBig5Entry, SetBig5ToGbEntry) and are only read
// afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int32_t kGbToBig5TableSize = 13001;
inline constexpr int32_t kBig5ToGbTableSize = 14758;

// A character without a counterpart; converts to two space bytes.
inline constexpr uint16_t kNoCounterpartCode = 0x2020;
// In GbToBig5Table: a Chinese character Big5 lacks (the Big5 white square).
inline constexpr uint16_t kWhiteSquareCode = 0xA1BC;

// Big5 codes by GbCodeIndex (indexes 8178..12999 are reached by patch entries only).
extern uint16_t GbToBig5Table[kGbToBig5TableSize];
// GB codes (GB2312, or GBK beyond it) by Big5CodeIndex.
extern uint16_t Big5ToGbTable[kBig5ToGbTableSize];

// A GB pair whose index is not the formula's.
struct GbSpecialPair {
  uint8_t lead;
  uint8_t trail;
  int32_t index;
};
inline constexpr GbSpecialPair GbSpecialPairs[] = {{0xDE, 0xB9, 13000}};

// A GB2312 double-byte code: lead 0xA1..0xF7, trail 0xA1..0xFE.
bool IsGbChar(uint8_t lead, uint8_t trail);
// False for a text shorter than two bytes; else lead >= 0xA1 (no upper bound) and
// trail in 0x40..0x7E or 0xA1..0xFE.
bool IsBig5Char(std::string_view text);

// (lead - 0xA1) * 94 + (trail - 0xA1), unless the pair is in GbSpecialPairs.
// Meaningful for pairs IsGbChar accepts.
int32_t GbCodeIndex(uint8_t lead, uint8_t trail);
// 157 codes a lead byte (63 low trail bytes 0x40..0x7E, 94 high 0xA1..0xFE);
// -1 for any other trail byte. The lead byte is not tested.
int32_t Big5CodeIndex(uint8_t lead, uint8_t trail);

// The two bytes of a code, high byte first.
std::string CodeToBytes(uint16_t code);

// With the convert flag clear, the text unchanged. Otherwise each GB2312 pair
// becomes the two bytes of its GbToBig5Table entry; other GBK double-byte
// characters are copied whole, as one unit; other bytes are copied. A NUL and the
// five bytes after it are copied unchanged.
std::string GbToBig5(std::string_view text, bool convert);
// Each Big5 pair becomes the two bytes of its Big5ToGbTable entry; other bytes are
// copied one by one. A NUL and the five bytes after it are copied unchanged.
std::string Big5ToGb(std::string_view text);

// Patch entries. Refused (false, table unchanged) for an index outside the table.
// SetGbToBig5Entry also refuses a code outside 0..0xFFFF; SetBig5ToGbEntry stores
// such a code as kNoCounterpartCode.
bool SetGbToBig5Entry(int32_t index, int32_t code);
bool SetBig5ToGbEntry(int32_t index, int32_t code);

// The value of a text of upper-case hexadecimal digits; 0 for an empty text or at
// the first other character (lower-case letters included). A value beyond the
// signed 32-bit range gives INT32_MAX.
int32_t HexToInt(std::string_view text);
