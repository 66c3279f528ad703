// A rows x columns grid of cells around the view, tied to an origin in the
// caller's world. Scrolling to a new origin keeps the cells that stay in the
// grid and recycles those that leave it into the positions that enter, marked
// not loaded. Only cell references move; the per-cell objects belong to the
// caller, who attaches one to every cell after sizing the grid.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

// Base of per-cell objects that hold animation frames.
class Tgk_CahPic {
 public:
  int32_t Frame = 0;               // the frame shown, 0 to 2
  uint8_t FrameReady[3] = {0, 0, 0};  // 1 when that frame is drawn for the cell's tile

  void SetAllReady(uint8_t value);
};

struct CacheCell {
  uint8_t flag = 0;        // 0: not loaded; any other value is the caller's
  void* object = nullptr;  // the caller's object, as attached
  // The same object seen as a frame holder when it is one (the deep clears
  // reset its frames); nullptr otherwise.
  Tgk_CahPic* frames = nullptr;
};

class Tgk_CacheArray {
 public:
  // Sizes the grid; cells inside both the old and new size keep their
  // contents, new ones start empty. Throws GameError "invalid row, col" when
  // either count is below 3 (the grid is then unchanged).
  void SetSize(int32_t rows, int32_t columns);
  int32_t Rows() const { return rows_; }
  int32_t Columns() const { return columns_; }
  int32_t OriginRow() const { return originRow_; }
  int32_t OriginColumn() const { return originColumn_; }

  // Attach, flag and read one cell; each throws GameError "invalid index"
  // for a position outside the grid.
  template <typename T>
  void SetObject(int32_t row, int32_t column, T* object) {
    Tgk_CahPic* frames = nullptr;
    if constexpr (std::is_base_of_v<Tgk_CahPic, T>) frames = object;
    Attach(row, column, const_cast<std::remove_const_t<T>*>(object), frames);
  }
  void SetFlag(int32_t row, int32_t column, uint8_t flag);
  CacheCell GetCell(int32_t row, int32_t column) const;

  // Sets the origin and every flag to 0; objects stay where they are.
  void Reset(int32_t originRow, int32_t originColumn);
  // As Reset, and every frame holder gets frame 0 and no frame ready.
  void ResetDeep(int32_t originRow, int32_t originColumn);
  // Moves to the new origin: the cell at (r, c) becomes the one that stood at
  // (r + dr, c + dc) where that lies inside; the positions that enter get the
  // cells that left, with flag 0. A move of a whole grid size or more is a
  // Reset.
  void ScrollTo(int32_t originRow, int32_t originColumn);
  // As ScrollTo, with the deep clear of ResetDeep for the entering cells.
  void ScrollToDeep(int32_t originRow, int32_t originColumn);

  // Exchanges two whole cells.
  void SwapCells(int32_t row1, int32_t column1, int32_t row2, int32_t column2);

 private:
  void Attach(int32_t row, int32_t column, void* object, Tgk_CahPic* frames);
  CacheCell& At(int32_t row, int32_t column);
  const CacheCell& At(int32_t row, int32_t column) const;
  void Scroll(int32_t originRow, int32_t originColumn, bool deep);
  static void Clear(CacheCell& cell, bool deep);

  int32_t rows_ = 0;
  int32_t columns_ = 0;
  int32_t originRow_ = 0;
  int32_t originColumn_ = 0;
  std::vector<CacheCell> cells_;  // row by row
};
