/*
 * Keeps pages of item cells and shows a window of them as icons that can be hovered, clicked and
 * dragged between grids. A builder makes the tabs, images and scroll bar and fills the cells from
 * inventory callbacks, or leaves them for the owner to fill through the put and add methods.
 * Images hold no item: each works out its cell index from the current page, that page's top row
 * and its own place, and looks the cell up again when it paints or is clicked. Painting also sets
 * the image's Empty flag, which clicks and drops then rely on. A drop runs in the source grid,
 * asks the target's hooks first and changes cells afterwards.
 */
#include "ui/mir_grid.h"

#include <algorithm>

#include "res/item_rules.h"
#include "res/item_table.h"
#include "text/character_form.h"
#include "ui/game_tick.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

// While unset, the builders treat either source as an empty list, so the grid still gets its tabs,
// images and bar but its pages hold no cells.
std::function<std::vector<GridEntry>(int32_t page)> GridOwnInventoryPage;
std::function<std::vector<GridEntry>(int32_t bag)> GridChildBag;

namespace {

constexpr int32_t kIconSize = 36;


// Turns an entry state into a cell state: 0 and 0x80 give 1, while a state such as 17 gives 3,
// which Paint refuses to draw.
uint8_t ShownState(int32_t state) { return (state == 0 || state == 0x80) ? 1 : 3; }

// Narrows the values to the 9-byte cell. An id above 32767 turns negative in the signed field, for
// example 37297 is stored as -28239, so readers cast ItemId and SecondKey to uint16_t before
// comparing ranges or passing them on.
GridCell MakeCell(int32_t itemId, int32_t secondKey, int32_t extra, int32_t state, uint8_t cellState,
                  int32_t movable, uint8_t originKind) {
  GridCell c;
  c.ItemId = static_cast<int16_t>(itemId);
  c.SecondKey = static_cast<int16_t>(secondKey);
  c.Extra = static_cast<uint8_t>(extra);
  c.State = static_cast<uint8_t>(state);
  c.CellState = cellState;
  c.Movable = static_cast<uint8_t>(movable);
  c.OriginKind = originKind;
  return c;
}

// Clears a cell: the cell stays in its page.
void ClearCell(GridCell& c, uint8_t cellState) {
  // Id 0 is what marks a cell as free for FirstEmpty. OriginKind is left alone, and the methods
  // that refill a hole on purpose carry it over.
  c.ItemId = 0;
  c.SecondKey = 0;
  c.Extra = 0;
  c.State = 0;
  c.CellState = cellState;
  c.Movable = 0;
}

// The arguments are narrowed just as MakeCell narrows them; without the casts 37297 would never
// equal its stored form -28239.
bool Matches(const GridCell& c, int32_t itemId, int32_t secondKey, int32_t extra) {
  return c.ItemId == static_cast<int16_t>(itemId) && c.SecondKey == static_cast<int16_t>(secondKey) &&
         c.Extra == static_cast<uint8_t>(extra);
}

// The first empty cell of a page, or -1.
int32_t FirstEmpty(const std::vector<GridCell>& page) {
  // Only the id counts, so a held-back cell with an item in it is occupied even though it looks
  // blank on screen.
  for (size_t i = 0; i < page.size(); ++i)
    if (page[i].ItemId == 0) return static_cast<int32_t>(i);
  return -1;
}

// Whether an entry of a role page passes the inlay filter of a mode.
bool PassesInlay(int32_t mode, int32_t page, uint16_t id) {
  // Needed as an output argument of ItemUsesExtraRecord; only the returned bool matters here.
  int32_t extraKind = 0;
  const int32_t special = ItemSpecialKind(id);
  if (page == 1 || page == 2) {
    if (mode == 1) return special == 1;
    if (mode == 2) return special == 2;
    if (mode == 3) return ItemUsesExtraRecord(id, extraKind);
    return false;
  }
  if (page == 3) return mode == 2 && (id == 37297 || id == 37298 || id == 37305);
  if (page == 4) {
    if (mode == 1) return id >= 61901 && id <= 61921;
    if (mode == 3) return special == 4;
    if (mode == 4) return special == 4 || special == 5;
  }
  // Combinations without a rule end here, for example mode 2 on page 4, and give an empty list for
  // that page.
  return false;
}

// Indexed by 0-based page. MakeTabs reads one entry per tab, so both arrays need at least as many
// names as the tabs BuildStandard asks for.
const char* const kTabPictures[4] = {"tab001", "tab002", "tab003", "tab004"};
const char* const kTabPicturesSimplified[4] = {"tab001s", "tab002s", "tab003s", "tab004s"};

}  // namespace

