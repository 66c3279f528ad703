/*
 * Draws and cleans texts whose colours change at bracketed runs. DrawMarkupText takes the text up
 * to the next complete run, lays it out from a moving pen, then applies the run's settings to the
 * colours of the pieces after it. StripMarkup and, through it, PlainPlayerText use the same
 * FindRun, so drawing and removing agree on what a run is.
 */
#include "ui/color_markup.h"

#include <algorithm>

#include "text/gk_tpu_chin.h"
#include "ui/gk_grbasic.h"
#include "ui/widget_text.h"

namespace {

// The order must match TextColorTable: ColorByName reads the value there at the index of the name
// found here.
constexpr const char* kColorNames[kTextColorCount] = {
    "Black", "NearBlack", "White", "Red", "DarkRed", "Green", "DarkGreen", "Blue",
    "DarkBlue", "Purple", "DarkPurple", "Pink", "DarkPink", "Yellow", "DarkYellow", "Gold",
    "Orange", "DarkOrange", "Sky", "DarkSky", "LightGray", "Gray", "DarkGray"};

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char ca = a[i], cb = b[i];
    if (ca >= 'A' && ca <= 'Z') ca = static_cast<char>(ca - 'A' + 'a');
    if (cb >= 'A' && cb <= 'Z') cb = static_cast<char>(cb - 'A' + 'a');
    if (ca != cb) return false;
  }
  return true;
}

// A complete run: the first "[[[" and the first "]]]", which must lie after it.
bool FindRun(std::string_view text, size_t& open, size_t& close) {
  open = text.find("[[[");
  close = text.find("]]]");
  return open != std::string_view::npos && close != std::string_view::npos && close > open;
}

// The largest character boundary of a GBK text at or before cut; the first
// boundary after 0 when that is 0.
size_t BoundaryAtOrBefore(std::string_view s, size_t cut) {
  // A high byte counts as two bytes only when another follows, so a lone one at the end is one
  // byte long.
  size_t at = 0, last = 0;
  while (at < s.size()) {
    const size_t next = at + ((static_cast<uint8_t>(s[at]) >= 0x80 && at + 1 < s.size()) ? 2 : 1);
    if (next > cut) break;
    last = next;
    at = next;
  }
  // The result is never 0, because the caller's loop must shorten its segment each time: a cut of
  // 1 inside a leading double-byte character gives 2.
  if (last == 0) {
    return (!s.empty() && static_cast<uint8_t>(s[0]) >= 0x80 && s.size() > 1) ? 2 : 1;
  }
  return last;
}

}  // namespace

std::optional<uint16_t> ColorByName(std::string_view name) {
  for (int i = 0; i < kTextColorCount; ++i)
    if (SameText(name, kColorNames[i])) return TextColorTable[i];
  return std::nullopt;
}

void DrawMarkupText(Surface& target, int32_t x, int32_t y, int32_t width, uint16_t textColor,
                    uint16_t backColor, int32_t fontSize, std::string_view text) {
  if (text.empty()) return;
  WidgetPoint cell{8, 15};
  GetFontCellSize(fontSize, cell);
  const int32_t cw = cell.x, ch = cell.y;
  const int32_t n = cw > 0 ? width / cw : 0;
  int32_t penX = x, penY = y;
  auto draw = [&](std::string_view piece) {
    if (piece.empty()) return;
    DrawWidgetText(target, {0, penX, penY, 0, textColor, backColor, width, ch, std::string(piece), true});
  };
  std::string_view rest = text;
  while (!rest.empty()) {
    size_t open = 0, close = 0;
    if (!FindRun(rest, open, close)) {
      draw(rest);
      return;
    }
    std::string_view segment = rest.substr(0, open);
    while (!segment.empty()) {
      const auto len = static_cast<int32_t>(segment.size());
      // The arithmetic below divides by n, so this case must leave the loop first.
      if (n < 1) {
        // No whole cell fits: the renderer wraps the piece itself.
        draw(segment);
        penX += len * cw;
        break;
      }
      // With n 10 and 14 bytes, r is 1: the first 4 bytes are drawn and the pen drops to the next
      // line. The other 10 give r 0 and c 9, so the pen moves on 10 cells.
      const int32_t c = (len - 1) % n;
      const int32_t r = (len - 1) / n;
      size_t take = r > 0 ? static_cast<size_t>(len - n) : segment.size();
      if (take < segment.size()) take = BoundaryAtOrBefore(segment, take);
      draw(segment.substr(0, take));
      if (r > 0) {
        penX = x;
        penY += ch;
      } else {
        penX += (c + 1) * cw;
      }
      segment.remove_prefix(std::min(take, segment.size()));
    }
    const std::string_view content = rest.substr(open + 3, close - open - 3);
    rest.remove_prefix(close + 3);
    size_t at = 0;
    // Each blank ends a setting. An empty setting or one without "=" is skipped, and after the
    // last one "at" lies beyond the content's size, which ends the loop.
    while (at <= content.size()) {
      size_t blank = content.find(' ', at);
      if (blank == std::string_view::npos) blank = content.size();
      const std::string_view setting = content.substr(at, blank - at);
      at = blank + 1;
      const size_t eq = setting.find('=');
      if (eq == std::string_view::npos) continue;
      const std::string_view name = setting.substr(0, eq);
      const bool font = SameText(name, "FontColor");
      if (!font && !SameText(name, "BackColor")) continue;
      const auto color = ColorByName(setting.substr(eq + 1));
      if (!color) return;  // an unknown colour ends the drawing
      (font ? textColor : backColor) = *color;
    }
  }
}

std::string StripMarkup(std::string_view text) {
  std::string out(text);
  // The erased length covers both bracket groups: in "a[[[b]]]c" open is 1 and close 5, so 7 bytes
  // go and "ac" stays.
  size_t open = 0, close = 0;
  while (FindRun(out, open, close)) out.erase(open, close + 3 - open);
  return out;
}

std::string PlainPlayerText(std::string_view text) {
  const std::string bare = StripMarkup(text);
  std::string out;
  out.reserve(bare.size());
  for (size_t i = 0; i < bare.size(); ++i) {
    const auto c = static_cast<uint8_t>(bare[i]);
    if (c < 0x80) {
      if (c >= 0x20 && c != 0x7F) out += static_cast<char>(c);
      continue;
    }
    if (c == 0x80 || c == 0xFF || i + 1 >= bare.size()) continue;
    const auto t = static_cast<uint8_t>(bare[i + 1]);
    // Only the lead byte is dropped and its follower is judged by itself next, so 0x81 0x20 still
    // leaves the blank.
    if (t < 0x40 || t == 0x7F || t == 0xFF) continue;
    out += bare.substr(i, 2);
    // The trail byte is passed over here, or it would be read again as a character of its own.
    ++i;
  }
  return out;
}
