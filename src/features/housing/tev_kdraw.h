// The layout of an organisation headquarters map (maps 96xx and 97xx).
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "features/housing/building/building_templates.h"

#include "features/housing/layout_grid.h"
#include "features/housing/placed_objects.h"
#include "features/housing/tev_kbuildingnpc.h"

class TKTev_CachePic;

class TTev_KDraw : public LayoutGrid {
 public:
  int32_t LoadedMap = 0;
  // The layout's size in pixels.
  int32_t Width = 0;
  int32_t Height = 0;
  // Builds the layout of a headquarters map (or battle number). Until the
  // headquarters engine places its floor from the scene's area record, the
  // whole grid counts as floor.
  void SetupHqMap(int32_t map) {
    LoadedMap = map;
    FloorRect = PlaceRect = CellRect{0, 0, GridCells - 1, GridCells - 1};
    RebuildBlockMap();
  }
  // Rebuilds the block map for walking: the floor freed (not on the altar
  // maps 9606..9613), the map's fixed cells, its peace-time cells while no
  // fight exists, then every placed building's footprint; a gate (key 76,
  // 78) keeps the passage behind it open.
  void RebuildBlockMap();

  // ---- templates and drawing ----
  BuildingTemplateFiles Templates{kHqTemplateStyle};
  std::array<uint8_t, 1024> AnimPhases{};
  int32_t PhaseCursor = 0;
  int32_t PassCounter = 0;
  std::unique_ptr<TKTev_CachePic> Cache;
  TTev_KDraw();
  ~TTev_KDraw() override;
  TTev_KDraw(const TTev_KDraw&) = delete;
  TTev_KDraw& operator=(const TTev_KDraw&) = delete;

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
