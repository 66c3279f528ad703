// Best-first search with a turn penalty on the diamond grid of the home and
// headquarters layouts. Cells are addressed (row, column).
#pragma once

#include <vector>

#include "world/ground/gk_findpath.h"

class Tgk_FindDiamondPath : public Tgk_PathFinder {
 public:
  struct Cell {
    uint8_t Blocked = 0;
    int16_t G = 0;
    int16_t F = 0;
    int16_t ParentRow = -1;
    int16_t ParentColumn = -1;
    uint8_t Open = 1;
    int16_t PrevRow = -1;
    int16_t PrevColumn = -1;
    int16_t NextRow = -1;
    int16_t NextColumn = -1;
  };
  struct RowColumn {
    int32_t Row = 0;
    int32_t Column = 0;
    bool operator==(const RowColumn&) const = default;
  };

  void SetSize(int32_t columns, int32_t rows) override;
  void SetNodePool(int32_t nodes) override;
  // Before each search: every link to none and every cell open.
  void Reset();
  void SetCell(int32_t row, int32_t column, uint8_t blocked);
  const Cell& GetCell(int32_t row, int32_t column) const { return At(row, column); }
  // On success the parent links lead from the goal back to the start, and
  // StepCount and the turning points (the goal first) are filled. Ends
  // outside the grid fail.
  bool FindPath(int32_t startRow, int32_t startColumn, int32_t goalRow, int32_t goalColumn);

  int32_t StartRow = 0, StartColumn = 0, GoalRow = 0, GoalColumn = 0;
  int32_t TailRow = 0, TailColumn = 0;
  int32_t TurnPointCount = 0;
  int32_t StepCount = 0;
  std::vector<RowColumn> TurnPoints;

 private:
  bool Inside(int32_t r, int32_t c) const { return r >= 0 && c >= 0 && r < Rows && c < Columns; }
  Cell& At(int32_t r, int32_t c) { return cells_[static_cast<size_t>(r) * static_cast<size_t>(Columns) + c]; }
  const Cell& At(int32_t r, int32_t c) const {
    return cells_[static_cast<size_t>(r) * static_cast<size_t>(Columns) + c];
  }
  void Expand(int32_t r, int32_t c);

  std::vector<Cell> cells_;
};
