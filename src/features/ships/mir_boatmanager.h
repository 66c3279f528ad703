// The ships on the current sea map (may be absent). CurrentShip is the ship
// the own character sails with; FreeOthers keeps only that one.
#pragma once

#include <cstdint>
#include <cstddef>
#include <vector>

class TMir_BoatManager {
 public:
  static constexpr size_t PlayerShipSlots = 2400;
  // The ship the own character sails with (0 none).
  int32_t CurrentShip = 0;
  // The ships on the map (ids).
  std::vector<int32_t> Ships;
  // The ship view: set while the map shows the own ship sailing, with the
  // ship's position.
  uint8_t ShipView = 0;
  int32_t ShipX = 0;
  int32_t ShipY = 0;
  // Frees every ship but the own one.
  void FreeOthers();
};

extern TMir_BoatManager* SeaShips;
