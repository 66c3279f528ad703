// The tips file "\dat\tip.dat": a 2-byte value the client skips, a 16-bit
// count, then count records of 559 bytes: number (length byte + at most 5
// bytes), title (length byte + at most 40), text (length byte + at most
// 255) and 256 bytes the client does not use. Little-endian, read-only.
//
// What callers rely on:
// - The count is bounded by the file's size: at most (size - 4) div 559
//   records are read, so a count larger than the records present reads
//   the whole records only.
// - A length byte larger than its field is cut to the field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TipRecord {
  static constexpr size_t kSize = 559;
  std::string Number;
  std::string Title;
  std::string Text;
};

// The records of a whole tips file's bytes (empty for a file shorter than
// its header).
std::vector<TipRecord> ReadTipFile(std::string_view bytes);
// The file's bytes for the records (the writer of the data builder and the
// tests); strings longer than their field are cut.
std::string TipFileBytes(const std::vector<TipRecord>& tips);
