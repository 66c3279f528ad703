// The layout of an organisation headquarters map (maps 96xx and 97xx).
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "features/housing/layout_grid.h"
#include "features/housing/placed_objects.h"
#include "features/housing/tev_kbuildingnpc.h"

class TTev_KDraw : public LayoutGrid {
 public:
  int32_t LoadedMap = 0;
  // The layout's size in pixels.
  int32_t Width = 0;
  int32_t Height = 0;
  // The blocked points of the layout (map pixels).
  std::set<std::pair<int32_t, int32_t>> BlockedPoints;
  // Builds the layout of a headquarters map (or battle number).
  void SetupHqMap(int32_t map) { LoadedMap = map; }
  bool IsBlockedAt(int32_t x, int32_t y) const { return BlockedPoints.count({x, y}) != 0; }
  // The blocked tiles of the layout, as (b, a) pairs, and the tile walk test
  // that takes a tile as (b, a).
  std::set<std::pair<int32_t, int32_t>> BlockedCells;
  bool IsCellBlocked(int32_t b, int32_t a) const { return BlockedCells.count({b, a}) != 0; }
  // Rebuilds the blocked cells from the placed buildings: each covers the
  // rectangle that ends at its anchor cell (largest row and column).
  void RebuildBlockMap() {
    BlockedCells.clear();
    for (int32_t i = 0; i < Buildings.ObjectCount; ++i) {
      const auto& o = Buildings.Objects[static_cast<size_t>(i)];
      if (o.Code == 0) continue;
      const int32_t h = o.Height > 0 ? o.Height : 1, w = o.Width > 0 ? o.Width : 1;
      for (int32_t r = o.Row - h + 1; r <= o.Row; ++r)
        for (int32_t c = o.Column - w + 1; c <= o.Column; ++c) BlockedCells.insert({r, c});
    }
  }
  // The headquarters's placed objects, those the map view collects near the
  // view, and the drawing of one (nothing drawn yet).
  std::vector<LayoutPlacedObject> Placed;
  void CollectPlacedObjects(int32_t, int32_t, std::vector<int32_t>& out) const { CollectLayoutObjects(Placed, out); }
  void DrawPlacedObject(int32_t, int32_t, int32_t) {}
  // The same with the two draw modes the battle passes (picture frame and
  // tint); drawn by this engine's own pictures (nothing drawn yet).
  void DrawPlacedObject(int32_t, int32_t, int32_t, int32_t, int32_t) {}
  // The fall frame of a building that is coming down in a battle (the
  // battle counts it up), and the picture of one cell of a building drawn
  // at the view origin (nothing drawn yet).
  int32_t FallFrame = 0;
  void DrawObjectCell(int32_t, int32_t, int32_t, int32_t) {}

  // The headquarters' building objects.
  TTev_KBuildingNPC Buildings;
  // The result list of ObjectsAtCell: indexes of the buildings whose
  // rectangle holds the cell, in table order.
  std::vector<int32_t> CellObjects;
  // Cleared when a trap goes off.
  uint8_t TriggerMark = 0;
  // Fills CellObjects for cell (row, column).
  void ObjectsAtCell(int32_t row, int32_t column);
};

// The headquarters layout; created by the world set-up.
extern TTev_KDraw* HqLayout;