// ---- TMir_GridImage ----

TMir_GridImage::TMir_GridImage(TMir_Grid* grid, int32_t column, int32_t row)
    : Tgk_Image(grid), Column(column), Row(row) {
  // Starts blank, so a click or drop before the first Paint cannot act on a cell that was never
  // drawn.
  Empty = 1;
}

TMir_Grid* TMir_GridImage::Grid() const { return static_cast<TMir_Grid*>(Parent); }

int32_t TMir_GridImage::CellIndex() const {
  const TMir_Grid* g = Grid();
  const int32_t page = g->Page();
  // A page without a stored top row counts as scrolled to the top. Cells run row by row: with top
  // row 2, Row 1, Column 3 and 5 columns the index is (2 + 1) * 5 + 3 = 18.
  const int32_t top =
      page >= 0 && static_cast<size_t>(page) < g->PageTopRows.size() ? g->PageTopRows[static_cast<size_t>(page)] : 0;
  return (top + Row) * g->Columns + Column;
}

WidgetPoint TMir_GridImage::Place() const {
  const WidgetPoint o = Parent != nullptr ? Parent->ParentOrigin() : WidgetPoint{};
  // Left and Top already contain the grid's own offset from MakeImages, so the grid's position
  // must not be added again.
  return {o.x + Left, o.y + Top};
}

void TMir_GridImage::Paint(Surface& target) {
  TMir_Grid* g = Grid();
  // Set anew on each Paint; every early return below leaves it at 1, so held-back and hidden items
  // behave like blank cells for clicks and drops.
  Empty = 1;
  const int32_t page = g->Page();
  // Only the four inventory pages (or the one page of a plain grid) show items.
  if (page < 0 || page > 3) return;
  const GridCell* c = g->CellAt(page, CellIndex());
  if (c == nullptr) return;
  PicId = 0;
  const int32_t id = static_cast<uint16_t>(c->ItemId);
  // Some quest items of page 3 are kept but never shown.
  const bool hidden = page == 2 && id >= 47037 && id <= 47072;
  // The top bit of State is masked off, so 0x80 counts as 0 and is drawn, while 17 is not. This
  // test is needed besides CellState because PutItemAt stores CellState 1 whatever the state is.
  if (id == 0 || c->CellState != 1 || (c->State & 0x7F) >= 16 || hidden) return;
  if (WidgetPics != nullptr) {
    WidgetPoint at = Place();
    // 18 is half the 36-pixel icon, which centres the dragged icon on the pointer.
    if (Dragging && GameMenuHandler != nullptr) at = {GameMenuHandler->MouseX - 18, GameMenuHandler->MouseY - 18};
    WidgetPics->DrawIcon(target, at.x, at.y, id, static_cast<uint16_t>(c->SecondKey), true);
  }
  Empty = 0;
  PicId = id;
  // Runs only for an item that was just drawn. Clearing the flag first makes the information
  // appear once per hover instead of on every frame after the delay.
  if (HoverPending && TicksSince(HoverStart) > 400) {
    HoverPending = 0;
    const WidgetPoint p = Place();
    if (ShowItemInfoHook) ShowItemInfoHook(id, static_cast<uint16_t>(c->SecondKey), c->Extra, p.x + 18, p.y + 18);
  }
}

void TMir_GridImage::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) Paint(*h.Target);
  if (HitTest(h.MouseX, h.MouseY)) h.SetHover(this);
}

// An image being dragged never reports a hit, so it cannot cover the cell below the pointer that
// should receive the drop. The test uses the 36-pixel icon, not the 40-pixel pitch, leaving gaps
// between cells.
bool TMir_GridImage::HitTest(int32_t mx, int32_t my) {
  const WidgetPoint p = Place();
  return !Dragging && Rect{p.x, p.y, p.x + kIconSize, p.y + kIconSize}.Contains(mx, my);
}

void TMir_GridImage::MouseEnter(int32_t x, int32_t y) {
  Tgk_Image::MouseEnter(x, y);
  // A repeated enter keeps the first start time; restarting it would push the delay back each
  // time.
  if (HoverPending) return;
  HoverStart = FrameNow;
  HoverPending = 1;
}

