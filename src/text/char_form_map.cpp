/*
 * Converts GBK text between character forms by pairing its bytes into codes and looking each code
 * up by binary search in one of two tables.
 */
#include "text/char_form_map.h"

#include <algorithm>

uint16_t MapChineseChar(uint16_t gbkCode, ChineseForm form) {
  const CharFormPair* begin = form == ChineseForm::Traditional ? kSimplifiedToTraditional
                                                               : kTraditionalToSimplified;
  const std::size_t count = form == ChineseForm::Traditional ? kSimplifiedToTraditionalCount
                                                             : kTraditionalToSimplifiedCount;
  const CharFormPair* end = begin + count;
  // Finds the first entry not below the code, which relies on the table's order by from. That may
  // be the end or a larger code, so both are tested.
  const CharFormPair* it = std::lower_bound(
      begin, end, gbkCode, [](const CharFormPair& p, uint16_t code) { return p.from < code; });
  return (it != end && it->from == gbkCode) ? it->to : gbkCode;
}

std::string MapChineseForm(std::string_view gbk, ChineseForm form) {
  std::string out(gbk);
  for (std::size_t pos = 0; pos < out.size();) {
    const auto lead = static_cast<uint8_t>(out[pos]);
    if (lead >= 0x81 && lead <= 0xFE && pos + 1 < out.size()) {
      const auto trail = static_cast<uint8_t>(out[pos + 1]);
      if (trail >= 0x40 && trail <= 0xFE && trail != 0x7F) {
        const uint16_t mapped = MapChineseChar(static_cast<uint16_t>(lead << 8 | trail), form);
        out[pos] = static_cast<char>(mapped >> 8);
        out[pos + 1] = static_cast<char>(mapped & 0xFF);
        pos += 2;
        continue;
      }
    }
    // One step only, so that the byte after a lead without a valid trail is tried as a lead
    // itself.
    pos += 1;
  }
  return out;
}
