// The mount of a map character. The owner creates it with Tgk_Man::Mount and
// frees it with Tgk_Man::Dismount; the follow walk, the ride approach and the
// label are grown by the mounts' feature.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "chars/map_follower.h"

struct MountRecord {
  const char* Name;
  int32_t Life;  // game ticks
  uint16_t FoodMax;
  uint16_t TableSpeed;
  uint16_t SpriteId;
  int32_t LastValue;
};
// Indexed by the mount kind 0..5.
extern const std::array<MountRecord, 6> MountTable;

class Tgk_Horse : public MapFollower {
 public:
  using MapFollower::MapFollower;
  uint16_t NameColour = 0xFFFF;
  int32_t SpriteId = 0;
  int32_t Food = 0;
  int32_t FoodMax = 0;
  // Carried with the horse across a scene change; not used by the mount.
  int32_t SecondValue = 0;
  int32_t TableSpeed = 330;
  uint8_t Direction = 4;

  // Takes the kind's row of MountTable; a kind outside 0..5 keeps the
  // horse as it was.
  void SetKind(int32_t kind);
  void StartRidden() { State = 3; }
};
