/*
 * Cuts one field out of separated text and reads a decimal integer, with bad input giving an empty
 * text or 0.
 */
#include "res/text_pieces.h"

std::string GetDelimitedField(std::string_view text, int n, char sep) {
  if (n < 1) return {};
  size_t start = 0;
  for (int field = 1;; ++field) {
    const size_t end = text.find(sep, start);
    // Tested before the missing separator, so the last field still counts: "a;b" gives "b" for
    // field 2 and nothing for 3.
    if (field == n) return std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return {};
    start = end + 1;
  }
}

int32_t StrToIntOrZero(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return 0;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    v = v * 10 + (text[i] - '0');
    // Checked at every digit, so a long number cannot overflow v. 2147483648 passes here because
    // it is valid after a minus; without one the range check below answers 0.
    if (v > 2147483648LL) return 0;
  }
  if (negative) v = -v;
  if (v > 2147483647LL || v < -2147483648LL) return 0;
  return static_cast<int32_t>(v);
}
