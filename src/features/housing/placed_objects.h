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

// One entry of every home and headquarters layout table. Messages and files
// carry only its key and anchor; the rest comes from the template.
struct PlacedObject {
  // Headquarters: the item id of the template's building item; home 0.
  uint16_t ItemId = 0;
  // Template key; 0 marks a free entry.
  uint16_t Key = 0;
  // The footprint's corner with the highest A and B.
  uint16_t AnchorA = 0;
  uint16_t AnchorB = 0;
  // Only 1 marks cells in the block maps; 2 stands like 1 in the overlap test.
  uint8_t BlockKind = 0;
  // 0 placed; headquarters battles set 1..4.
  uint8_t State = 0;
  int32_t ExtentA = 0;
  int32_t ExtentB = 0;
  // Headquarters: the picture height in rows of 32 pixels; home 0.
  int32_t HeightRows = 0;
  // Whether cell (a, b) lies in the footprint.
  bool Covers(int32_t a, int32_t b) const {
    // Wide arithmetic: extents come from templates and battle tables.
    return a > int64_t{AnchorA} - ExtentA && a <= AnchorA && b > int64_t{AnchorB} - ExtentB && b <= AnchorB;
  }
};

// One part picture on a draw layer of a layout engine.
struct LayerEntry {
  uint16_t Picture = 0;  // 0 = empty
  int32_t CellA = 0, CellB = 0;
  int32_t SortX = 0, SortY = 0;
  // The index of the object the part belongs to in its table.
  uint16_t Object = 0;
};
