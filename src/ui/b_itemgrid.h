// A grid of item icons of the TB_ widget set, on cell rectangles its owner
// gives, with the item information pop-up after the mouse rests on an item
// and press events that carry the hovered item's index.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ui/gk_grbasic.h"

struct GridItem {
  uint16_t ItemId = 0;
  uint16_t SlotWord = 0;
  uint8_t SlotByte = 0;
  bool operator==(const GridItem&) const = default;
};

class TB_ItemGrid : public Tgk_GrBasic {
 public:
  static constexpr uint32_t kInfoDelayMs = 2000;

  explicit TB_ItemGrid(Tgk_GrBasic* parent = nullptr);

  std::vector<GridItem> Items;
  uint8_t Cols = 0;
  uint8_t Rows = 0;
  uint8_t GridReady = 0;
  uint8_t FirstRow = 0;  // 1-based; 0: no grid
  std::vector<Rect> Cells;  // Rows x Cols, x/y/width/height kept as left/top/right/bottom of a box
  int32_t HoverIndex = -1;
  uint32_t HoverSince = 0;
  uint8_t InfoShown = 0;
  std::function<void(int32_t index)> OnDblClick;
  std::function<void(int32_t index)> OnPress;
  std::function<void(int32_t index)> OnRelease;
  std::function<void(int32_t index)> OnRightPress;

  void SetGrid(uint8_t cols, uint8_t rows);
  // The cell (row, col) as x, y, width, height relative to the parent's client origin.
  void SetCell(uint8_t row, uint8_t col, int32_t x, int32_t y, int32_t width, int32_t height);
  void AddItem(const GridItem& item) { Items.push_back(item); }
  void ClearItems();
  void RemoveAt(int32_t index);
  GridItem GetItem(int32_t index) const;
  uint16_t ItemCount() const { return static_cast<uint16_t>(Items.size()); }
  // The item whose cell holds the mouse, or -1.
  int32_t HitItem(int32_t mouseX, int32_t mouseY) const;

  void Paint(Surface& /*target*/) override {}
  void Render(Tgk_MenuHandler& h) override;
  void DblClick() override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  // Calls fn(index, cell) for every cell with an item, row by row.
  template <typename Fn>
  void ForEachFilledCell(Fn fn) const;
  void Fire(const std::function<void(int32_t)>& event) const;
};
