// A path finder over a grid of walk cells. Each finder is sized first and
// given its node pool second; the search itself grows with the path finders'
// work.
#pragma once

#include <array>
#include <cstdint>

class Tgk_FindPath {
 public:
  virtual ~Tgk_FindPath() = default;
  int32_t Columns = 0;
  int32_t Rows = 0;
  int32_t NodePool = 0;
  void SetSize(int32_t columns, int32_t rows) {
    Columns = columns;
    Rows = rows;
  }
  void SetNodePool(int32_t nodes) { NodePool = nodes; }
};

// The eight path finders of the world, in the order the set-up makes them;
// all null outside the game stage.
extern std::array<Tgk_FindPath*, 8> PathFinders;
