// The mail list: a title per line and a mark column on its left. A press on
// a title selects the line and asks the server for it; a press on the mark
// column selects it and flips its mark ("1" marked, "0" not) without asking.
// The owner sets TopIndex and ShownCount and fills Marks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/gk_grbasic.h"

class TTev_ListBox : public Tgk_GrBasic {
 public:
  // 20x20.
  explicit TTev_ListBox(Tgk_GrBasic* parent = nullptr);

  std::vector<std::string> Lines;
  std::vector<std::string> Marks;
  int32_t Selected = -1;
  int32_t TopIndex = 0;
  int32_t ShownCount = 0;
  uint8_t AutoGrow = 1;
  uint8_t FontSize = 0;
  int32_t CellWidth = 8;
  int32_t LineHeight = 15;

  virtual void Clear();
  void AddItem(std::string_view text);
  void SetAutoGrow(bool flag) { AutoGrow = flag ? 1 : 0; }

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& /*target*/) override {}
  void Render(Tgk_MenuHandler& h) override;

 private:
  // The shown lines that exist: TopIndex .. min(TopIndex + ShownCount, lines) - 1.
  int32_t ShownEnd() const;
};