void TMir_GridImage::MouseLeave(int32_t x, int32_t y) {
  Tgk_Image::MouseLeave(x, y);
  HoverPending = 0;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetPopup(nullptr);
}

void TMir_GridImage::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  // A press cancels the pending information, so it does not pop up during a click or drag.
  HoverPending = 0;
  Tgk_Image::MouseDown(shift, x, y);
}

void TMir_GridImage::MouseUp(uint8_t shift, int32_t x, int32_t y) {
  Tgk_Image::MouseUp(shift, x, y);
  TMir_Grid* g = Grid();
  // Empty dates from the last Paint, so the cell is looked up again below and may be gone by now.
  if (Empty || !g->OnCellClick) return;
  const int32_t index = CellIndex();
  const GridCell* c = g->CellAt(g->Page(), index);
  if (c == nullptr) return;
  g->OnCellClick(static_cast<uint16_t>(c->ItemId), static_cast<uint16_t>(c->SecondKey), c->Extra, c->Movable,
                 index, std::string());
}

void TMir_GridImage::RightMouseDown(uint8_t, int32_t, int32_t) {
  HoverPending = 0;
  TMir_Grid* g = Grid();
  if (Empty || !g->OnCellRightClick) return;
  const int32_t index = CellIndex();
  const GridCell* c = g->CellAt(g->Page(), index);
  if (c == nullptr) return;
  g->OnCellRightClick(static_cast<uint16_t>(c->ItemId), static_cast<uint16_t>(c->SecondKey), c->Extra,
                      c->Movable, index, std::string());
}

// ---- TMir_Grid: building ----

TMir_Grid::TMir_Grid(Tgk_GrBasic* parent) : Tgk_GrBasic(parent) {
  Enabled = 1;
  Visible = 1;
}

int32_t TMir_Grid::CellCount(int32_t page0) const {
  if (page0 < 0 || static_cast<size_t>(page0) >= Cells.size()) return 0;
  return static_cast<int32_t>(Cells[static_cast<size_t>(page0)].size());
}

// The pointer goes stale when the page's vector grows or is replaced. Callers that add items or
// run hooks must copy the cell or look it up again.
GridCell* TMir_Grid::CellAt(int32_t page0, int32_t index) {
  if (index < 0 || index >= CellCount(page0)) return nullptr;
  return &Cells[static_cast<size_t>(page0)][static_cast<size_t>(index)];
}

void TMir_Grid::MakeImages(int32_t rows, int32_t columns) {
  // The outer index is the column, which is the opposite of the row-by-row order of the cells.
  Images.assign(static_cast<size_t>(columns), {});
  for (int32_t c = 0; c < columns; ++c) {
    for (int32_t r = 0; r < rows; ++r) {
      auto* image = new TMir_GridImage(this, c, r);
      // Places are fixed from Left and Top at this moment, which is why the bounds must be set
      // before building. Column 2 lands at Left + 84.
      image->SetBounds(Left + kPitch * c + 4, Top + kPitch * r + 4, kIconSize, kIconSize);
      image->SetVisible(Visible != 0);
      image->OnDrop = [this](Tgk_Image* img, HoverObject* target) {
        DropHandler(static_cast<TMir_GridImage*>(img), target);
      };
      Images[static_cast<size_t>(c)].push_back(image);
    }
  }
}

void TMir_Grid::MakeTabs(int32_t pages, const char* const* pictures) {
  for (int32_t i = 0; i < pages; ++i) {
    auto* tab = new Tgk_TabButton(Parent);
    // Tabs are 56 wide but only 50 apart, so neighbours overlap by 6 pixels; Render draws the
    // current one again to bring it to the front.
    tab->SetBounds(Left + 50 * i, Top - 20, 56, 20);
    // The tag is the 0-based page that SelectPage later reads from the parent.
    tab->Tag = i;
    if (pictures != nullptr) tab->SetPicture(pictures[i]);
    tab->OnClick = [this] { SelectPage(); };
    tab->SetVisible(Visible != 0);
    tab->SetSelected(i == 0);
    Tabs.push_back(tab);
  }
}

