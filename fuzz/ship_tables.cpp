// Arbitrary bytes as the two sea tables: the ship parts (a count the bytes
// cannot hold is refused, the rest is read whole) and the NPC ship homes
// (at most 500 records, look-ups see only whole ones).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "features/ships/ship_tables.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  try {
    const auto parts = ParseShipItemTable(bytes);
    if (4 + parts.size() * ShipItemRecord::Size > size) std::abort();
    for (const auto& p : parts)
      if (p.Name.size() > 20) std::abort();
  } catch (const ReadError&) {
  }
  static SerShipTable homes;
  homes.Parse(bytes);
  const size_t whole = std::min<size_t>(size / SerShipTable::RecordSize, SerShipTable::Capacity);
  if (homes.WholeRecords != static_cast<int32_t>(whole)) std::abort();
  for (int32_t i = 0; i < homes.WholeRecords; ++i) {
    const int32_t at = homes.IndexOf(homes.IdAt(i));
    if (at < 0 || at > i) std::abort();
    if (homes.NameAt(i).size() > 22) std::abort();
  }
  return 0;
}
