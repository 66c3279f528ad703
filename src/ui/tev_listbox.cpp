/*
 * Draws a window of ShownCount lines starting at TopIndex and turns presses into a selection, a
 * server request or a flipped mark. Drawing and pressing share ShownEnd and the same row pitch,
 * starting 10 pixels below the top, so a change to one layout must be made in the other.
 */
#include "ui/tev_listbox.h"

#include <algorithm>

#include "ui/game_hooks.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_text.h"

TTev_ListBox::TTev_ListBox(Tgk_GrBasic* parent) : Tgk_GrBasic(parent) {
  Enabled = 1;
  Tgk_GrBasic::SetBounds(0, 0, 20, 20);
}

void TTev_ListBox::Clear() {
  Lines.clear();
  Marks.clear();
  Selected = -1;
}

void TTev_ListBox::AddItem(std::string_view text) {
  Lines.emplace_back(text);
  if (AutoGrow) {
    // Growth only adds up: each line adds LineHeight + 5, so 15 gives 20 pixels, and Clear does
    // not shrink the box again.
    Height += LineHeight + 5;
    Width = std::max(Width, static_cast<int32_t>(text.size()) * CellWidth + 16);
  }
}

int32_t TTev_ListBox::ShownEnd() const {
  // The sum is taken in 64 bits so that a large TopIndex or ShownCount cannot overflow before the
  // line count limits it.
  return std::min<int64_t>(static_cast<int64_t>(TopIndex) + ShownCount, static_cast<int64_t>(Lines.size()));
}

void TTev_ListBox::MouseDown(uint8_t, int32_t x, int32_t y) {
  const WidgetPoint p = ScreenPos();
  for (int32_t n = std::max(TopIndex, 0); n < ShownEnd(); ++n) {
    const int32_t r = n - TopIndex;
    const int32_t top = p.y + 10 + r * LineHeight, bottom = p.y + 10 + (r + 1) * LineHeight;
    if (y < top || y >= bottom) continue;
    const int32_t titleEnd = p.x + 20 + static_cast<int32_t>(Lines[static_cast<size_t>(n)].size()) * CellWidth;
    // The title's press area ends with its text: 10 bytes at a cell width of 8 reach from 40 to
    // 100 pixels, the right edge excluded.
    if (x >= p.x + 40 && x < titleEnd) {
      Selected = n;
      // The request carries the line in one byte: a later line is not sent
      // as the wrong one.
      if (n > 0xFF) return;
      if (ListChoiceChosen) ListChoiceChosen(static_cast<uint8_t>(n));
      return;
    }
    if (x >= p.x && x < p.x + 20) {
      Selected = n;
      // Marks may be shorter than Lines; a line without an entry is still selected, but nothing is
      // flipped.
      if (n < static_cast<int32_t>(Marks.size())) {
        std::string& m = Marks[static_cast<size_t>(n)];
        m = m == "1" ? "0" : "1";
      }
      return;
    }
  }
}

void TTev_ListBox::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  const int32_t px = Parent != nullptr ? Parent->Left : 0, py = Parent != nullptr ? Parent->Top : 0;
  const int32_t x0 = px + Left, y0 = py + Top;
  if (h.Target != nullptr) {
    Surface& target = *h.Target;
    for (int32_t n = std::max(TopIndex, 0); n < ShownEnd(); ++n) {
      // The selected line is left for a separate draw below, in its own colours.
      if (n == Selected) continue;
      DrawWidgetText(target, {0, x0 + 20, y0 + 10 + (n - TopIndex) * LineHeight, 0, 0xF800, 0, Width, LineHeight,
                              Lines[static_cast<size_t>(n)], true});
    }
    if (Selected >= std::max(TopIndex, 0) && Selected < ShownEnd())
      DrawWidgetText(target, {0, x0 + 20, y0 + 10 + (Selected - TopIndex) * LineHeight, 0, 0xFFE0, 0x001F, Width,
                              LineHeight, Lines[static_cast<size_t>(Selected)], false});
    for (int32_t n = std::max(TopIndex, 0); n < ShownEnd(); ++n) {
      // A line without a mark counts as unmarked.
      const bool marked = n < static_cast<int32_t>(Marks.size()) && Marks[static_cast<size_t>(n)] != "0";
      DrawWidgetText(target, {0, x0 + 5, y0 + 10 + (n - TopIndex) * LineHeight, 0, 0xF800, 0, Width, LineHeight,
                              marked ? "X" : "_", true});
    }
  }
  // Stands outside the target test, so the hover is claimed even when there is no surface to draw
  // on.
  if (Rect{x0, y0, x0 + Width, y0 + Height}.Contains(h.MouseX, h.MouseY)) h.SetHover(this);
}
