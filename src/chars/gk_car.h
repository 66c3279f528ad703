// A follower of a map character: an escort carriage, a bodyguard or a
// mercenary cart. The owner creates, places and frees it; the follow walk,
// its drawing and its talk are grown by the carts' own feature.
#pragma once

#include "chars/map_follower.h"

class Tgk_Car : public MapFollower {
 public:
  using MapFollower::MapFollower;
  void SetKind(int32_t kind) { Kind = kind; }
  // The tick a newly arrived escort cart was first seen (0: not new).
  uint32_t ArrivedTick = 0;
};
