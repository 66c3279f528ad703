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
  // The ship view: set while the map shows the own ship sailing. ShipX and
  // ShipY: the position of the current ship.
  uint8_t ShipView = 0;
  int32_t ShipX = 0;
  int32_t ShipY = 0;
  // Set while the current ship sails the sea.
  uint8_t SeaFlag = 0;
  // The distance the current ship sailed since the last encounter roll, and
  // its state (7: no encounters).
  float SailedDistance = 0;
  uint8_t CurrentShipState = 0;
  // Set while the own character is on board (the deck view): characters
  // walk their deck positions.
  uint8_t OnBoardMode = 0;
  // Set while the deck view of the own ship is shown.
  uint8_t DeckView = 0;
  // Adds the ships near the view to the map view's draw list; the upper sea
  // layer over the objects and the deck layer of the deck view (least
  // forms).
  void CollectForDrawing(int32_t, int32_t) {}
  void DrawUpperSeaLayer(int32_t, int32_t) {}
  void DrawDeckLayer(int32_t, int32_t) {}
  // How often the arrival step ran.
  int32_t Arrivals = 0;
  // Frees every ship but the own one.
  void FreeOthers();
  // The arrival of the current ship on a ground map that the scene changed
  // to while the own role is aboard.
  void ArriveOnMap() { ++Arrivals; }
};

extern TMir_BoatManager* SeaShips;
