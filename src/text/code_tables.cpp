/*
 * Converts text between GB2312 and Big5 by turning each accepted byte pair into a table index and
 * writing the two bytes stored there. Both converters walk the text once from the front and share
 * the helpers for NUL blocks and for a last byte without a partner. The entry setters write to the
 * same global tables, so a patch changes every later conversion.
 */
#include "text/code_tables.h"

#include <algorithm>
#include <limits>

namespace {

// A NUL opens a six-byte block (the NUL and five bytes) that passes unchanged:
// texts carry small binary fields after a NUL.
constexpr size_t kNulBlockLength = 6;

bool IsGbkLead(uint8_t b) { return b >= 0x81 && b <= 0xFE; }
bool IsGbkTrail(uint8_t b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

void AppendCode(std::string& out, uint16_t code) {
  out.push_back(static_cast<char>(code >> 8));
  out.push_back(static_cast<char>(code & 0xFF));
}

// Copies the NUL block at `pos`; returns the position after it.
size_t CopyNulBlock(std::string_view text, size_t pos, std::string& out) {
  // A block cut short by the end of the text is copied as far as it goes, so the position never
  // passes the end.
  const size_t n = std::min(kNulBlockLength, text.size() - pos);
  out.append(text.substr(pos, n));
  return pos + n;
}

uint8_t ByteAt(std::string_view text, size_t pos) { return static_cast<uint8_t>(text[pos]); }

// The byte after `pos`, or a space at the end of the text.
uint8_t NextOrSpace(std::string_view text, size_t pos) {
  // A space is no trail byte in either code, so a lead byte at the very end is copied alone.
  return pos + 1 < text.size() ? ByteAt(text, pos + 1) : uint8_t{0x20};
}

}  // namespace

bool IsGbChar(uint8_t lead, uint8_t trail) {
  return lead >= 0xA1 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE;
}

bool IsBig5Char(std::string_view text) {
  if (text.size() < 2) return false;
  const uint8_t lead = ByteAt(text, 0);
  const uint8_t trail = ByteAt(text, 1);
  return lead >= 0xA1 && ((trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE));
}

int32_t GbCodeIndex(uint8_t lead, uint8_t trail) {
  // By the formula the pair 0xDE 0xB9 would give 61 * 94 + 24 = 5758; the list sends it to 13000
  // instead, so it is searched first.
  for (const GbSpecialPair& p : GbSpecialPairs) {
    if (p.lead == lead && p.trail == trail) return p.index;
  }
  return (int32_t{lead} - 0xA1) * 94 + (int32_t{trail} - 0xA1);
}

int32_t Big5CodeIndex(uint8_t lead, uint8_t trail) {
  const int32_t base = (int32_t{lead} - 0xA1) * 157;
  if (trail >= 0x40 && trail <= 0x7E) return base + (trail - 0x40);
  // The high trail bytes follow the 63 low ones: 0xA1 gives base + 63, 0xFE gives base + 156.
  if (trail >= 0xA1 && trail <= 0xFE) return base + 63 + (trail - 0xA1);
  return -1;
}

std::string CodeToBytes(uint16_t code) {
  std::string out;
  AppendCode(out, code);
  return out;
}

std::string GbToBig5(std::string_view text, bool convert) {
  if (text.empty() || !convert) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    const uint8_t lead = ByteAt(text, pos);
    if (lead == 0) {
      pos = CopyNulBlock(text, pos, out);
      continue;
    }
    const uint8_t trail = NextOrSpace(text, pos);
    if (IsGbChar(lead, trail)) {
      const int32_t index = GbCodeIndex(lead, trail);
      // No range test is needed: the formula reaches at most 86 * 94 + 93 = 8177 and the special
      // index is 13000, the table's last.
      AppendCode(out, GbToBig5Table[index]);
      pos += 2;
    } else if (IsGbkLead(lead) && pos + 1 < text.size() && IsGbkTrail(trail)) {
      // A GBK character outside GB2312 has no Big5 entry; it stays one unit so
      // that its trail byte is never read as the lead byte of the next character.
      out.append(text.substr(pos, 2));
      pos += 2;
    } else {
      out.push_back(static_cast<char>(lead));
      pos += 1;
    }
  }
  return out;
}

std::string Big5ToGb(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    const uint8_t lead = ByteAt(text, pos);
    if (lead == 0) {
      pos = CopyNulBlock(text, pos, out);
      continue;
    }
    const uint8_t trail = NextOrSpace(text, pos);
    const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    if (IsBig5Char(std::string_view(pair, 2))) {
      const int32_t index = Big5CodeIndex(lead, trail);
      // Lead 0xFE with trail 0xFE gives 93 * 157 + 156 = 14757, the last entry. Lead 0xFF starts
      // at 14758, fails here and is copied as a single byte.
      if (index >= 0 && index < kBig5ToGbTableSize) {
        AppendCode(out, Big5ToGbTable[index]);
        pos += 2;
        continue;
      }
    }
    out.push_back(static_cast<char>(lead));
    pos += 1;
  }
  return out;
}

bool SetGbToBig5Entry(int32_t index, int32_t code) {
  if (index < 0 || index >= kGbToBig5TableSize) return false;
  if (code < 0 || code > 0xFFFF) return false;
  GbToBig5Table[index] = static_cast<uint16_t>(code);
  return true;
}

bool SetBig5ToGbEntry(int32_t index, int32_t code) {
  if (index < 0 || index >= kBig5ToGbTableSize) return false;
  Big5ToGbTable[index] = (code < 0 || code > 0xFFFF) ? kNoCounterpartCode : static_cast<uint16_t>(code);
  return true;
}

int32_t HexToInt(std::string_view text) {
  int64_t value = 0;
  for (const char c : text) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return 0;
    }
    value = value * 16 + digit;
    // Capping after each digit keeps the 64-bit value from overflowing however long the text is;
    // the scan goes on, so a bad character further on still gives 0.
    if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
  }
  return static_cast<int32_t>(value);
}
