/*
 * Small helpers for text, numbers and grid geometry, mostly independent of each other. The longest
 * chain is NormaliseAccount, which trims, tests for digits, converts and pads through the other
 * functions here. Range and arithmetic faults are raised as RangeError, OverflowError or
 * DivisionError, while text that does not fit often gives zero, an empty string or an unchanged
 * result, so callers must know which applies. Text is handled as bytes, with GBK pairs respected
 * where a function says so.
 */
#include "res/text_helpers.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform/errors.h"
#include "platform/system_info.h"
#include "platform/program_file.h"

#ifndef QZ_VERSION_TEXT
#define QZ_VERSION_TEXT ""
#endif

TFileVersion ClientVersion;

namespace {

// Without the cast, bytes from 0x80 up could be negative where char is signed and would count as
// blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

int32_t Checked32(int64_t value) {
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    throw OverflowError();
  return static_cast<int32_t>(value);
}

int32_t CheckedDiv(int32_t a, int32_t b) {
  if (b == 0) throw DivisionError();
  // The 64-bit division matters for the lowest int32 divided by -1: the quotient 2147483648 is
  // then caught as an overflow.
  return Checked32(static_cast<int64_t>(a) / b);
}

std::string FormatInt(const char* format, int64_t value) {
  char text[32];
  std::snprintf(text, sizeof text, format, static_cast<long long>(value));
  return text;
}

}  // namespace

bool FirstByteIsOne(const std::string& bytes) {
  if (bytes.empty()) throw RangeError();
  return bytes[0] == 1;
}

// Takes leading spaces and tabs, one sign and then digits to the very end; a trailing blank or any
// other byte gives 0. Zero can thus mean a real zero, bad text or a number out of range, and
// callers that care must tell these apart themselves.
int32_t StrToIntOrZero(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return 0;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return 0;
    value = value * 10 + (text[i] - '0');
    // The limit is one above the int32 maximum so that "-2147483648" can be read; without the
    // minus sign the check after the loop turns that value into 0. Stopping here also keeps long
    // digit runs from overflowing value.
    if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return 0;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<int32_t>(value);
}

// Strips bytes up to 32 and the double-byte space A1 A1 from both ends, in any mixture. The back
// never passes the front, so a text of blanks only gives an empty string.
std::string TrimBlankText(const std::string& text) {
  const auto wide = [&](size_t at) {
    return at + 1 < text.size() && static_cast<uint8_t>(text[at]) == 0xA1 && static_cast<uint8_t>(text[at + 1]) == 0xA1;
  };
  size_t front = 0;
  for (;;) {
    if (wide(front)) front += 2;
    else if (front < text.size() && static_cast<uint8_t>(text[front]) <= 32) ++front;
    else break;
  }
  size_t back = text.size();
  for (;;) {
    if (back >= front + 2 && wide(back - 2)) back -= 2;
    else if (back > front && static_cast<uint8_t>(text[back - 1]) <= 32) --back;
    else break;
  }
  return text.substr(front, back - front);
}

bool IsAllDigits(const std::string& text) {
  if (text.size() > 255) throw RangeError();
  if (text.empty()) return false;
  return std::all_of(text.begin(), text.end(), IsDigit);
}

std::string TrimBlanks(const std::string& text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

bool IsTrimmedDigits(const std::string& text) {
  const std::string t = TrimBlanks(text);
  // Blank or empty text gives true here, as no byte fails the test; IsAllDigits gives false for
  // empty text.
  return std::all_of(t.begin(), t.end(), IsDigit);
}

std::string StripSpacesLower(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == ' ') continue;
    out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return out;
}

std::string CopyText(const std::string& text) { return text; }

std::string ReverseText(const std::string& text) { return std::string(text.rbegin(), text.rend()); }

// The position is 1-based and 0 means not found: the last a of "banana" is at 6. Only the first
// 255 bytes are searched.
int32_t LastCharPos(char c, const std::string& text) {
  const size_t n = text.size() < 255 ? text.size() : 255;
  for (size_t i = n; i > 0; --i)
    if (text[i - 1] == c) return static_cast<int32_t>(i);
  return 0;
}

