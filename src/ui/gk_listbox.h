// A list of text lines, the base of the game's list boxes. Line i (from 0)
// has the row (20, 10 + i*LineHeight)-(20 + its byte length*CellWidth,
// 10 + (i + 1)*LineHeight) relative to the box's corner; a press selects the
// first line whose row holds it and fires OnSelect whether or not one was hit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/gk_grbasic.h"

class Tgk_ListBox : public Tgk_GrBasic {
 public:
  // At (0, 0), 50x50.
  explicit Tgk_ListBox(Tgk_GrBasic* parent = nullptr);

  int32_t Selected = -1;
  uint8_t AutoGrow = 1;
  uint8_t HoverHighlight = 1;
  uint8_t Selectable = 1;
  uint8_t FontSize = 0;
  std::vector<std::string> Lines;
  std::function<void(int32_t index)> OnSelect;
  uint16_t NormalColor = 0xF800;
  uint16_t HoverTextColor = 0x07E0;
  uint16_t HoverBackColor = 0xF800;
  uint16_t SelectedTextColor = 0xFFE0;
  uint16_t SelectedBackColor = 0x001F;
  int32_t CellWidth = 8;
  int32_t LineHeight = 15;

  virtual Tgk_ListBox* SetFontSize(uint8_t size);
  virtual void Clear();
  // Appends the line; with AutoGrow the box grows to hold it.
  virtual void AddItem(std::string_view text);

  // The row of line i relative to the box's screen corner.
  Rect LineRow(int32_t i) const;

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& /*target*/) override {}
  void Render(Tgk_MenuHandler& handler) override;
};