void TMir_Grid::Build(int32_t rows, int32_t columns, int32_t pages, uint8_t kind) {
  GridKind = kind;
  if (rows == 0 && columns == 0 && pages == 0) {
    BuildStandard(kind);
    for (int32_t p = 1; p <= 4; ++p) {
      // Source pages count from 1 and Cells from 0, hence the p - 1 below. Held-back entries are
      // copied too, so they take up a cell without being drawn.
      std::vector<GridEntry> entries = GridOwnInventoryPage ? GridOwnInventoryPage(p) : std::vector<GridEntry>{};
      if (entries.size() > static_cast<size_t>(kMaxInventoryEntries)) entries.resize(kMaxInventoryEntries);
      auto& page = Cells[static_cast<size_t>(p - 1)];
      for (const GridEntry& e : entries)
        page.push_back(MakeCell(e.ItemId, e.SecondKey, e.Extra, e.State, ShownState(e.State), 1, GridKind));
    }
    // Tells DropHandler to file incoming items by their kind instead of by the cell they were
    // dropped on.
    InventoryMode = 1;
    return;
  }
  // Rows, Columns and PageCount are single bytes, so 256 would wrap to 0. A refused size leaves
  // the grid without images or cells; pages may be 0 for a grid without tabs.
  if (rows <= 0 || columns <= 0 || rows > 255 || columns > 255 || pages < 0 || pages > 255) return;
  // One top row per page, so that every page keeps where the player left it.
  PageTopRows.assign(static_cast<size_t>(std::max(pages, 1)), 0);
  if (pages > 0) MakeTabs(pages, nullptr);
  Tag = 0;
  MakeImages(rows, columns);
  Rows = static_cast<uint8_t>(rows);
  Columns = static_cast<uint8_t>(columns);
  PageCount = static_cast<uint8_t>(pages);
  if (pages > 0) {
    Cells.assign(static_cast<size_t>(pages), {});
  } else {
    // A grid without tabs still keeps one page, which starts with one row of blank cells; tabbed
    // pages start with no cells and grow as items are added.
    Cells.assign(1, std::vector<GridCell>(static_cast<size_t>(columns)));
  }
}

void TMir_Grid::BuildStandard(uint8_t kind) {
  // Kind 0 becomes 1 here, and the loaders run afterwards, so the cells they stamp with GridKind
  // carry the final value.
  GridKind = kind != 0 ? kind : 1;
  MakeTabs(4, IsSimplifiedChinese(0) ? kTabPicturesSimplified : kTabPictures);
  Tag = 0;
  MakeImages(4, 5);
  ScrollBar = TMir_ScrollBar::Create(Parent);
  ScrollBar->SetUpButtonPicture("scr001");
  ScrollBar->SetDownButtonPicture("scr002");
  ScrollBar->SetThumbPicture("scr003");
  ScrollBar->TrackPicture = -1;
  ScrollBar->SetBackgroundPicture("vscrBG1");
  ScrollBar->TrackWidth = 26;
  ScrollBar->BackgroundPictureHeight = 112;
  // Five columns at a pitch of 40 take 200 pixels, so the bar begins just right of them.
  ScrollBar->SetBounds(Left + 205, Top, 27, 168);
  ScrollBar->SetUpButtonBounds(Left + 209, Top + 5, 18, 20);
  ScrollBar->SetDownButtonBounds(Left + 209, Top + 144, 18, 20);
  ScrollBar->SetThumbBounds(Left + 206, Top + 28, 24, 20);
  ScrollBar->Thumb->TrackStart = Top + 28;
  ScrollBar->Thumb->TrackEnd = Top + 120;
  ScrollBar->RowsShown = 4;
  ScrollBar->SetAllVisible(Visible != 0);
  PageTopRows.assign(4, 0);
  Rows = 4;
  Columns = 5;
  PageCount = 4;
  // The pages are left without cells for the calling builder to fill.
  Cells.assign(4, {});
}

void TMir_Grid::BuildChildBagView() {
  BuildStandard(GridKind);
  for (int32_t bag = 0; bag < 4; ++bag) {
    std::vector<GridEntry> entries = GridChildBag ? GridChildBag(bag) : std::vector<GridEntry>{};
    if (entries.size() > static_cast<size_t>(kChildBagEntries)) entries.resize(kChildBagEntries);
    const auto n = static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [](const GridEntry& e) { return e.ItemId != 0; }));
    auto& page = Cells[static_cast<size_t>(bag)];
    // All n cells exist up front and skipped entries leave blanks at the end: five items of which
    // two are not free give three filled cells and two blank ones.
    page.assign(n, GridCell{});
    // The first n entries are examined; free ones are packed from the start.
    size_t next = 0;
    for (size_t i = 0; i < n; ++i) {
      const GridEntry& e = entries[i];
      // Entries in use elsewhere are dropped here, whereas Build keeps them as held-back cells.
      if (e.State != 0 && e.State != 0x80) continue;
      page[next++] = MakeCell(e.ItemId, e.SecondKey, e.Extra, e.State, 1, 1, 1);
    }
  }
  InventoryMode = 1;
}

