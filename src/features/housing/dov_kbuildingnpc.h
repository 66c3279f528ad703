// The home object placer: the building objects stored for each home slot and
// the objects placed on the home map shown. Grown in place by housing.
#pragma once

#include <cstddef>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

class TDOV_HomeWorkForm;

class TDOV_KBuildingNPC {
 public:
  // One stored object of a slot: template, cell x, cell y.
  struct StoredObject {
    uint8_t Template = 0;
    uint8_t CellX = 0;
    uint8_t CellY = 0;
  };
  static constexpr size_t MaxStoredObjects = 120;
  // The objects stored per building slot, as the house messages fill them
  // (at most MaxStoredObjects a slot are placed).
  std::map<uint8_t, std::vector<StoredObject>> Stored;
  // The slot being shown and the objects placed on it.
  uint8_t Slot = 0;
  std::vector<StoredObject> Placed;
  int32_t ModuleFlagUpdates = 0;

  // Takes and prepares a slot.
  void PrepareSlot(uint8_t slot) { Slot = slot; }
  void ClearHouse() { Placed.clear(); }
  void PlaceObject(uint8_t templ, uint8_t cellX, uint8_t cellY) { Placed.push_back({templ, cellX, cellY}); }
  void UpdateModuleFlags() { ++ModuleFlagUpdates; }
  // Prepares the slot, clears the house and places every stored object of
  // the slot (the first MaxStoredObjects), then updates the module flags.
  void FurnishSlot(uint8_t slot);

  // The template of object slot 1..MaxStoredObjects of the current house
  // (0 for a slot holding none); RangeError for a slot outside 1..120.
  uint8_t TemplateOfSlot(int32_t slot) const;
  // The furnishing stock of the 22 furniture template groups.
  static constexpr size_t StockGroups = 22;
  std::array<int32_t, StockGroups> StockCounts{};
  void ClearStockCounts() { StockCounts.fill(0); }
  // Adds to group 1..22 (others ignored) and refreshes the work window.
  void AddStockCount(TDOV_HomeWorkForm* window, int32_t group, int32_t count);
  // The current house's layout into its slot.
  void StoreHouseSlot() { Stored[Slot] = Placed; }
  // The edited objects become the current house's layout.
  void CommitLayout() { StoreHouseSlot(); }
  // Places the current house's objects again from its layout.
  void RebuildHouseObjects() { FurnishSlot(Slot); }
  // The layout as it stood when furnishing began.
  std::vector<StoredObject> Backup;
  void BackupHomeLayout() { Backup = Placed; }
};

// The home object placer; made by the first home map shown and kept until
// the program ends.
extern TDOV_KBuildingNPC* HomeBuildings;
