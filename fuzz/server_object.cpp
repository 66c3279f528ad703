// Takes arbitrary bytes as the payload of a server-placed NPC object (after
// its sub-code): a placed object always fits a slot and an NPC list entry.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "world/map/tev_objarray.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TTev_objArray* objects = new TTev_objArray();
  if (objects->Count >= TTev_objArray::SlotCount - 1) {
    objects->Clear();
    objects->Events.BuildObjectLists();
  }
  const int32_t before = objects->Count;
  objects->Events.AddServerObject(41, std::string(reinterpret_cast<const char*>(data), size));
  if (objects->Count < before || objects->Count > before + 1) std::abort();
  if (objects->Events.NpcCount > TTev_EventPack::NpcListSize) std::abort();
  // Slots fill from 0 after each clear, so the placed object is slot `before`.
  if (objects->Count > before && objects->Slots[static_cast<size_t>(before)].Name.size() > 20) std::abort();
  return 0;
}
