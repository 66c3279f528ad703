// The placed-object tables of homes: for every house the stored layout as
// the server last sent it, the layout being furnished, its undo copy and the
// snapshot a scene change restores, and one clickable module per entry
// index. Slot 0 mirrors the last layout loaded. Created and freed by the
// home layout engine (TDOV_KDraw), which draws and tests these entries.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>

#include "features/housing/npc_modules.h"
#include "features/housing/placed_objects.h"

class TDOV_KDraw;

class TDOV_KBuildingNPC {
 public:
  static constexpr size_t MaxObjects = 120;
  using Layout = std::array<PlacedObject, MaxObjects>;
  struct HouseSlot {
    Layout Objects{};
    int32_t Count = 0;
  };

  explicit TDOV_KBuildingNPC(TDOV_KDraw* engine);
  TDOV_KBuildingNPC(const TDOV_KBuildingNPC&) = delete;
  TDOV_KBuildingNPC& operator=(const TDOV_KBuildingNPC&) = delete;

  // The house slot of the house the player is in.
  int32_t CurrentSlot = 0;
  // One module per entry index; Clickable from the key.
  std::array<TDOV_NPCModule, MaxObjects> Modules;
  // The stored layouts by slot. A slot is keyed by the whole house map, so
  // two houses never share one; slot 0 mirrors the last layout loaded.
  std::map<int32_t, HouseSlot> HouseSlots;
  int32_t EditCount = 0;
  int32_t BackupCount = 0;
  Layout EditTable{};
  Layout BackupTable{};
  // Keys and anchors of the stored layout at the last scene change, packed
  // from entry 0.
  Layout SnapshotTable{};
  int32_t SnapshotCount = 0;

  // The slot of a map: the map itself for a home map (23xxx, 24xxx), else 0.
  static int32_t SlotOfMap(int32_t map);
  // The slot of the own character's current map.
  static int32_t OwnSlot();
  HouseSlot& Slot(int32_t slot) { return HouseSlots[slot]; }
  // Nothing for a slot never filled.
  const HouseSlot* FindSlot(int32_t slot) const;

  // Adds to the current slot and its slot-0 mirror; the entry index used,
  // -1 when the slot is full.
  int32_t AddToHouse(int32_t key, int32_t a, int32_t b, int32_t blockKind, int32_t extentA, int32_t extentB);
  // Adds to EditTable (carpets 69..74 never block); -1 with the notice
  // "布置物不能超过120件物品" when full.
  int32_t AddToEdit(int32_t key, int32_t a, int32_t b, int32_t blockKind, int32_t extentA, int32_t extentB);
  bool EditTableFull() const;
  // Frees an EditTable entry and gives its piece back to its group.
  void RemoveFromEdit(int32_t index);
  // A stored layout's object (loading from the server) and an edited one
  // (through the placing rules).
  void PlaceObject(uint8_t key, uint8_t a, uint8_t b);
  void PlaceEditedObject(uint8_t key, uint8_t a, uint8_t b);
  void LoadEditFromHouse();
  void SaveEditToHouse();
  void RedrawFromHouse();
  void RedrawFromEdit();
  void ClearHouse();
  void StoreHouseSlot();
  void SnapshotHouse();
  void UpdateModuleFlags();
  void CountHouseGroups();

  // The key of entry slot - 1 of the current house (furniture clicks number
  // their objects from 1); RangeError for a slot outside 1..120.
  uint8_t TemplateOfSlot(int32_t slot) const;

 private:
  TDOV_KDraw* engine_;
};

// BackupTable := EditTable, at a mouse press while furnishing.
void BackupHomeLayout();

// The home's placed objects; made and freed by the home layout engine.
extern TDOV_KBuildingNPC* HomeObjects;
