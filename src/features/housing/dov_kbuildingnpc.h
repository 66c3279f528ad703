// The home object placer: the building objects stored for each home slot and
// the objects placed on the home map shown. Grown in place by housing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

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
};

// The home object placer; made by the first home map shown and kept until
// the program ends.
extern TDOV_KBuildingNPC* HomeBuildings;
