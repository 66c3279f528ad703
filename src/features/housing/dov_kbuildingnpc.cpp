#include "features/housing/dov_kbuildingnpc.h"

#include "features/housing/npc_modules.h"
#include "platform/errors.h"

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

uint8_t TDOV_KBuildingNPC::TemplateOfSlot(int32_t slot) const {
  if (slot < 1 || slot > static_cast<int32_t>(MaxStoredObjects)) throw RangeError("an object slot outside 1..120");
  const size_t i = static_cast<size_t>(slot - 1);
  return i < Placed.size() ? Placed[i].Template : 0;
}

void TDOV_KBuildingNPC::AddStockCount(TDOV_HomeWorkForm* window, int32_t group, int32_t count) {
  if (group < 1 || group > static_cast<int32_t>(StockGroups)) return;
  StockCounts[static_cast<size_t>(group - 1)] += count;
  if (window != nullptr) ++window->StockRefreshes;
}
