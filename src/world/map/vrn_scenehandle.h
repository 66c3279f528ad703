// A scene map of 20-pixel cells.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

class VRN_SceneHandle {
 public:
  // The map number last loaded (0 none).
  int32_t LoadedMap = 0;
  // The size of the loaded map in pixels.
  int32_t Width = 0;
  int32_t Height = 0;
  // Where the free-cell search moves a point; none set: the point stays.
  bool HasFreeCell = false;
  int32_t FreeX = 0;
  int32_t FreeY = 0;

  // The blocked 20-pixel walk cells as (row, column) and their walk test.
  std::set<std::pair<int32_t, int32_t>> BlockedCells;
  bool IsBlocked(int32_t row, int32_t column) const { return BlockedCells.count({row, column}) != 0; }
  // The element list of the house last applied to the loaded map.
  std::vector<int32_t> HouseElements;
  void LoadScene(const std::string& map) {
    LoadedMap = std::stoi(map);
    HouseElements.clear();
  }
  // Applies a house's element list to the loaded scene map.
  void ApplyHouseElements(const std::vector<int32_t>& elements) { HouseElements = elements; }
  void FindFreeCell(int32_t& x, int32_t& y) const {
    if (!HasFreeCell) return;
    x = FreeX;
    y = FreeY;
  }
};

// The scene map loader; created by the world set-up.
extern VRN_SceneHandle* SceneMap;
