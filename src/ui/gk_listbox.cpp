/*
 * Keeps text lines, draws them and turns a press into a selected index. LineRow serves both the
 * press and the hover colours, while Render repeats its offsets 20 and 10 for the text, so they
 * must change together.
 */
#include "ui/gk_listbox.h"

#include <algorithm>

#include "ui/gk_menuhandler.h"
#include "ui/widget_text.h"

Tgk_ListBox::Tgk_ListBox(Tgk_GrBasic* parent) : Tgk_GrBasic(parent) {
  Enabled = 1;
  Tgk_GrBasic::SetBounds(0, 0, 50, 50);
}

Tgk_ListBox* Tgk_ListBox::SetFontSize(uint8_t size) {
  FontSize = size;
  // Starts from the present cell, which GetFontCellSize leaves alone for an unknown size.
  WidgetPoint cell{CellWidth, LineHeight};
  GetFontCellSize(size, cell);
  CellWidth = cell.x;
  LineHeight = cell.y;
  return this;
}

void Tgk_ListBox::Clear() {
  Lines.clear();
  Selected = -1;
}

void Tgk_ListBox::AddItem(std::string_view text) {
  Lines.emplace_back(text);
  if (AutoGrow) {
    // Each line adds 5 pixels beyond its row: three lines of 15 add 60, while their rows take 45.
    Height += LineHeight + 5;
    Width = std::max(Width, static_cast<int32_t>(text.size()) * CellWidth + 16);
  }
}

Rect Tgk_ListBox::LineRow(int32_t i) const {
  const int32_t len = static_cast<int32_t>(Lines[static_cast<size_t>(i)].size());
  return Rect{20, 10 + i * LineHeight, 20 + len * CellWidth, 10 + (i + 1) * LineHeight};
}

void Tgk_ListBox::MouseDown(uint8_t, int32_t x, int32_t y) {
  const WidgetPoint p = ScreenPos();
  for (int32_t i = 0; i < static_cast<int32_t>(Lines.size()); ++i) {
    if (LineRow(i).Contains(x - p.x, y - p.y)) {
      Selected = i;
      break;
    }
  }
  // A press that hits no row leaves Selected alone, so the callback gets the earlier index, or -1
  // if there was none.
  if (OnSelect) OnSelect(Selected);
}

void Tgk_ListBox::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  const WidgetPoint p = ScreenPos();
  if (h.Target != nullptr) {
    Surface& target = *h.Target;
    target.FillRect(ScreenRect(), 0x07E0);
    for (int32_t i = 0; i < static_cast<int32_t>(Lines.size()); ++i) {
      if (i == Selected) continue;
      const bool over = LineRow(i).Contains(h.MouseX - p.x, h.MouseY - p.y);
      DrawWidgetText(target, {0, p.x + 20, p.y + 10 + i * LineHeight, 0, over ? HoverTextColor : NormalColor,
                              over ? HoverBackColor : 0, Width, LineHeight, Lines[static_cast<size_t>(i)], true});
    }
    // Selected can be set from outside, so its range is checked before it indexes Lines.
    if (Selected >= 0 && Selected < static_cast<int32_t>(Lines.size()))
      DrawWidgetText(target, {0, p.x + 20, p.y + 10 + Selected * LineHeight, 0, SelectedTextColor,
                              SelectedBackColor, Width, LineHeight, Lines[static_cast<size_t>(Selected)], false});
  }
  if (HitTest(h.MouseX, h.MouseY)) h.SetHover(this);
}
