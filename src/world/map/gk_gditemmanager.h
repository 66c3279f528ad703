// The items lying on the ground of the current map.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>

class Tgk_GdItemManager {
 public:
  int32_t Count = 0;
  // Adds the items near the view to the map view's draw list, and draws
  // every item once more with its name while Ctrl is held (least forms).
  void CollectForDrawing(int32_t, int32_t) {}
  void DrawWithNames(int32_t, int32_t) {}
};

// The ground items; created by the world set-up.
extern Tgk_GdItemManager* GroundItems;
