// The corpses on the current map.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>
#include <vector>

class Tgk_BodyManager {
 public:
  static constexpr int32_t Capacity = 2800;
  // One corpse: its owner (the fallen character), corpse key, second key,
  // place, and state (1 while the own character tries to take from it).
  struct Body {
    int32_t Owner = 0;
    uint16_t Key = 0;
    uint16_t SecondKey = 0;
    int32_t X = 0;
    int32_t Y = 0;
    uint8_t State = 0;
  };
  std::vector<Body> Bodies;
  int32_t Count = 0;
  // Adds a corpse; false (nothing added) when the map holds Capacity.
  bool AddBody(int32_t owner, uint16_t key, uint16_t secondKey, int32_t x, int32_t y);
  // Adds the corpses near the view to the map view's draw list, and draws
  // every corpse over all objects while the corpses-on-top option is on
  // (least forms).
  void CollectForDrawing(int32_t, int32_t) {}
  void DrawAllOnTop(int32_t, int32_t) {}
};

// The corpses; created by the world set-up.
extern Tgk_BodyManager* GroundBodies;
