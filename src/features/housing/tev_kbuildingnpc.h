// The building objects of the current organisation headquarters: up to 1,500
// placed buildings (walls, gates, towers, traps, the core building), each
// with its anchor cell (the largest row and column of its rectangle) and
// size. The siege battle copies them into the fight's object table. Grown in
// place by its subsystem.
#pragma once

#include <array>
#include <cstdint>

class TTev_KBuildingNPC {
 public:
  static constexpr int32_t MaxObjects = 1500;
  struct Entry {
    uint16_t ObjectId = 0;
    // 0 = an empty entry.
    uint16_t Code = 0;
    uint16_t Row = 0, Column = 0;
    uint8_t Byte = 0;
    // 2 the ruin, 3 and 4 the damaged looks.
    uint8_t State = 0;
    int32_t Height = 0, Width = 0;
  };
  int32_t ObjectCount = 0;
  std::array<Entry, MaxObjects> Objects{};
  // The headquarters' two upgrade flags: objects 43997 and 43999 grow by one
  // cell in each direction in siege battles while they are set.
  uint8_t FirstUpgrade = 0, SecondUpgrade = 0;

  // Empties the headquarters: every placed object goes.
  void ClearHq() {
    Objects = {};
    ObjectCount = 0;
    FixedPlaced = 0;
  }
  // Places one object of a layout template at the cell (x column, y row);
  // false when the table is full. The template's own size and looks belong
  // to the building subsystem; until then an object covers its one cell.
  bool PlaceObject(uint8_t templateNumber, uint8_t x, uint8_t y) {
    if (ObjectCount >= MaxObjects) return false;
    Entry& e = Objects[static_cast<size_t>(ObjectCount++)];
    e = Entry{};
    e.Code = templateNumber;
    e.Column = x;
    e.Row = y;
    e.Width = 1;
    e.Height = 1;
    return true;
  }
  // The headquarters' fixed structures (walls, gates, the core building)
  // come from the building subsystem's tables; the mark says they were
  // asked for.
  uint8_t FixedPlaced = 0;
  void PlaceFixedObjects() { FixedPlaced = 1; }

  // Sets the state of a placed object (indexes outside the table: nothing).
  void SetObjectState(int32_t index, uint8_t state) {
    if (index >= 0 && index < MaxObjects) Objects[static_cast<size_t>(index)].State = state;
  }
};
