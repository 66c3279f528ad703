// The corpses on the current map.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>

class Tgk_BodyManager {
 public:
  int32_t Count = 0;
  // Adds the corpses near the view to the map view's draw list, and draws
  // every corpse over all objects while the corpses-on-top option is on
  // (least forms).
  void CollectForDrawing(int32_t, int32_t) {}
  void DrawAllOnTop(int32_t, int32_t) {}
};

// The corpses; created by the world set-up.
extern Tgk_BodyManager* GroundBodies;
