// The home arrangement drawing (the home editor). Grown as housing is built.
#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "features/housing/layout_grid.h"
#include "features/housing/placed_objects.h"

class TDOV_KDraw : public LayoutGrid {
 public:
  // The arrangement mode flag (non-zero while set).
  uint8_t ArrangeMode = 0;
  // The layout style of the home shown.
  int32_t Style = 0;
  // The floor-2 door of the house shown (1 open, 2 closed), as the house
  // door and house record answers set it.
  uint8_t DoorState = 0;
  // The home map set up last and the building slot its placer stores.
  int32_t LoadedMap = 0;
  uint8_t HouseSlot = 0;
  // The layout's size in pixels.
  int32_t Width = 0;
  int32_t Height = 0;
  // The blocked points of the layout (map pixels), and how often the block
  // map was rebuilt.
  std::set<std::pair<int32_t, int32_t>> BlockedPoints;
  int32_t BlockMapBuilds = 0;
  void SetupHomeMap(int32_t map) { LoadedMap = map; }
  // The furniture template being placed (0 none), and the house's kind and
  // style (kind x 256 + style) that the home layout answer keeps.
  int32_t SelectedTemplate = 0;
  int32_t KindAndStyle = 0;
  void SelectTemplate(int32_t templ) { SelectedTemplate = templ; }
  void RebuildBlockMap() { ++BlockMapBuilds; }
  bool IsBlockedAt(int32_t x, int32_t y) const { return BlockedPoints.count({x, y}) != 0; }
  // The blocked tiles of the layout, as (b, a) pairs, and the tile walk test
  // that takes a tile as (b, a).
  std::set<std::pair<int32_t, int32_t>> BlockedCells;
  bool IsCellBlocked(int32_t b, int32_t a) const { return BlockedCells.count({b, a}) != 0; }
  // The home's placed objects, those the map view collects near the
  // view, and the drawing of one (nothing drawn yet).
  std::vector<LayoutPlacedObject> Placed;
  void CollectPlacedObjects(int32_t, int32_t, std::vector<int32_t>& out) const { CollectLayoutObjects(Placed, out); }
  void DrawPlacedObject(int32_t, int32_t, int32_t) {}
  // The house window's press on a furniture item of group kind: asks the
  // server to start furnishing (only in a home map, only for kinds below 23).
  static void RequestBuildMode(int32_t kind);
};

// The home editor; null while no home is being arranged.
extern TDOV_KDraw* HomeEditor;
// The home layout of the home maps (23xxx, 24xxx); made once by the world
// set-up and kept until the program ends.
extern TDOV_KDraw* HomeLayout;
