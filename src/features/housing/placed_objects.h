// The objects placed on a home or headquarters layout, as the map view
// sorts them: each with the depth point its layout stores.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct LayoutPlacedObject {
  int32_t DepthX = 0;
  int32_t DepthY = 0;
  // The headquarters building the entry stands for (its index in the
  // building table, which a battle copies into its object table); -1 none.
  int32_t ObjectIndex = -1;
};

// The indices of the placed objects the map view collects (at most 2500).
inline void CollectLayoutObjects(const std::vector<LayoutPlacedObject>& placed, std::vector<int32_t>& out) {
  for (size_t i = 0; i < placed.size() && i < 2500; ++i) out.push_back(static_cast<int32_t>(i));
}