void TMir_Grid::BuildInlayList(int32_t mode) {
  BuildStandard(GridKind);
  for (int32_t p = 1; p <= 4; ++p) {
    std::vector<GridEntry> entries = GridOwnInventoryPage ? GridOwnInventoryPage(p) : std::vector<GridEntry>{};
    if (entries.size() > static_cast<size_t>(kMaxInventoryEntries)) entries.resize(kMaxInventoryEntries);
    auto& page = Cells[static_cast<size_t>(p - 1)];
    // Only passing entries get a cell, so a cell index in this list is not the position of the
    // entry in the inventory.
    for (const GridEntry& e : entries)
      if (PassesInlay(mode, p, e.ItemId))
        page.push_back(MakeCell(e.ItemId, e.SecondKey, e.Extra, e.State, ShownState(e.State), 1, GridKind));
  }
  InventoryMode = 1;
}

void TMir_Grid::AttachScrollBar(const Rect& bar, std::string_view upPicture, const Rect& up,
                                std::string_view downPicture, const Rect& down, std::string_view thumbPicture,
                                const Rect& thumb, int32_t thumbTrackEnd, int32_t rowsShown) {
  // Rect holds (x, y, width, height) here: left, top, right and bottom.
  if (ScrollBar == nullptr) ScrollBar = TMir_ScrollBar::Create(Parent);
  // An existing bar is reused and restyled, so this also works after a standard build without
  // making a second bar.
  ScrollBar->SetUpButtonPicture(upPicture);
  ScrollBar->SetDownButtonPicture(downPicture);
  ScrollBar->SetThumbPicture(thumbPicture);
  ScrollBar->SetBounds(Left + bar.left, Top + bar.top, bar.right, bar.bottom);
  ScrollBar->SetUpButtonBounds(Left + up.left, Top + up.top, up.right, up.bottom);
  ScrollBar->SetDownButtonBounds(Left + down.left, Top + down.top, down.right, down.bottom);
  ScrollBar->SetThumbBounds(Left + thumb.left, Top + thumb.top, thumb.right, thumb.bottom);
  ScrollBar->Thumb->TrackStart = Top + thumb.top;
  ScrollBar->Thumb->TrackEnd = Top + thumbTrackEnd;
  ScrollBar->RowsShown = rowsShown;
  ScrollBar->SetAllVisible(Visible != 0);
}

// Paint draws no background when the index is -1.
void TMir_Grid::SetBackgroundPicture(std::string_view key) { BackgroundPicture = WidgetPicIndex(key); }

// ---- filling and emptying ----

int32_t TMir_Grid::PageIndex(int32_t page) const {
  // A grid without tabs has PageCount 0 but still accepts page 1. The check against Cells.size()
  // refuses every page before a builder has run.
  const int32_t kept = PageCount > 0 ? PageCount : 1;
  if (page < 1 || page > kept || static_cast<size_t>(page) > Cells.size()) return -1;
  return page - 1;
}

void TMir_Grid::UpdateBarCount(int32_t page0) {
  // The bar counts rows, not cells: 23 cells in 5 columns give 23 / 5 + 4 = 8. The Columns test
  // prevents a division by zero before building.
  if (ScrollBar != nullptr && Columns > 0) ScrollBar->SetItemCount(CellCount(page0) / Columns + 4);
}

bool TMir_Grid::PutItem(int32_t page, int32_t itemId, int32_t secondKey, int32_t extra, int32_t state) {
  const int32_t p = PageIndex(page);
  if (p < 0) return false;
  auto& cells = Cells[static_cast<size_t>(p)];
  const GridCell cell = MakeCell(itemId, secondKey, extra, state, ShownState(state), 1, GridKind);
  // Holes are filled before the page grows, so the item may appear far from the last one, and the
  // page has no upper limit here.
  const int32_t empty = FirstEmpty(cells);
  if (empty >= 0)
    cells[static_cast<size_t>(empty)] = cell;
  else
    cells.push_back(cell);
  UpdateBarCount(p);
  return true;
}

