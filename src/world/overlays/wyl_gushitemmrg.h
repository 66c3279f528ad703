// The items bursting onto the map: they exist only while items fly; the
// manager is held by GushItems.
#pragma once

#include <cstdint>
#include <vector>

class TWyl_GushItemMrg {
 public:
  // The items in flight (item ids).
  std::vector<int32_t> Items;
  // Frees every item in flight; the manager stays.
  void FreeAll() { Items.clear(); }
  // Adds the items in flight to the map view's draw list, and the frame
  // step after the depth pass (least forms).
  void CollectForDrawing(int32_t, int32_t) {}
  void StepFrame() {}
  // Frees the manager with every item in flight and clears GushItems.
  static void FreeCurrent();
};

extern TWyl_GushItemMrg* GushItems;
