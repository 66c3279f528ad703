/*
 * Draws paged lists and maps presses to their rows, with the work and store lists of both window
 * sets sharing the helpers at the top. PageRange turns the owner's page into a range of lines, and
 * drawing and pressing both use it, so they agree on which line a row shows. Selected is a row on
 * the page while the owners are given absolute line numbers, so turning the page moves the
 * selection to another entry. Render does more than draw: it updates the hover and calls the owner
 * about the selected entry.
 */
#include "ui/bound_listboxes.h"

#include <algorithm>
#include <climits>

#include "ui/gk_menuhandler.h"
#include "ui/item_info_hook.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

namespace {

constexpr uint16_t kRed = 0xF800, kGreen = 0x07E0, kWhite = 0xFFFF, kYellow = 0xFFE0, kBlue = 0x001F;
constexpr int32_t kWorkRowsPerPage = 10;
constexpr const char* kStoreHeading = "物品名称        全部数量       剩余数量";

// Row k of a box: from left to left + extra + the line's cells, on the pitch.
Rect RowOf(const Tgk_ListBox& b, int32_t k, int32_t left, int32_t extra, const std::string& line) {
  // Rows start 10 pixels below the box's top: with the box at y 100 and a pitch of 20, row 2
  // covers 150 to 170. The extra width moves only the right edge.
  const int32_t y = b.ScreenPos().y + 10 + k * b.LineHeight;
  return Rect{left, y, left + extra + static_cast<int32_t>(line.size()) * b.CellWidth, y + b.LineHeight};
}

Rect ShiftedArea(const Tgk_ListBox& b) {
  Rect r = b.ScreenRect();
  return Rect{r.left + 10, r.top + 10, r.right + 10, r.bottom + 10};
}

void DrawRow(Surface* target, const Tgk_ListBox& b, int32_t x, int32_t y, uint16_t text, uint16_t back,
             bool transparent, const std::string& line, int32_t width) {
  // Without a target only the drawing is skipped; callers still work out the hover and the
  // selection.
  if (target != nullptr)
    DrawWidgetText(*target, {b.FontSize, x, y, 0, text, back, width, b.LineHeight, line, transparent});
}

// The lines of the owner's current page: [first, end).
void PageRange(const Tgk_ListBox& b, const PagedListOwner* owner, int32_t perPage, int32_t& first, int32_t& end) {
  const int32_t page = owner != nullptr ? owner->ListPage() : 0;
  const auto count = static_cast<int32_t>(b.Lines.size());
  // A negative page gives an empty range, as does one past the end. With 25 lines and 10 a page,
  // page 2 gives 20 to 25 and page 5 gives 25 to 25. The 64-bit product keeps a huge page number
  // from overflowing before it is limited.
  first = page < 0 ? count : static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(page) * perPage, count));
  end = std::min(first + perPage, count);
}

// Draws the lines [first, end) as display rows from left: the row under the
// mouse in the hover colours, the others in the normal colour; the selected
// row is left to the caller when skipSelected. The hovered row, or -1.
int32_t DrawPageRows(const Tgk_ListBox& b, Tgk_MenuHandler& h, int32_t first, int32_t end, int32_t left,
                     uint16_t normal, uint16_t hoverText, uint16_t hoverBack, bool skipSelected) {
  int32_t hovered = -1;
  for (int32_t n = first; n < end; ++n) {
    const int32_t k = n - first;
    // The skipped row is not tested against the mouse either, so pointing at the selected row
    // reports -1.
    if (skipSelected && k == b.Selected) continue;
    const std::string& line = b.Lines[static_cast<size_t>(n)];
    const Rect row = RowOf(b, k, left, 0, line);
    const bool over = row.Contains(h.MouseX, h.MouseY);
    if (over) hovered = k;
    DrawRow(h.Target, b, row.left, row.top, over ? hoverText : normal, over ? hoverBack : 0, true, line, b.Width);
  }
  return hovered;
}

// The work lists of the headquarters and home windows.
void RenderWorkList(Tgk_ListBox& b, int16_t& hover, WorkListOwner* owner, Tgk_MenuHandler& h,
                    int32_t selectedTextBelow) {
  if (!b.Visible) return;
  const WidgetPoint p = b.ScreenPos();
  int32_t first = 0, end = 0;
  PageRange(b, owner, kWorkRowsPerPage, first, end);
  hover = static_cast<int16_t>(DrawPageRows(b, h, first, end, p.x, kRed, kGreen, kRed, true));
  // The same row may not exist on a short last page: with 25 lines, row 7 of page 2 would be entry
  // 27, so nothing is drawn or acted on.
  if (b.Selected >= 0 && first + b.Selected < end) {
    const int32_t entry = first + b.Selected;
    const std::string& line = b.Lines[static_cast<size_t>(entry)];
    if (entry < selectedTextBelow) {
      const Rect row = RowOf(b, b.Selected, p.x, 0, line);
      DrawRow(h.Target, b, row.left, row.top, kYellow, kBlue, false, line, b.Width);
    }
    // This repeats on each frame until the owner's count reaches 2. A press on a row sets the
    // count back to 0 and so starts the action again.
    if (owner != nullptr && owner->ActionCount() < 2) owner->ActOnEntry(entry);
  }
  if (ShiftedArea(b).Contains(h.MouseX, h.MouseY)) h.SetHover(&b);
}

