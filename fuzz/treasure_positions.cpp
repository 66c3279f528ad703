// The treasure positions file from arbitrary bytes: a refusal names the
// file and leaves the table alone; a taken table holds at most 104
// positions in range and writes back to the same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "stage/treasure_positions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<TreasurePosition> table = {{1, 2, 3}};
  std::string error;
  const bool ok = ReadTreasurePositions(data, size, "dat\\TreasurePos.dat", table, error);
  if (ok != error.empty()) std::abort();
  if (!ok) {
    if (error.find("TreasurePos.dat") == std::string::npos || table.size() != 1) std::abort();
    return 0;
  }
  if (table.size() > kMaxTreasurePositions) std::abort();
  for (const TreasurePosition& p : table)
    if (p.Map < 1 || p.Map > 65535 || p.X < 0 || p.X > 65535 || p.Y < 0 || p.Y > 65535) std::abort();
  const auto bytes = WriteTreasurePositions(table);
  if (bytes.size() != size || !std::equal(bytes.begin(), bytes.end(), data)) std::abort();
  return 0;
}