bool TMir_Grid::AddItemToPage(int32_t page, int32_t itemId, int32_t secondKey, int32_t extra, int32_t movable) {
  const int32_t p = PageIndex(page);
  if (p < 0) return false;
  auto& cells = Cells[static_cast<size_t>(p)];
  const int32_t empty = FirstEmpty(cells);
  if (empty >= 0) {
    GridCell& c = cells[static_cast<size_t>(empty)];
    // The hole keeps its earlier OriginKind, which DropHandler compares with the target's kind; an
    // appended cell gets 0 instead. State is stored as 0 in both cases.
    c = MakeCell(itemId, secondKey, extra, 0, 1, 1, c.OriginKind);
  } else {
    cells.push_back(MakeCell(itemId, secondKey, extra, 0, 1, movable, 0));
  }
  // The bar describes the page on screen, so adding to another page must not change its length.
  // SelectPage sets the count when that page is opened.
  if (p == Page()) UpdateBarCount(p);
  return true;
}

int32_t TMir_Grid::ItemPage(int32_t itemId) {
  uint16_t index = 0;
  // The tests run in page order and the first that accepts the kind wins. The result 0 is refused
  // by PageIndex, so callers need no separate check there.
  const uint8_t kind = GetItemRecord(static_cast<uint16_t>(itemId), index).Kind();
  if (IsPage1ItemKind(kind)) return 1;
  if (IsPage2ItemKind(kind)) return 2;
  if (IsPage3ItemKind(kind)) return 3;
  if (IsPage4ItemKind(kind)) return 4;
  return 0;
}

// The unnamed state argument has no effect on the stored cell.
bool TMir_Grid::AddItemByClass(int32_t itemId, int32_t secondKey, int32_t extra, int32_t, int32_t movable) {
  const int32_t page = ItemPage(itemId);
  return page != 0 && AddItemToPage(page, itemId, secondKey, extra, movable);
}

void TMir_Grid::PutItemAt(int32_t itemId, int32_t secondKey, int32_t extra, int32_t state, int32_t movable,
                          int32_t cellIndex, int32_t exact) {
  const int32_t p = Page();
  if (p < 0 || static_cast<size_t>(p) >= Cells.size()) return;
  auto& cells = Cells[static_cast<size_t>(p)];
  if (exact == 0) {
    // With exact 0 the first hole on the page wins over cellIndex, so the item may land elsewhere
    // than where it was dropped.
    const int32_t empty = FirstEmpty(cells);
    if (empty >= 0) {
      GridCell& c = cells[static_cast<size_t>(empty)];
      c = MakeCell(itemId, secondKey, extra, state, 1, movable, c.OriginKind);
      return;
    }
  }
  // Without a hole and with a negative index nothing is stored, and the caller gets no sign of it.
  if (cellIndex < 0) return;
  if (static_cast<size_t>(cellIndex) < cells.size()) {
    GridCell& c = cells[static_cast<size_t>(cellIndex)];
    // Overwrites whatever lies there; a caller that wants the former item must copy it first, as
    // DropHandler does.
    c = MakeCell(itemId, secondKey, extra, state, 1, movable, c.OriginKind);
    return;
  }
  // An index past the end appends rather than padding: with 3 cells and index 7 the item lands in
  // cell 3.
  cells.push_back(MakeCell(itemId, secondKey, extra, state, 1, movable, 0));
  UpdateBarCount(p);
}

// Removal blanks the cell without erasing it, so the indexes of the others stay valid. With equal
// items in cells 2 and 5, index 5 returns false because the search stops at cell 2.
bool TMir_Grid::RemoveItem(int32_t itemId, int32_t secondKey, int32_t extra, int32_t page, int32_t cellIndex) {
  const int32_t p = PageIndex(page);
  if (p < 0) return false;
  auto& cells = Cells[static_cast<size_t>(p)];
  for (size_t i = 0; i < cells.size(); ++i) {
    if (!Matches(cells[i], itemId, secondKey, extra)) continue;
    // A given index clears only when the first matching cell is that cell.
    if (cellIndex != -1 && static_cast<size_t>(cellIndex) != i) return false;
    ClearCell(cells[i], 0);
    return true;
  }
  return false;
}

