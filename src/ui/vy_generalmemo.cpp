#include "ui/vy_generalmemo.h"

#include <algorithm>

namespace {

// The largest character boundary of a GBK text at or below limit; at least
// the first character.
size_t BoundaryAtOrBelow(std::string_view s, size_t limit) {
  size_t i = 0;
  while (i < s.size()) {
    const size_t w = static_cast<uint8_t>(s[i]) >= 0x80 ? 2 : 1;
    if (i + w > limit) break;
    i += w;
  }
  if (i == 0) i = std::min<size_t>(static_cast<uint8_t>(s[0]) >= 0x80 ? 2 : 1, s.size());
  return i;
}

}  // namespace

void Tvy_GeneralMemo::SetText(std::string_view text) {
  Clear();
  if (text.empty()) return;
  Lines.clear();
  const size_t lineBytes = static_cast<size_t>(std::max(LineBytes, 0));
  while (!text.empty()) {
    const size_t cr = text.find('\r');
    if (cr == std::string_view::npos) break;
    size_t take = cr + 1;  // through the carriage return
    // A line longer than LineBytes is cut after LineBytes + 1 bytes, one
    // byte sooner where that would cut a double-byte character in two: its
    // second byte would pair with the next one and garble the rest.
    if (take > lineBytes) take = BoundaryAtOrBelow(text, lineBytes + 1);
    Lines.emplace_back(text.substr(0, take));
    text.remove_prefix(take);
  }
  if (!text.empty()) Lines.emplace_back(text);
  if (Lines.empty()) Lines.assign(1, std::string("\r"));
  const std::string& first = Lines[0];
  CurrentLine = first.substr(0, first.empty() ? 0 : first.size() - 1);
  Measure();
}
