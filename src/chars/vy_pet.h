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
  // The own pet's record values, as the role's pet record gives them.
  int32_t Money = 0;
  int32_t Growth = 0;
  uint8_t Tameness = 0, Satiety = 0, Fatigue = 0, Learning = 0, Strength = 0, Stamina = 0, Speed = 0;
  uint8_t Condition = 0, Mood = 0, GrowthPoints = 0;
  int32_t LifeSkills[7]{};
  // Set while the pet's bags hold item 58205 (the bag list marks it).
  uint8_t Carries58205 = 0;
};
