// The placed-object tables of organisation headquarters: for every
// headquarters (28 slots) the stored layout as the server last sent it,
// the layout being built and its undo copy, and one clickable module per
// clickable key. Slot 0 mirrors the last layout loaded; a headquarters
// battle copies it into the fight's object table. Created and freed by the
// headquarters layout engine (TTev_KDraw), which draws and tests these
// entries.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/housing/npc_modules.h"
#include "features/housing/placed_objects.h"

class TTev_KDraw;

class TTev_KBuildingNPC {
 public:
  static constexpr int32_t MaxObjects = 1500;
  // New objects go only into the first 1,400 entries of EditTable.
  static constexpr int32_t MaxPlaced = 1400;
  static constexpr int32_t SlotCount = 28;
  static constexpr int32_t KeyCount = 163;
  using Layout = std::vector<PlacedObject>;

  explicit TTev_KBuildingNPC(TTev_KDraw* engine);
  TTev_KBuildingNPC(const TTev_KBuildingNPC&) = delete;
  TTev_KBuildingNPC& operator=(const TTev_KBuildingNPC&) = delete;

  // Where the label of the hovered object is anchored (the picture cache
  // writes it).
  int32_t LabelX = 0, LabelY = 0;
  // The 16 clickable keys (beds, cabinets, guardian statues) have one module
  // each; ModuleOfKey gives it, null for every other key.
  static constexpr std::array<uint16_t, 16> ClickableKeys{3,  33, 34, 35, 72,  73,  74,  80,
                                                          93, 94, 95, 96, 97, 160, 161, 162};
  std::array<TTev_NPCModule, 16> Modules;
  TTev_NPCModule* ModuleOfKey(int32_t key);

  std::array<int32_t, SlotCount> HqCounts{};
  int32_t EditCount = 0;
  int32_t BackupCount = 0;

 private:
  std::vector<Layout> slots_;
  // One past the last place of slot 0 that may hold a key: raised wherever
  // slot 0 is written, lowered past the emptied places by LoadedSpan, so
  // that a battle's look-up walks only the places the layout uses and not
  // all 1,500.
  mutable int32_t loadedEnd_ = 0;

 public:
  // The stored layouts, read-only: slot 0 is written only through the
  // members below, which keep its span.
  const std::vector<Layout>& HqSlots = slots_;
  // A place of slot 0 to write (a battle's report, a test's layout); its
  // span then counts up to it.
  PlacedObject& LoadedPlace(int32_t index);
  // A stored layout other than slot 0, as the server sent it (1..27).
  Layout& StoredSlot(int32_t slot);
  Layout EditTable;
  Layout BackupTable;
  // The headquarters' two upgrade flags: objects 43997 and 43999 grow by one
  // cell in each direction in siege battles while they are set.
  uint8_t FirstUpgrade = 0, SecondUpgrade = 0;

  // The slot of a map: (m mod 100) x 2 on 96xx, x 2 + 1 on 97xx, else 0;
  // -1 when that lies outside the 28 slots.
  static int32_t SlotOfMap(int32_t map);
  // The slot of the own character's map, or of the battle while a
  // headquarters battle runs; -1 outside the tables.
  static int32_t CurrentHqSlot();

  // Adds to the current slot and its slot-0 mirror (guardians get their
  // fixed extents in the mirror); the entry index, -1 when full or outside
  // the tables.
  int32_t AddToHq(int32_t key, int32_t a, int32_t b, int32_t blockKind, int32_t extentA, int32_t extentB);
  // Adds to the first 1,400 entries of EditTable; -1 with the notice
  // "布置物不能超过1400个物品" when full.
  int32_t AddToEdit(int32_t key, int32_t a, int32_t b, int32_t blockKind, int32_t extentA, int32_t extentB);
  // Frees an EditTable entry and gives its piece back to its group.
  void RemoveFromEdit(int32_t index);
  void PlaceObject(uint8_t key, uint8_t a, uint8_t b);
  void PlaceEditedObject(uint8_t key, uint8_t a, uint8_t b);
  void LoadEditFromHq();
  void RedrawFromHq();
  void RedrawFromEdit();
  // Empties the current slot and slot 0 (keys only) and all counts.
  void ClearHq();
  // The state the battle reports for entry index of slot 0 and the current
  // slot (indexes outside the table: nothing).
  void SetObjectState(int32_t index, uint8_t state);
  // Copies a stored slot over slot 0 (a battle starts from it).
  void LoadHqCopy(int32_t slot);
  // The key of an entry of the current slot (0 outside).
  int32_t KeyAt(int32_t index) const;
  // One past the last keyed entry of slot 0: the entries a battle copies.
  int32_t LoadedSpan() const;
  static uint16_t ItemIdOfKey(int32_t key);
  static int32_t HeightOfKey(int32_t key);
  static bool IsGuardianKey(int32_t key) { return (key >= 93 && key <= 97) || (key >= 160 && key <= 162); }
  // Rows of template 42, the guardian statues and the altar maps'
  // structures, added to the current slot and slot 0.
  void PlaceFixedObjects();

 private:
  TTev_KDraw* engine_;
};

// BackupTable := EditTable, at a mouse press while building.
void BackupHqLayout();
// Whether EditTable entry index goes into a saved layout: not the guardians,
// not the rows of 42 the client adds, and on the altar maps not 42 and
// 105..154.
bool IsAltarSavable(int32_t index);
// The work window's save button: [147, 5, map u16, (key, A, B)...].
void SendHqLayout();
// The command bar's build button (and a refused layout): [147, 4, map u16]
// on a headquarters map, else the notice "在总坛内才能布置".
void RequestHqBuildMode();

// The headquarters' placed objects; made and freed by the headquarters
// layout engine.
extern TTev_KBuildingNPC* HqObjects;
