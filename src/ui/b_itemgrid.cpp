/*
 * Lays a flat list of items over a grid of cells and tracks which one the mouse is on. SetGrid
 * comes first, then SetCell for each cell. Render then finds the hovered item, runs the pop-up
 * timer and draws the icons. The press handlers ignore their coordinates and report the HoverIndex
 * that the last Render left.
 */
#include "ui/b_itemgrid.h"

#include "res/frame_now.h"
#include "ui/gk_menuhandler.h"
#include "ui/item_info_hook.h"
#include "ui/widget_pics.h"

TB_ItemGrid::TB_ItemGrid(Tgk_GrBasic* parent) : Tgk_GrBasic(parent) {
  Visible = 1;
  Enabled = 1;
}

void TB_ItemGrid::SetGrid(uint8_t cols, uint8_t rows) {
  Cols = cols;
  Rows = rows;
  // Every cell starts as an empty rectangle, so a new grid size discards all earlier SetCell
  // calls.
  Cells.assign(static_cast<size_t>(cols) * rows, Rect{});
  GridReady = 1;
  FirstRow = 1;
}

void TB_ItemGrid::SetCell(uint8_t row, uint8_t col, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (row >= Rows || col >= Cols) return;
  Cells[static_cast<size_t>(row) * Cols + col] = Rect{x, y, x + width, y + height};
}

void TB_ItemGrid::ClearItems() {
  Items.clear();
  HoverSince = 0;
}

void TB_ItemGrid::RemoveAt(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(Items.size())) return;
  Items.erase(Items.begin() + index);
}

GridItem TB_ItemGrid::GetItem(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(Items.size())) return {};
  return Items[static_cast<size_t>(index)];
}

template <typename Fn>
void TB_ItemGrid::ForEachFilledCell(Fn fn) const {
  if (Items.empty() || FirstRow == 0 || Cells.size() < static_cast<size_t>(Rows) * Cols) return;
  const WidgetPoint o = ParentOrigin();
  for (int32_t i = 0; i < Rows; ++i) {
    for (int32_t j = 0; j < Cols; ++j) {
      // With FirstRow 2 and 4 columns, the cell at i = 1, j = 2 shows item 4 + 4 + 2 = 10.
      const int64_t index = static_cast<int64_t>(FirstRow - 1) * Cols + i * Cols + j;
      // Items fill the cells without gaps, so the first index past the end finishes the whole
      // walk.
      if (index >= static_cast<int64_t>(Items.size())) return;
      const Rect c = Cells[static_cast<size_t>(i) * Cols + j];
      // fn returns true to stop the walk early.
      if (fn(static_cast<int32_t>(index), Rect{o.x + c.left, o.y + c.top, o.x + c.right, o.y + c.bottom})) return;
    }
  }
}

int32_t TB_ItemGrid::HitItem(int32_t mouseX, int32_t mouseY) const {
  int32_t hit = -1;
  ForEachFilledCell([&](int32_t index, const Rect& cell) {
    if (!cell.Contains(mouseX, mouseY)) return false;
    hit = index;
    return true;
  });
  return hit;
}

void TB_ItemGrid::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  // Hover is worked out before the target is checked, so it is tracked even when nothing can be
  // drawn.
  const int32_t hit = HitItem(h.MouseX, h.MouseY);
  if (Items.empty() || Cols == 0 || Rows == 0 || !GridReady) return;
  if (hit >= 0) h.SetHover(this);
  if (hit < 0 && HoverIndex >= 0) {
    HoverIndex = -1;
    if (HideItemInfoHook) HideItemInfoHook();
    InfoShown = 0;
  } else if (hit >= 0 && hit != HoverIndex) {
    // Moving to another item restarts the delay and hides the old pop-up; the new one can appear
    // only in a later Render.
    HoverIndex = hit;
    HoverSince = FrameNow;
    InfoShown = 0;
    if (HideItemInfoHook) HideItemInfoHook();
  } else if (hit >= 0 && !InfoShown && FrameNow - HoverSince > kInfoDelayMs) {
    const GridItem item = Items[static_cast<size_t>(hit)];
    ForEachFilledCell([&](int32_t index, const Rect& cell) {
      if (index != hit) return false;
      if (ShowItemInfoHook) ShowItemInfoHook(item.ItemId, item.SlotWord, item.SlotByte, cell.left, cell.top);
      return true;
    });
    // Keeps the show hook from being called again each frame while the mouse stays on the item.
    InfoShown = 1;
  }
  if (h.Target == nullptr || WidgetPics == nullptr) return;
  ForEachFilledCell([&](int32_t index, const Rect& cell) {
    WidgetPics->DrawIcon(*h.Target, cell.left, cell.top, Items[static_cast<size_t>(index)].ItemId, 0, true);
    return false;
  });
}

void TB_ItemGrid::Fire(const std::function<void(int32_t)>& event) const {
  if (Enabled && !Items.empty() && HoverIndex >= 0 && event) event(HoverIndex);
}

void TB_ItemGrid::DblClick() { Fire(OnDblClick); }
void TB_ItemGrid::MouseDown(uint8_t, int32_t, int32_t) { Fire(OnPress); }
void TB_ItemGrid::MouseUp(uint8_t, int32_t, int32_t) { Fire(OnRelease); }
void TB_ItemGrid::RightMouseDown(uint8_t, int32_t, int32_t) { Fire(OnRightPress); }