// Fields count from 1. In "a,,c" field 2 is empty and field 3 is "c"; field 4 does not exist and
// also comes back empty.
std::string GetDelimitedField(const std::string& text, int n, char separator) {
  if (text.empty() || n < 1) return {};
  size_t start = 0;
  for (int field = 1;; ++field) {
    const size_t end = text.find(separator, start);
    if (field == n) return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (end == std::string::npos) return {};
    start = end + 1;
  }
}

// Parts that are zero are left out and leftover seconds are dropped: 90061 gives one day, one hour
// and one minute, while 59 gives an empty text.
std::string SecondsToDurationText(int64_t seconds) {
  const int64_t days = seconds / 86400;
  const int64_t rest = seconds % 86400;
  const int64_t hours = rest / 3600;
  const int64_t minutes = rest % 3600 / 60;
  std::string text;
  if (days != 0) text += FormatInt("%lld", days) + "天";
  if (hours != 0) text += FormatInt("%lld", hours) + "小时";
  if (minutes != 0) text += FormatInt("%lld", minutes) + "分";
  return text;
}

// The limit has one digit more than the padding: with digits 5, 42 becomes 00042 and 123456 is
// still written in full, but 1000000 leaves result untouched. Callers must therefore put a
// fallback into result beforehand.
void PrefixedNumberText(const std::string& prefix, int32_t value, int digits, std::string& result) {
  if (digits >= 9) throw RangeError();
  int64_t limit = 1;
  for (int i = 0; i < digits + 1; ++i) limit *= 10;
  if (value >= limit) return;
  const char* format = "%.8lld";
  switch (digits) {
    case 5: format = "%.5lld"; break;
    case 6: format = "%.6lld"; break;
    case 7: format = "%.7lld"; break;
    case 8: format = "%.8lld"; break;
  }
  result = prefix + FormatInt(format, value);
}

bool NormaliseAccount(const std::string& account, const std::string& prefix, std::string& result) {
  // Blanks around the account are a typing slip, not part of the name: left
  // in, they made " 12 " a different (all-zero) account.
  const std::string typed = TrimBlanks(account);
  if (typed.empty()) {
    // An empty account would become the bare prefix and zeros: someone
    // else's login. Refuse it.
    result.clear();
    return false;
  }
  // This is the fallback for the returns below that keep the account as typed, and for numbers
  // that PrefixedNumberText declines.
  result = typed;
  if (IsTrimmedDigits(typed)) {
    // Digits too large for 32 bits are a large account number: it stays as
    // typed, like every account from 1,000,000,000 on.
    const int32_t number = StrToIntOrZero(typed);
    // A zero from text with a nonzero digit means that the number did not fit.
    if (number == 0 && typed.find_first_not_of('0') != std::string::npos) return true;
    PrefixedNumberText(prefix, number, 8, result);
    return true;
  }
  // Letters followed by digits get the digits padded to eight: "Ab 12" becomes "ab00000012". Ten
  // or more characters after the clean-up, or anything but digits after the first digit, keep the
  // typed form.
  const std::string s = StripSpacesLower(typed);
  if (s.size() >= 10) return true;
  size_t firstDigit = 0;
  while (firstDigit < s.size() && !IsDigit(s[firstDigit])) ++firstDigit;
  const std::string letters = s.substr(0, firstDigit);
  const std::string number = s.substr(firstDigit);
  if (number.empty() || !std::all_of(number.begin(), number.end(), IsDigit)) return true;
  result = letters + FormatInt("%.8lld", StrToIntOrZero(number));
  return true;
}

// Inserts CRs so that a line breaks once its column reaches width: "abcdef" with width 3 becomes
// ab, cd and ef. Bytes from 0x7F up are stepped over in pairs, so that a break does not fall
// inside a double-byte character.
void WrapText(std::string& text, int width) {
  if (width < 1 || width > 255 || text.size() > 65535) throw RangeError();
  std::string out = text;
  size_t i = 1;  // 1-based, as the columns are counted
  int column = 1;
  while (i < out.size()) {
    if (out[i - 1] == '\r') column = 1;
    if (column >= width) {
      out.insert(i - 1, 1, '\r');
      ++i;
      column = 1;
    }
    if (static_cast<unsigned char>(out[i - 1]) >= 0x7F) {
      i += 2;
      column += 2;
    } else {
      i += 1;
      column += 1;
    }
  }
  text = std::move(out);
}

