/*
 * Converts between the bytes of a tips file and a list of records. Reading takes the smaller of
 * the stored count and the whole records present, then cuts each record at fixed offsets; writing
 * lays down the same offsets, so both directions must change together.
 */
#include "windows/tip_file.h"

#include <algorithm>

namespace {

constexpr size_t kTipHeader = 4;

// A length byte and its bytes within a field of `field` bytes (the length
// byte included).
std::string TipString(std::string_view record, size_t at, size_t field) {
  // A length byte of 9 in a 6-byte field gives 5, so the text never runs into the next field.
  const size_t length = std::min<size_t>(static_cast<uint8_t>(record[at]), field - 1);
  return std::string(record.substr(at + 1, length));
}

void PutTipString(std::string& out, const std::string& s, size_t field) {
  const size_t length = std::min(s.size(), field - 1);
  out.push_back(static_cast<char>(length));
  out.append(s, 0, length);
  // Zero padding keeps the field at full width, whatever the string's length.
  out.append(field - 1 - length, '\0');
}

}  // namespace

std::vector<TipRecord> ReadTipFile(std::string_view bytes) {
  std::vector<TipRecord> tips;
  if (bytes.size() < kTipHeader) return tips;
  const size_t count = static_cast<uint8_t>(bytes[2]) | static_cast<size_t>(static_cast<uint8_t>(bytes[3])) << 8;
  const size_t fit = (bytes.size() - kTipHeader) / TipRecord::kSize;
  const size_t n = std::min(count, fit);
  tips.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const std::string_view r = bytes.substr(kTipHeader + i * TipRecord::kSize, TipRecord::kSize);
    tips.push_back({TipString(r, 0, 6), TipString(r, 6, 41), TipString(r, 47, 256)});
  }
  return tips;
}

std::string TipFileBytes(const std::vector<TipRecord>& tips) {
  const size_t n = std::min<size_t>(tips.size(), 0xFFFF);
  std::string out{0, 0, static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)};
  for (size_t i = 0; i < n; ++i) {
    PutTipString(out, tips[i].Number, 6);
    PutTipString(out, tips[i].Title, 41);
    PutTipString(out, tips[i].Text, 256);
    // Completes the record: 6 + 41 + 256 + 256 = 559 bytes, the step the reader uses.
    out.append(256, '\0');
  }
  return out;
}