void PressWorkList(Tgk_ListBox& b, WorkListOwner* owner, int32_t x, int32_t y) {
  const WidgetPoint p = b.ScreenPos();
  int32_t first = 0, end = 0;
  PageRange(b, owner, kWorkRowsPerPage, first, end);
  for (int32_t n = first; n < end; ++n) {
    // A press may land up to 20 pixels right of the text, beyond the area that shows the hover
    // colours.
    if (RowOf(b, n - first, p.x, 20, b.Lines[static_cast<size_t>(n)]).Contains(x, y)) {
      b.Selected = n - first;
      if (owner != nullptr) owner->SetActionCount(0);
      break;
    }
  }
  // A press that hits no row still reports, with the selection unchanged.
  if (b.OnSelect) b.OnSelect(b.Selected);
}

// The store lists: never hovered.
void RenderStoreList(Tgk_ListBox& b, int16_t& hover, const PagedListOwner* owner, Tgk_MenuHandler& h) {
  if (!b.Visible) return;
  const WidgetPoint p = b.ScreenPos();
  // The heading stands above the first row by 40 pixels less the pitch: with a pitch of 20 it is
  // at p.y - 10 and the first row at p.y + 10.
  DrawRow(h.Target, b, p.x, p.y + b.LineHeight - 30, kYellow, 0, true, kStoreHeading, b.Width);
  int32_t first = 0, end = 0;
  PageRange(b, owner, kWorkRowsPerPage, first, end);
  hover = static_cast<int16_t>(DrawPageRows(b, h, first, end, p.x, kWhite, kGreen, kRed, false));
}

}  // namespace

// ---- TTev_ListBox3: the composing window's products ----

Tgk_GrBasic* TTev_ListBox3::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  Tgk_ListBox::SetBounds(left, top, width, height);
  // Forgetting the hovered row makes the next Render ask for its item information again.
  HoverIndex = -1;
  return this;
}

Rect TTev_ListBox3::RowAt(int32_t k, int32_t offset, int32_t extraWidth, const std::string& line) const {
  return RowOf(*this, k, ScreenPos().x + offset, extraWidth, line);
}

Rect TTev_ListBox3::HoverArea() const { return ShiftedArea(*this); }

void TTev_ListBox3::MouseDown(uint8_t, int32_t x, int32_t y) {
  int32_t first = 0, end = 0;
  PageRange(*this, Composer, kRowsPerPage, first, end);
  bool hit = false;
  for (int32_t n = first; n < end; ++n) {
    // The offset of 10 matches the left edge used in Render; the 16 extra pixels widen only the
    // press area.
    if (RowAt(n - first, 10, 16, Lines[static_cast<size_t>(n)]).Contains(x, y)) {
      Selected = n - first;
      hit = true;
      break;
    }
  }
  // A press beside the rows falls back to the row that was hovered at the last Render.
  if (!hit && HoverIndex >= 0) Selected = HoverIndex;
  if (OnSelect) OnSelect(Selected);
}

void TTev_ListBox3::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  const WidgetPoint p = ScreenPos();
  int32_t first = 0, end = 0;
  PageRange(*this, Composer, kRowsPerPage, first, end);
  const int32_t hovered = DrawPageRows(*this, h, first, end, p.x + 10, kRed, kGreen, kRed, true);
  // HoverIndex still holds the previous frame's row here, so the information is requested once on
  // entering a row and not on every frame. It must therefore be updated only after this test and
  // the closing one below.
  if (hovered >= 0 && hovered != HoverIndex && Composer != nullptr && ShowItemInfoHook) {
    const ComposingListOwner::Product product = Composer->ProductOfLine(first + hovered);
    ShowItemInfoHook(product.ItemId, product.SecondKey, product.Extra, 25, 25);
  }
  // The information closes when the mouse leaves the rows (not every frame,
  // which would close any other pop-up).
  if (hovered < 0 && HoverIndex >= 0 && GameMenuHandler != nullptr) GameMenuHandler->SetPopup(nullptr);
  HoverIndex = static_cast<int16_t>(hovered);
  if (Selected >= 0 && first + Selected < end) {
    const int32_t line = first + Selected;
    const Rect row = RowAt(Selected, 10, 0, Lines[static_cast<size_t>(line)]);
    DrawRow(h.Target, *this, row.left, row.top, kYellow, kBlue, false, Lines[static_cast<size_t>(line)], Width);
    if (Composer != nullptr) {
      if (Composer->ChosenProduct() != line) Composer->ChooseProduct(line);
      if (WidgetPics != nullptr && h.Target != nullptr)
        WidgetPics->DrawBigPic(*h.Target, p.x + 140, p.y, Composer->ProductOfLine(line).ItemId);
    }
  }
  if (HoverArea().Contains(h.MouseX, h.MouseY)) h.SetHover(this);
}

