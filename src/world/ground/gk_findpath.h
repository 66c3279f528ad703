// Path finders over a window of walk cells around a walker. The caller writes
// the blocked state of every window cell, asks for a path between two cells
// of the window and turns the answer back into map positions. Each finder is
// sized once (size first, node pool second) and then searches without
// allocating.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// What the world set-up sizes and frees; the searches are the finders' own.
class Tgk_PathFinder {
 public:
  virtual ~Tgk_PathFinder() = default;
  int32_t Columns = 0;
  int32_t Rows = 0;
  int32_t NodePool = 0;
  virtual void SetSize(int32_t columns, int32_t rows) = 0;
  virtual void SetNodePool(int32_t nodes) = 0;
};

// The direction code of a step (dx, dy): (0,-1) 0, (-1,-1) 1, (-1,0) 2,
// (-1,1) 3, (0,1) 4, (1,1) 5, (1,0) 6, (1,-1) 7; -1 for a step that is no
// neighbour.
int32_t StepDirection(int32_t dx, int32_t dy);

// Breadth-first search on a rectangular grid, flooded from the goal.
class Tgk_FindPath : public Tgk_PathFinder {
 public:
  struct Point {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const Point&) const = default;
  };

  // Sizes the grid (all free) and the two frontiers of (columns + rows) * 4
  // entries; negative sizes count as 0.
  void SetSize(int32_t columns, int32_t rows) override;
  // Sizes the node list and the turning points.
  void SetNodePool(int32_t nodes) override;
  // -1 blocked, 0 free; cells outside the grid are left alone (read as -1).
  void SetCell(int32_t x, int32_t y, int16_t value);
  int16_t GetCell(int32_t x, int32_t y) const;
  // On success Nodes[0 .. NodeCount-1] run from the start to the goal; on
  // failure NodeCount is 0. Ends outside the grid fail.
  bool FindPath(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY);
  // The cells of the straight line from (x0, y0) towards (x1, y1), stopping
  // before the first blocked cell or the edge of the grid.
  void StraightLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
  // The node indices where straight runs of the node list begin.
  void MakeTurnPoints();

  int32_t NodeCount = 0;
  std::vector<Point> Nodes;
  int32_t TurnPointCount = 0;
  // Node indices: 16 bits, since pools of 360 and 288 pass 255.
  std::vector<uint16_t> TurnPoints;

 private:
  bool Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < Columns && y < Rows; }
  int16_t& At(int32_t x, int32_t y) { return grid_[static_cast<size_t>(y) * static_cast<size_t>(Columns) + x]; }

  std::vector<int16_t> grid_;  // [row][column]
  std::vector<Point> frontier_[2];
  int32_t frontierCount_[2] = {0, 0};
};

// The eight path finders of the world, in the order the set-up makes them
// (rectangular ones at 0, 1, 2, 3, 6 and 7, diamond ones at 4 and 5); all
// null outside the game stage.
extern std::array<Tgk_PathFinder*, 8> PathFinders;