// Searches the page that belongs to the item's kind, not the page on screen. The result is lower
// than count when fewer cells match, and 0 when the kind has no page or count is not positive.
int32_t TMir_Grid::RemoveItemsByClass(int32_t itemId, int32_t secondKey, int32_t extra, int32_t count) {
  const int32_t p = PageIndex(ItemPage(itemId));
  if (p < 0) return 0;
  int32_t cleared = 0;
  for (GridCell& c : Cells[static_cast<size_t>(p)]) {
    if (cleared >= count) break;
    if (!Matches(c, itemId, secondKey, extra)) continue;
    ClearCell(c, 0);
    ++cleared;
  }
  return cleared;
}

void TMir_Grid::MoveAllTo(int32_t page, TMir_Grid& other) {
  const int32_t p = PageIndex(page);
  if (p < 0 || &other == this) return;
  for (GridCell& c : Cells[static_cast<size_t>(p)]) {
    if (c.ItemId == 0) continue;
    // Copied before clearing, since c is a reference and ClearCell would wipe the values still to
    // be handed over. The page argument picks the source only; the other grid chooses its page by
    // item kind.
    const GridCell moved = c;
    ClearCell(c, 0);
    other.AddItemByClass(static_cast<uint16_t>(moved.ItemId), static_cast<uint16_t>(moved.SecondKey), moved.Extra,
                         moved.State, 1);
  }
}

void TMir_Grid::ScrollDownBy(int32_t n) {
  if (ScrollBar == nullptr) return;
  for (int32_t i = 0; i < n; ++i) ScrollBar->StepDown();
}

// An exchange sort over whole cells: ids 0, 5, 3 become 5, 0, 3, then 3, 0, 5, then 3, 5, 0. A
// full page of 515 cells takes about 132,000 comparisons. Cell indexes remembered from before the
// sort no longer fit.
void TMir_Grid::SortCells() {
  for (auto& cells : Cells) {
    const size_t n = cells.size();
    for (size_t j = 0; j < n; ++j) {
      for (size_t b = j + 1; b < n; ++b) {
        // Compared unsigned, so ids above 32767 sort after the small ones instead of before them
        // as negatives.
        const auto jId = static_cast<uint16_t>(cells[j].ItemId);
        const auto bId = static_cast<uint16_t>(cells[b].ItemId);
        if (jId == 0 || cells[j].State == 17 || (bId != 0 && bId < jId)) std::swap(cells[j], cells[b]);
      }
    }
  }
}

void TMir_Grid::SelectPage() {
  const int32_t page = Parent != nullptr ? Parent->Tag : Tag;
  // KeptPages bounds both vectors, which makes the PageTopRows lookup below valid.
  if (page < 0 || page >= KeptPages()) return;
  for (size_t i = 0; i < Tabs.size(); ++i) Tabs[i]->SetSelected(static_cast<int32_t>(i) == page);
  Tag = page;
  if (ScrollBar != nullptr) {
    // The bar returns to the top and gets the new page's row count before it is stepped down to
    // the saved row. A Paint between these steps would store position 0 over that saved row, as
    // Tag already names the new page.
    ScrollBar->Position = 0;
    ScrollBar->ScrollToTop();
    UpdateBarCount(page);
  }
  const int32_t top = PageTopRows[static_cast<size_t>(page)];
  // A saved row of 256 or more is not restored, and the page opens at the top.
  if (top < 256) ScrollDownBy(top);
}

// ---- drag and drop ----