// ---- TTev_ListBox4: the requirement list ----

void TTev_ListBox4::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  const WidgetPoint p = ScreenPos();
  for (int32_t k = 0; k < static_cast<int32_t>(Lines.size()); ++k) {
    const Rect row = RowOf(*this, k, p.x + 10, 0, Lines[static_cast<size_t>(k)]);
    DrawRow(h.Target, *this, row.left, row.top, kWhite, 0, true, Lines[static_cast<size_t>(k)], Width + 16);
  }
  if (ShiftedArea(*this).Contains(h.MouseX, h.MouseY)) h.SetHover(this);
}

// ---- the work, store and box menu lists ----

void TTev_ListBox5::MouseDown(uint8_t, int32_t x, int32_t y) { PressWorkList(*this, Work, x, y); }
void TTev_ListBox5::Render(Tgk_MenuHandler& h) { RenderWorkList(*this, HoverIndex, Work, h, INT32_MAX); }

void TTev_ListBox6::Render(Tgk_MenuHandler& h) { RenderStoreList(*this, HoverIndex, Store, h); }

void TTev_ListBox7::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t left = ScreenPos().x;
  for (int32_t k = 0; k < static_cast<int32_t>(Lines.size()); ++k) {
    if (RowOf(*this, k, left, 0, Lines[static_cast<size_t>(k)]).Contains(x, y)) {
      Selected = k;
      break;
    }
  }
  // The menu acts on the row pressed, then goes.
  BoxMenuOwner* menu = Menu;
  // A press outside the rows leaves Selected as it was, so the action of an already selected row
  // runs again. Closing comes last, after both the action and OnSelect, because it ends the menu
  // this list belongs to.
  if (menu != nullptr && Selected == 0) menu->OpenBankItems();
  if (menu != nullptr && Selected == 1) menu->SendBoxWork();
  if (OnSelect) OnSelect(Selected);
  if (menu != nullptr) menu->CloseMenu();
}

void TTev_ListBox7::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  const int32_t left = ScreenPos().x;
  const auto count = static_cast<int32_t>(Lines.size());
  // The menu is not paged, so the range covers all lines and the display row equals the line
  // index.
  HoverIndex = static_cast<int16_t>(DrawPageRows(*this, h, 0, count, left, kRed, kGreen, kWhite, true));
  if (Selected >= 0 && Selected < count) {
    const std::string& line = Lines[static_cast<size_t>(Selected)];
    const Rect row = RowOf(*this, Selected, left, 0, line);
    DrawRow(h.Target, *this, row.left, row.top, kYellow, kBlue, false, line, Width);
  }
  if (HoverArea().Contains(h.MouseX, h.MouseY)) h.SetHover(this);
}

void TDOV_ListBox3::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t left = ScreenPos().x + 10;
  for (int32_t k = 0; k < static_cast<int32_t>(Lines.size()); ++k) {
    // The negative extra narrows the press area: a 10-byte line with cells of 8 pixels takes
    // presses over 73 pixels instead of 80.
    if (RowOf(*this, k, left, -7, Lines[static_cast<size_t>(k)]).Contains(x, y)) {
      Selected = k;
      break;
    }
  }
  if (OnSelect) OnSelect(Selected);
}

void TDOV_ListBox5::MouseDown(uint8_t, int32_t x, int32_t y) { PressWorkList(*this, Work, x, y); }
// The limit concerns the highlighted text only: entry 21 is drawn when selected, while entry 22 is
// left out by both drawing steps but is still passed to the owner.
void TDOV_ListBox5::Render(Tgk_MenuHandler& h) { RenderWorkList(*this, HoverIndex, Work, h, 22); }

void TDOV_ListBox6::Render(Tgk_MenuHandler& h) { RenderStoreList(*this, HoverIndex, Store, h); }
