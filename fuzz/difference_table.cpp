// The spot-the-difference table from arbitrary bytes: only a file of the
// exact size with every point inside 640 x 480 is taken, a refusal names
// the file, and a taken table written out reads back the same.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "games/ranto_finderror.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DifferenceTable table{};
  std::string error;
  const bool ok = ReadDifferenceTable(data, size, "dat\\Differ.dat", table, error);
  if (ok != error.empty()) std::abort();
  if (!ok) {
    if (error.find("Differ.dat") == std::string::npos) std::abort();
    return 0;
  }
  if (size != kDifferenceFileSize) std::abort();
  for (const auto& puzzle : table)
    for (const DifferencePoint& p : puzzle)
      if (p.X < 0 || p.X >= 640 || p.Y < 0 || p.Y >= 480) std::abort();
  const auto bytes = WriteDifferenceTable(table);
  if (bytes.size() != size || !std::equal(bytes.begin(), bytes.end(), data)) std::abort();
  return 0;
}
