/*
 * Keeps a grid of cells in step with a moving origin by permuting cells instead of rebuilding
 * them. The caller sizes the grid, attaches its objects, then scrolls; a cell that comes in at an
 * edge has flag 0 and is the caller's to load again. Access by position goes through At, which
 * does the range check. The attached objects are not owned or freed here, and a deep clear writes
 * into them through the cell's frames pointer.
 */
#include "res/gk_cachearray.h"

#include "platform/errors.h"

void Tgk_CahPic::SetAllReady(uint8_t value) {
  FrameReady[0] = FrameReady[1] = FrameReady[2] = value;
}

void Tgk_CacheArray::SetSize(int32_t rows, int32_t columns) {
  // Checked before anything is touched, so a refused size leaves the grid as it was.
  if (rows < 3 || columns < 3) throw GameError("invalid row, col");
  std::vector<CacheCell> cells(static_cast<size_t>(rows) * static_cast<size_t>(columns));
  for (int32_t r = 0; r < rows && r < rows_; ++r) {
    for (int32_t c = 0; c < columns && c < columns_; ++c) {
      // The new index uses the new column count while At uses the old one, so the members may
      // change only after this loop. The origin is kept.
      cells[static_cast<size_t>(r) * columns + c] = At(r, c);
    }
  }
  cells_ = std::move(cells);
  rows_ = rows;
  columns_ = columns;
}

CacheCell& Tgk_CacheArray::At(int32_t row, int32_t column) {
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) {
    throw GameError("invalid index");
  }
  return cells_[static_cast<size_t>(row) * columns_ + column];
}

const CacheCell& Tgk_CacheArray::At(int32_t row, int32_t column) const {
  return const_cast<Tgk_CacheArray*>(this)->At(row, column);
}

void Tgk_CacheArray::Attach(int32_t row, int32_t column, void* object, Tgk_CahPic* frames) {
  CacheCell& cell = At(row, column);
  cell.object = object;
  cell.frames = frames;
}

void Tgk_CacheArray::SetFlag(int32_t row, int32_t column, uint8_t flag) { At(row, column).flag = flag; }

CacheCell Tgk_CacheArray::GetCell(int32_t row, int32_t column) const { return At(row, column); }

void Tgk_CacheArray::SwapCells(int32_t row1, int32_t column1, int32_t row2, int32_t column2) {
  std::swap(At(row1, column1), At(row2, column2));
}

void Tgk_CacheArray::Clear(CacheCell& cell, bool deep) {
  cell.flag = 0;
  // A cell without a frame holder has nothing more to clear.
  if (deep && cell.frames) {
    cell.frames->Frame = 0;
    cell.frames->SetAllReady(0);
  }
}

void Tgk_CacheArray::Reset(int32_t originRow, int32_t originColumn) {
  originRow_ = originRow;
  originColumn_ = originColumn;
  for (CacheCell& cell : cells_) Clear(cell, false);
}

void Tgk_CacheArray::ResetDeep(int32_t originRow, int32_t originColumn) {
  originRow_ = originRow;
  originColumn_ = originColumn;
  for (CacheCell& cell : cells_) Clear(cell, true);
}

void Tgk_CacheArray::ScrollTo(int32_t originRow, int32_t originColumn) {
  Scroll(originRow, originColumn, false);
}

void Tgk_CacheArray::ScrollToDeep(int32_t originRow, int32_t originColumn) {
  Scroll(originRow, originColumn, true);
}

void Tgk_CacheArray::Scroll(int32_t originRow, int32_t originColumn, bool deep) {
  // Origins are world positions; compute the move without overflowing.
  const int64_t dr = static_cast<int64_t>(originRow) - originRow_;
  const int64_t dc = static_cast<int64_t>(originColumn) - originColumn_;
  // Nothing overlaps after such a move. An unsized grid also ends here, so the modulo below never
  // divides by 0.
  if (dr <= -rows_ || dr >= rows_ || dc <= -columns_ || dc >= columns_) {
    if (deep) {
      ResetDeep(originRow, originColumn);
    } else {
      Reset(originRow, originColumn);
    }
    return;
  }
  if (dr == 0 && dc == 0) return;
  // Rotating each row by dc and the rows by dr is a permutation of whole
  // cells: position (r, c) receives the cell from ((r + dr) mod rows,
  // (c + dc) mod columns), so the cells that left fill the entering side.
  std::vector<CacheCell> moved(cells_.size());
  const int32_t sr = static_cast<int32_t>(dr), sc = static_cast<int32_t>(dc);
  for (int32_t r = 0; r < rows_; ++r) {
    // C++ % keeps the sign of the dividend, hence the second modulo. With 5 rows and sr = -1, row
    // 0 takes row 4; with sr = 1, row 4 takes row 0, and both count as entering.
    const int32_t fromRow = ((r + sr) % rows_ + rows_) % rows_;
    for (int32_t c = 0; c < columns_; ++c) {
      const int32_t fromColumn = ((c + sc) % columns_ + columns_) % columns_;
      // Works on a copy, but a deep clear still resets the attached object itself, which travels
      // with the cell.
      CacheCell cell = cells_[static_cast<size_t>(fromRow) * columns_ + fromColumn];
      const bool entering = r + sr < 0 || r + sr >= rows_ || c + sc < 0 || c + sc >= columns_;
      if (entering) Clear(cell, deep);
      moved[static_cast<size_t>(r) * columns_ + c] = cell;
    }
  }
  cells_ = std::move(moved);
  originRow_ = originRow;
  originColumn_ = originColumn;
}
