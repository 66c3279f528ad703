// Small rules on bits, texts and numbers, line geometry, and the program's
// version and host address. Texts are GBK byte strings: a character is one
// byte below 0x80 or two bytes, and everything here works on bytes.
// Positions count from 1. Checked arithmetic raises RangeError,
// OverflowError or DivisionError and then has changed nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// '0'..'9'.
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// --- Bits and bytes ------------------------------------------------------------
// True when every bit of mask is set in value.
inline bool HasBits32(uint32_t value, uint32_t mask) { return (value & mask) == mask; }
inline bool HasBits16(uint16_t value, uint16_t mask) { return (value & mask) == mask; }
inline bool HasBits8(uint8_t value, uint8_t mask) { return (value & mask) == mask; }
inline bool ByteIsOne(uint8_t value) { return value == 1; }
// True when the first byte is 1; an empty string raises RangeError.
bool FirstByteIsOne(const std::string& bytes);

// --- Texts and numbers -------------------------------------------------------
// The decimal integer in text: leading blanks and one sign allowed, nothing
// may follow the digits. 0 when there is no such number or it does not fit
// 32 bits.
int32_t StrToIntOrZero(const std::string& text);
// 1..255 bytes, every one a digit. False when empty; over 255 bytes raises
// RangeError.
bool IsAllDigits(const std::string& text);
// The text without its leading and trailing blanks: bytes 0..32 and the
// full-width space A1 A1, in any mix; blanks inside stay.
std::string TrimBlankText(const std::string& text);
// After trimming bytes 0..32 at both ends, every byte is a digit (also true
// when nothing remains).
bool IsTrimmedDigits(const std::string& text);
// The bytes 0..32 removed from both ends.
std::string TrimBlanks(const std::string& text);
// Without any 0x20 byte and with A..Z lowered byte by byte.
std::string StripSpacesLower(const std::string& text);
std::string CopyText(const std::string& text);
std::string ReverseText(const std::string& text);
// The n-th field (from 1) of text split at separator; the end of the text
// ends the last field. Empty for an empty text or when there are fewer than
// n fields.
std::string GetDelimitedField(const std::string& text, int n, char separator);
// The 1-based position of the last occurrence of c among the first 255 bytes
// of text; 0 when it does not occur there. Loaders cut a file name out of a
// path with it (between the last '\\' and the last '.').
int32_t LastCharPos(char c, const std::string& text);
// Days, hours and minutes of a number of seconds, each followed by its unit
// word ("天", "小时", "分") and left out when 0. Seconds are not shown.
std::string SecondsToDurationText(int64_t seconds);
// When value < 10^(digits+1): result := prefix + value written with at least
// `digits` digits (5..10; any other count writes 8). Otherwise result keeps
// what it held. A digit count of 9 or more raises RangeError.
void PrefixedNumberText(const std::string& prefix, int32_t value, int digits, std::string& result);
// The account name sent at login. Blanks (0..32) at both ends are dropped
// first. A numeric account below 1,000,000,000 becomes prefix + at least 8
// digits; a short mixed account "letters digits" becomes its lowered letters,
// blanks removed, + the number with at least 8 digits; anything else stays as
// typed (trimmed). An account that is empty after trimming is refused: the
// result is empty and the answer false.
bool NormaliseAccount(const std::string& account, const std::string& prefix, std::string& result);
// Inserts carriage returns (13) so the text fits lines of `width` columns
// (1..255); a byte below 0x7F takes one column, any other byte starts a
// two-byte character of two columns; the last byte never starts a new line.
// A width outside 1..255 or a text over 65,535 bytes raises RangeError.
void WrapText(std::string& text, int width);
// At most n bytes of the text, never ending inside a two-byte character.
std::string CutGbkText(const std::string& text, size_t n);
// Sorts ascending, equal bytes keeping their order.
void SortBytes(uint8_t* bytes, size_t count);

// --- Geometry --------------------------------------------------------------------
struct LinePoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const LinePoint&) const = default;
};
// The point n steps from (x0, y0) towards (x1, y1) along the axis with the
// larger step; the other coordinate follows the line (integer division
// towards zero). No extent along the stepping axis raises DivisionError;
// leaving 32 bits raises OverflowError.
LinePoint StepAlongLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t sx, int32_t sy,
                        int32_t n);
// Column (i-1) mod w and row (i-1) div w, both from 0. An index of 0 raises
// OverflowError, a width of 0 DivisionError.
void IndexToColRow(uint32_t width, uint32_t index, uint32_t& column, uint32_t& row);
// 0 when B = A; else 1 right/up, 2 right/down, 3 left/down, 4 left/up (screen
// y grows downwards), points on an axis taking the lowest number that fits.
int QuadrantOf(int32_t ax, int32_t ay, int32_t bx, int32_t by);
// (b div 2) * 65,536 + w.
inline uint32_t IdFromWordAndByte(uint16_t w, uint8_t b) {
  return static_cast<uint32_t>(b / 2) * 65536u + w;
}

// --- Version and host ------------------------------------------------------------
// The program's version record; FileVersion is sent with the login request.
struct TFileVersion {
  std::string FileVersion;
};
extern TFileVersion ClientVersion;

// The version text of a file: the program's own file answers its build
// version; an empty name, a missing file or any other file answers empty.
// Never throws.
void ReadFileVersion(const std::string& fileName, std::string& result);
// The last IPv4 address (of at most the first 11) the local host name
// resolves to, or empty. Never throws.
void LocalIpAddress(std::string& result);