void SortBytes(uint8_t* bytes, size_t count) {
  if (bytes == nullptr) return;
  std::stable_sort(bytes, bytes + count);
}

LinePoint StepAlongLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t sx, int32_t sy,
                        int32_t n) {
  // Widened before negating, because the lowest int32 has no positive counterpart in 32 bits.
  const int64_t absX = sx < 0 ? -static_cast<int64_t>(sx) : sx;
  const int64_t absY = sy < 0 ? -static_cast<int64_t>(sy) : sy;
  LinePoint p;
  if (absX >= absY) {
    // The axis with the larger step leads, and the other coordinate follows in proportion, rounded
    // toward zero. From (0,0) to (10,5) with steps 1 and 0 and n 4, x is 4 and y is 4 * 5 / 10 =
    // 2. If the line has no extent on the leading axis, the division raises DivisionError.
    const int32_t along = Checked32(static_cast<int64_t>(n) * sx);
    p.x = Checked32(static_cast<int64_t>(x0) + along);
    const int32_t rise = Checked32(static_cast<int64_t>(y1) - y0);
    const int32_t run = Checked32(static_cast<int64_t>(x1) - x0);
    const int32_t product = Checked32(static_cast<int64_t>(along) * rise);
    p.y = Checked32(static_cast<int64_t>(y0) + CheckedDiv(product, run));
  } else {
    const int32_t along = Checked32(static_cast<int64_t>(n) * sy);
    p.y = Checked32(static_cast<int64_t>(y0) + along);
    const int32_t run = Checked32(static_cast<int64_t>(x1) - x0);
    const int32_t rise = Checked32(static_cast<int64_t>(y1) - y0);
    const int32_t product = Checked32(static_cast<int64_t>(along) * run);
    p.x = Checked32(static_cast<int64_t>(x0) + CheckedDiv(product, rise));
  }
  return p;
}

void IndexToColRow(uint32_t width, uint32_t index, uint32_t& column, uint32_t& row) {
  // The index is 1-based while column and row start at 0: with width 10, index 11 is column 0, row
  // 1. Index 0 would wrap around in the subtraction.
  if (index == 0) throw OverflowError();
  if (width == 0) throw DivisionError();
  column = (index - 1) % width;
  row = (index - 1) / width;
}

int QuadrantOf(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
  if (ax == bx && ay == by) return 0;
  // The tests overlap on the axes and the first match wins: the same y with a larger x is 1, the
  // same x with a larger y is 2, and the same y with a smaller x is 3.
  if (bx >= ax && by <= ay) return 1;
  if (bx >= ax && by >= ay) return 2;
  if (bx <= ax && by >= ay) return 3;
  return 4;
}

void ReadFileVersion(const std::string& fileName, std::string& result) {
  result.clear();
  if (fileName.empty()) return;
  // A Linux executable carries no version resource; the program's own
  // version is fixed when it is built.
  if (IsProgramFile(fileName)) result = QZ_VERSION_TEXT;
}

void LocalIpAddress(std::string& result) {
  result.clear();
  // The host list is walked to at most 11 entries; more are ignored.
  const std::vector<std::string> addresses = LocalIpv4Addresses();
  const size_t count = std::min<size_t>(addresses.size(), 11);
  // Takes the last address walked: the third of three, the eleventh of twenty, and an empty text
  // when there are none.
  if (count > 0) result = addresses[count - 1];
}

// Keeps at most n bytes without splitting a pair: for the bytes 41 B0 A1 and n 2 only 41 is kept.
// A lead byte at the very end of the text counts as one byte.
std::string CutGbkText(const std::string& text, size_t n) {
  size_t at = 0;
  while (at < text.size()) {
    const size_t step = static_cast<uint8_t>(text[at]) >= 0x81 && at + 1 < text.size() ? 2 : 1;
    if (at + step > n) break;
    at += step;
  }
  return text.substr(0, at);
}
