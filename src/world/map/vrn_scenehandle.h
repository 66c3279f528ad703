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
  // The map number last loaded (0 none) and its name text.
  int32_t LoadedMap = 0;
  std::string NameText;
  // The size of the loaded map in pixels.
  int32_t Width = 0;
  int32_t Height = 0;
  // Where the free-cell search moves a point; none set: the point stays.
  bool HasFreeCell = false;
  int32_t FreeX = 0;
  int32_t FreeY = 0;

  // The element list of the house last applied to the loaded map.
  std::vector<int32_t> HouseElements;
  void LoadScene(const std::string& map) {
    LoadedMap = std::stoi(map);
    HouseElements.clear();
  }
  // Applies a house's element list to the loaded scene map.
  void ApplyHouseElements(const std::vector<int32_t>& elements) { HouseElements = elements; }
  // The walk grid of 20-pixel cells, row by row (1 = blocked). Outside the
  // grid every cell is blocked, so before the first load all of them are.
  int32_t RowCount = 0;
  int32_t ColumnCount = 0;
  std::vector<uint8_t> WalkCells;
  void SetWalkGrid(int32_t rows, int32_t columns) {
    RowCount = rows < 0 ? 0 : rows;
    ColumnCount = columns < 0 ? 0 : columns;
    WalkCells.assign(static_cast<size_t>(RowCount) * static_cast<size_t>(ColumnCount), 0);
  }
  void SetBlocked(int32_t row, int32_t column, bool blocked) {
    if (row < 0 || column < 0 || row >= RowCount || column >= ColumnCount) return;
    WalkCells[static_cast<size_t>(row) * static_cast<size_t>(ColumnCount) + static_cast<size_t>(column)] = blocked;
  }
  bool IsBlocked(int32_t row, int32_t column) const {
    if (row < 0 || column < 0 || row >= RowCount || column >= ColumnCount) return true;
    return WalkCells[static_cast<size_t>(row) * static_cast<size_t>(ColumnCount) + static_cast<size_t>(column)] != 0;
  }
  void FindFreeCell(int32_t& x, int32_t& y) const {
    if (!HasFreeCell) return;
    x = FreeX;
    y = FreeY;
  }
};

// The scene map loader; created by the world set-up.
extern VRN_SceneHandle* SceneMap;
