/*
 * Joins a list box to a scroll bar that decides which lines are drawn and can be pressed. The list
 * holds the lines and the selection, while the bar's Position is the first line on screen and its
 * RowsShown is the last row's index, so the loops include it. Changes of bounds, font size,
 * spacing or track width go through PlaceBar, which keeps the bar at the right edge. Drawing and
 * pressing both get their rows from RowRect.
 */
#include "ui/scroll_listbox.h"

#include "ui/color_markup.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

// The bar gets the list's parent, not the list itself, so moving or hiding the list has to be
// passed on to it.
TScrollListBox::TScrollListBox(Tgk_GrBasic* parent) : TScrollListBox(parent, TMir_ScrollBar::Create(parent)) {}

TScrollListBox::TScrollListBox(Tgk_GrBasic* parent, TMir_ScrollBar* bar) : Tgk_ListBox(parent), ScrollBar(bar) {
  // Repeats the current bounds and font size so that the bar, which the base constructor does not
  // know, gets its place and line pitch.
  SetBounds(Left, Top, Width, Height);
  SetFontSize(FontSize);
}

void TScrollListBox::PlaceBar() {
  // The cast keeps only the low byte, so the row pitch must not exceed 255.
  ScrollBar->LinePitch = static_cast<uint8_t>(RowPitch());
  ScrollBar->SetBounds(Left + Width - ScrollBar->TrackWidth, Top, ScrollBar->TrackWidth, Height);
}

Tgk_GrBasic* TScrollListBox::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  Tgk_ListBox::SetBounds(left, top, width, height);
  if (ScrollBar != nullptr) PlaceBar();
  return this;
}

Tgk_ListBox* TScrollListBox::SetFontSize(uint8_t size) {
  Tgk_ListBox::SetFontSize(size);
  if (ScrollBar != nullptr) PlaceBar();
  return this;
}

void TScrollListBox::SetRowSpacing(int32_t n) {
  RowSpacing = n;
  PlaceBar();
}

void TScrollListBox::SetTrackPicture(std::string_view key, int32_t width, int32_t height) {
  ScrollBar->SetTrackPicture(key);
  ScrollBar->TrackWidth = static_cast<uint16_t>(width);
  ScrollBar->TrackPictureHeight = static_cast<uint16_t>(height);
  // Comes last because the bar's left edge is worked out from the new TrackWidth.
  PlaceBar();
}

namespace {
void SetPart(Tgk_GrBasic& part, std::string_view key, int32_t width, int32_t height) {
  part.PicId = WidgetPics != nullptr ? WidgetPics->IndexOfPic(key) : -1;
  part.Width = width;
  part.Height = height;
}
}  // namespace

void TScrollListBox::SetUpButtonPicture(std::string_view key, int32_t w, int32_t h) {
  SetPart(*ScrollBar->UpButton, key, w, h);
}
void TScrollListBox::SetDownButtonPicture(std::string_view key, int32_t w, int32_t h) {
  SetPart(*ScrollBar->DownButton, key, w, h);
}
void TScrollListBox::SetThumbPicture(std::string_view key, int32_t w, int32_t h) {
  SetPart(*ScrollBar->Thumb, key, w, h);
}

void TScrollListBox::AddItem(std::string_view text) {
  Tgk_ListBox::AddItem(text);
  // Passes the index of the last line, not the number of lines: with three lines the bar gets 2.
  ScrollBar->SetItemCount(static_cast<int32_t>(Lines.size()) - 1);
}

void TScrollListBox::Clear() {
  Tgk_ListBox::Clear();
  ScrollBar->ScrollToTop();
}

void TScrollListBox::SetVisible(bool flag) {
  Tgk_ListBox::SetVisible(flag);
  ScrollBar->SetAllVisible(flag);
}

// At pitch 16, row 2 runs from 42 to 58 below the list's top. Callers that need only the row's
// corner pass 0 bytes.
Rect TScrollListBox::RowRect(int32_t i, size_t bytes) const {
  const WidgetPoint p = ScreenPos();
  const int32_t pitch = RowPitch();
  return Rect{p.x + 20, p.y + 10 + i * pitch, p.x + 20 + static_cast<int32_t>(bytes) * CellWidth,
              p.y + 10 + (i + 1) * pitch};
}

void TScrollListBox::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (!Selectable) return;
  const int32_t count = static_cast<int32_t>(Lines.size());
  for (int32_t i = 0; i <= ScrollBar->RowsShown; ++i) {
    const int32_t n = ScrollBar->Position + i;
    if (n < 0 || n >= count) break;
    // The press row is as wide as the whole line, markup included.
    if (RowRect(i, Lines[static_cast<size_t>(n)].size()).Contains(x, y)) {
      Selected = n;
      break;
    }
  }
  // Runs even when the press hit no line, and then passes the selection that was already there.
  if (OnSelect) OnSelect(Selected);
}

void TScrollListBox::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  const int32_t count = static_cast<int32_t>(Lines.size());
  const int32_t position = ScrollBar->Position;
  if (h.Target != nullptr) {
    Surface& target = *h.Target;
    for (int32_t i = 0; i <= ScrollBar->RowsShown; ++i) {
      const int32_t n = position + i;
      if (n < 0 || n >= count) break;
      // Left for the block after the loop, which draws it without markup in the selection colours.
      if (n == Selected) continue;
      const std::string& line = Lines[static_cast<size_t>(n)];
      const Rect row = RowRect(i, 0);
      DrawMarkupText(target, row.left, row.top, Width, NormalColor, 0, FontSize, line);
      if (!HoverHighlight) continue;
      // The hover area counts only the visible text, so markup bytes do not widen it as they do
      // for a press.
      const std::string plain = StripMarkup(line);
      if (RowRect(i, plain.size()).Contains(h.MouseX, h.MouseY))
        DrawWidgetText(target, {FontSize, row.left, row.top, 0, HoverTextColor, HoverBackColor, Width, LineHeight,
                                plain, true});
    }
    const int32_t shown = Selected - position;
    // The selected line may be scrolled out of view, or its index may lie past the end of the
    // list.
    if (Selected >= 0 && Selected < count && shown >= 0 && shown <= ScrollBar->RowsShown) {
      const Rect row = RowRect(shown, 0);
      DrawWidgetText(target, {FontSize, row.left, row.top, 0, SelectedTextColor, SelectedBackColor, Width,
                              LineHeight, StripMarkup(Lines[static_cast<size_t>(Selected)]), false});
    }
  }
  Rect box = ScreenRect();
  // Leaves out the bar's strip, so the list does not claim the hover there.
  box.right -= ScrollBar->TrackWidth;
  if (box.Contains(h.MouseX, h.MouseY)) h.SetHover(this);
}
