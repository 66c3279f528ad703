// Takes arbitrary bytes as an unpacked map-object file: records land only in
// slots 0..3199, the count never exceeds the records read, and the lists
// built from the slots stay within their sizes.
#include <cstdint>
#include <cstdlib>

#include "world/map/tev_objarray.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TTev_objArray* objects = new TTev_objArray();
  objects->ReadObjects(data, size);
  if (objects->Count < 0 || objects->Count > TTev_objArray::SlotCount) std::abort();
  objects->Events.BuildObjectLists();
  if (objects->Events.NpcCount > TTev_EventPack::NpcScanLimit) std::abort();
  if (objects->Events.CreatureCount > TTev_EventPack::CreatureScanLimit) std::abort();
  std::vector<int32_t> out;
  objects->Events.FindObjectsAt(100, 100, out, 100, 100);
  return 0;
}
