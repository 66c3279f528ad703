// Takes arbitrary bytes as the flash-picture table: a table outside the
// format is refused whole, every record of an accepted one has its slot,
// and no key (inside or outside 1..count) loads a slot it does not own.
#include <cstdint>
#include <cstdlib>

#include "world/ground/flashpicmanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFlashPicManager table;
  const bool ok = table.ReadTable(std::vector<uint8_t>(data, data + size));
  if (table.Records.size() != table.Slots.size()) std::abort();
  if (!ok && !table.Records.empty()) std::abort();
  if (ok && 4 + table.Records.size() * FlashPicRecord::Size > size) std::abort();
  for (const FlashPicRecord& r : table.Records) {
    if (r.Archive.size() > 50 || r.Entry.size() > 50 || r.Name.size() > 128) std::abort();
    // No archive is under the (empty) data folder: nothing loads.
    if (table.LoadPictureSlot(r.Key) != nullptr) std::abort();
  }
  for (int32_t key : {0, -1, INT32_MIN, INT32_MAX, static_cast<int32_t>(table.Records.size()) + 1})
    if (table.LoadPictureSlot(key) != nullptr || table.GetSlot(key) != nullptr) std::abort();
  return 0;
}
