#include "features/housing/dov_kbuildingnpc.h"

TDOV_KBuildingNPC* HomeBuildings = nullptr;

void TDOV_KBuildingNPC::FurnishSlot(uint8_t slot) {
  PrepareSlot(slot);
  ClearHouse();
  const auto it = Stored.find(slot);
  if (it != Stored.end()) {
    size_t n = 0;
    for (const StoredObject& o : it->second) {
      if (n++ == MaxStoredObjects) break;
      PlaceObject(o.Template, o.CellX, o.CellY);
    }
  }
  UpdateModuleFlags();
}
