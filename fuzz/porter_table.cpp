// Arbitrary bytes as the porter's count table: the reader takes them or
// refuses them whole, and the counts it took answer look-ups.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "res/porter_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<PorterCountRow> rows;
  std::string error;
  if (!ReadPorterCounts(data, size, rows, error)) return 0;
  if (rows.size() * kPorterCountRecordSize != size || rows.size() > kPorterCountMaxRows) __builtin_trap();
  SetPorterCounts(rows);
  for (const PorterCountRow& r : rows) (void)PorterDeliveryCount(r.ItemId);
  if (WritePorterCounts(rows) != std::vector<uint8_t>(data, data + size)) __builtin_trap();
  ForgetPorterCounts();
  return 0;
}