void TMir_Grid::DropHandler(TMir_GridImage* image, HoverObject* target) {
  // The target can be any hover object; the cast gives null for anything but a grid cell, and such
  // a drop is ignored.
  auto* targetImage = dynamic_cast<TMir_GridImage*>(target);
  if (NoDragOut || image == nullptr || targetImage == nullptr) return;
  TMir_Grid& t = *targetImage->Grid();
  if (&t == this) return;
  // Two inventory grids trade only while showing the same page.
  if (InventoryMode && t.InventoryMode && Page() != t.Page()) return;
  const int32_t sourcePage = Page();
  const int32_t sourceIndex = image->CellIndex();
  GridCell* source = CellAt(sourcePage, sourceIndex);
  // An item whose cell carries the target's own kind is refused: a cell stamped 1 cannot be
  // dropped on a grid of kind 1.
  if (source == nullptr || source->Movable == 0 || source->OriginKind == t.GridKind) return;
  // A copy, because the hooks and the adds below may change or reallocate the source page.
  const GridCell dragged = *source;
  const auto id = static_cast<uint16_t>(dragged.ItemId);
  const auto key = static_cast<uint16_t>(dragged.SecondKey);
  const int32_t targetIndex = targetImage->CellIndex();

  if (targetImage->Empty) {
    // The hooks run before any cell changes here, so a refusal from one of them ends the drop with
    // no move made by this method. The flag passed to OnItemDropIn is 0 for a blank target and 1
    // for an occupied one.
    if (t.OnAcceptItem && !t.OnAcceptItem(id, t.Page())) return;
    if (t.OnItemDropIn && !t.OnItemDropIn(id, key, dragged.Extra, 0, targetIndex, Caption)) return;
    if (t.OnDropVerify && !t.OnDropVerify(id, key, dragged.Extra, 0, sourceIndex, t.Caption)) return;
    if (t.InventoryMode)
      t.AddItemByClass(id, key, dragged.Extra, dragged.State, 1);
    else
      t.PutItemAt(id, key, dragged.Extra, dragged.State, 1, targetIndex, 0);
    // The hooks may have refilled this grid: the source is looked up again.
    if (GridCell* s = CellAt(sourcePage, sourceIndex)) ClearCell(*s, 3);
    return;
  }

  if (t.NoDragOut || t.NoSwap) return;
  const GridCell* occupied = t.CellAt(t.Page(), targetIndex);
  if (occupied == nullptr || occupied->Movable == 0) return;
  // Saved now because PutItemAt overwrites this cell before the former item is handed back.
  const GridCell former = *occupied;
  const auto formerId = static_cast<uint16_t>(former.ItemId);
  const auto formerKey = static_cast<uint16_t>(former.SecondKey);
  if (t.OnAcceptItem && !t.OnAcceptItem(id, t.Page())) return;
  if (t.OnItemDisplaced && !t.OnItemDisplaced(formerId, formerKey, former.Extra, 1, targetIndex, std::string()))
    return;
  if (t.OnItemDropIn && !t.OnItemDropIn(id, key, dragged.Extra, 1, targetIndex, Caption)) return;
  if (t.OnDropVerify && !t.OnDropVerify(id, key, dragged.Extra, 0, sourceIndex, t.Caption)) return;
  // An inventory target does not swap: the dragged item is filed by its kind and the item it was
  // dropped on stays where it is.
  if (t.InventoryMode) {
    t.AddItemByClass(id, key, dragged.Extra, dragged.State, 1);
    // The item now lies in the target grid: it must not stay here as well.
    if (GridCell* s = CellAt(sourcePage, sourceIndex)) ClearCell(*s, 3);
    return;
  }
  // Exact 1 replaces the item in the target cell. The former one then goes to its kind's page if
  // this grid is an inventory, or else straight into the source cell.
  t.PutItemAt(id, key, dragged.Extra, dragged.State, 1, targetIndex, 1);
  if (InventoryMode) {
    // Added while the source cell still holds its id, so FirstEmpty cannot choose that cell and
    // the clearing on the next line cannot wipe the returned item.
    AddItemByClass(formerId, formerKey, former.Extra, former.State, 1);
    if (GridCell* s = CellAt(sourcePage, sourceIndex)) ClearCell(*s, 0);
  } else if (GridCell* s = CellAt(sourcePage, sourceIndex)) {
    *s = MakeCell(formerId, formerKey, former.Extra, former.State, 1, 1, s->OriginKind);
  }
}

// ---- drawing ----

void TMir_Grid::Paint(Surface& target) {
  if (!Visible) return;
  if (BackgroundPicture != -1 && WidgetPics != nullptr) {
    const WidgetPoint p = ScreenPos();
    WidgetPics->DrawPic(BackgroundPicture, target, p.x, p.y, true);
  }
  if (ScrollBar != nullptr) {
    // The bar's position is copied to the current page on each Paint; this is how scrolling
    // reaches CellIndex and how a page's place is remembered when the tab changes.
    const int32_t page = Page();
    if (page >= 0 && static_cast<size_t>(page) < PageTopRows.size())
      PageTopRows[static_cast<size_t>(page)] = ScrollBar->Position;
    ScrollBar->Paint(target);
  }
}

void TMir_Grid::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  const int32_t page = Page();
  if (!Tabs.empty() && page >= 0 && static_cast<size_t>(page) < Tabs.size()) Tabs[static_cast<size_t>(page)]->Render(h);
  // Each image refreshes its Empty flag here, so clicks and drops act on what this pass has drawn.
  for (auto& column : Images)
    for (TMir_GridImage* image : column) image->Render(h);
}
