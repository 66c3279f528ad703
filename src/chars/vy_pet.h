// The pet that follows a map character. The owner creates and frees it; its
// follow walk, care values, outings and glow are grown by the pets' feature.
#pragma once

#include "chars/map_follower.h"

class Tvy_Pet : public MapFollower {
 public:
  using MapFollower::MapFollower;
  // Away on an outing, and in training: together they keep the pet from
  // following its owner's walks.
  uint8_t Away = 0;
  uint8_t Training = 0;
  void SetKind(int32_t kind) { Kind = kind; }
};
