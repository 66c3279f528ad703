// The ground (tile) map of the current map: 48-pixel tiles, 16-pixel walk cells.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>

class TTev_Draw {
 public:
  // Bytes the object pictures may take.
  int32_t ObjectPictureBudget = 0;
  // The map last loaded (0 none), its size in 48-pixel tiles, and how often
  // the textures were freed.
  int32_t LoadedMap = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t TexturesFreed = 0;
  // The blocked 16-pixel walk cells and the arrival point a blocked arrival
  // is moved to.
  std::set<std::pair<int32_t, int32_t>> BlockedCells;
  int32_t ArrivalX = 0;
  int32_t ArrivalY = 0;

  void LoadMap(const std::string& map);
  void FreeTextures() { ++TexturesFreed; }
  bool IsBlocked(int32_t cellX, int32_t cellY) const { return BlockedCells.count({cellX, cellY}) != 0; }
  // Moves (x, y) to the map's arrival point.
  void SnapToArrivalPoint(int32_t map, int32_t& x, int32_t& y) const;
};

// The ground map renderer; created by the world set-up.
extern TTev_Draw* GroundMap;
