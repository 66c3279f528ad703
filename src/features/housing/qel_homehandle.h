// The state of the houses: the house of the current map and its flags.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>
#include <map>

class Tqel_homeHandle {
 public:
  // Set while the current map is a house map.
  bool HouseMap = false;
  // The current house's number of loan instalments (the home layout sets it).
  uint8_t LoanInstalments = 0;
  // The kind byte of each home map's house, as the house messages fill it.
  std::map<int32_t, uint8_t> HouseKinds;
  // Selects the house of a home map; answers its kind byte (0 unknown).
  int32_t SelectHouseOfMap(int32_t map) {
    const auto it = HouseKinds.find(map);
    return it == HouseKinds.end() ? 0 : it->second;
  }
  // The door under the own character on a home scene map, and its target.
  bool DoorHover = false;
  int32_t HoverDoorMap = 0;
  // The houses the own role may enter (the house messages fill it).
  std::map<int32_t, bool> EnterableHouses;
  // A press on a house map goes to the house first; the house sets
  // Consumed when it took it (nothing in a house takes one yet).
  uint8_t Consumed = 0;
  int32_t Presses = 0;
  void Press(int32_t /*x*/, int32_t /*y*/) { ++Presses; }
  bool MayEnterHouse(int32_t map) const {
    const auto it = EnterableHouses.find(map);
    return it != EnterableHouses.end() && it->second;
  }
};

// The house state; created by the world set-up.
extern Tqel_homeHandle* HouseState;
