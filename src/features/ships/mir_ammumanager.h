// The cannon shots in flight on a sea map.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TMir_AmmuManager {
 public:
  // The shot ids in flight.
  std::vector<int32_t> Shots;
  // Frees all cannon shots.
  void Clear() { Shots.clear(); }
  // The flight sector 0..11 of a thrown shot: the bearing (as a ship's
  // heading) in 30-degree windows, 16..45 being sector 1.
  static int32_t ThrowSector(int32_t direction, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
  // The 4-byte ids of the throw's targets near a landing point (none yet).
  std::string TargetsNear(int32_t, int32_t) const { return std::string(); }
  // A snowball effect of the serial ended.
  std::vector<uint32_t> EndedSerials;
  void SerialEnded(uint32_t serial) { EndedSerials.push_back(serial); }
  // The shots and the crackers an event throws (mode, the server's data),
  // kept for the flights.
  uint8_t LastMode = 0;
  std::string LastShots, LastCrackers;
  void HandleShots(uint8_t mode, const std::string& data) {
    LastMode = mode;
    LastShots = data;
  }
  void HandleCrackers(uint8_t mode, const std::string& data) {
    LastMode = mode;
    LastCrackers = data;
  }
};

extern TMir_AmmuManager* ShotManager;
