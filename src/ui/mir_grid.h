// The item grid: items as 36x36 icons in cells on a 40-pixel pitch,
// optionally with four page tabs and a scroll bar, and the drag and drop of
// items between grids. The grid keeps its own copy of the items in 9-byte
// cells; the owning window fills it (from the own role, the child's bags or
// item by item) and reacts to clicks and drops through hooks that may refuse.
//
// Each cell on screen is a TMir_GridImage, a child of the grid placed, like
// the tabs and the scroll bar, from the client origin of the grid's parent
// window (which is why the grid's own Left and Top are added to its place).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/gk_button.h"
#include "ui/gk_image.h"
#include "ui/item_info_hook.h"
#include "ui/mir_scrollbar.h"

#pragma pack(push, 1)
struct GridCell {
  int16_t ItemId = 0;      // 0: empty
  int16_t SecondKey = 0;   // count, durability or time word by the item kind
  uint8_t Extra = 0;
  uint8_t State = 0;       // of the entry the item came from; 0 and 0x80 are free
  uint8_t CellState = 0;   // 1 shown, 3 held back, 0 cleared
  uint8_t Movable = 0;     // 1: may be dragged and dropped
  uint8_t OriginKind = 0;  // GridKind of the grid that stored it through PutItem or a loader
};
#pragma pack(pop)
static_assert(sizeof(GridCell) == 9);

// An item entry as the game's inventories hold it.
struct GridEntry {
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
  uint8_t State = 0;
};

// What the game gives the grid; installed at start-up, unset in a bare toolkit.
// The own role's inventory page 1..4 (at most 515 entries).
extern std::function<std::vector<GridEntry>(int32_t page)> GridOwnInventoryPage;
// The own child's item bag 0..3 (310 entries).
extern std::function<std::vector<GridEntry>(int32_t bag)> GridChildBag;

// Grid hooks.
using GridAcceptHook = std::function<bool(int32_t itemId, int32_t page)>;
using GridCellHook = std::function<void(int32_t itemId, int32_t secondKey, int32_t extra, int32_t movable,
                                        int32_t cellIndex, const std::string& text)>;
using GridCheckHook = std::function<bool(int32_t itemId, int32_t secondKey, int32_t extra, int32_t flag,
                                         int32_t cellIndex, const std::string& caption)>;

class TMir_Grid;

class TMir_GridImage : public Tgk_Image {
 public:
  TMir_GridImage(TMir_Grid* grid, int32_t column, int32_t row);

  int32_t Column = 0;
  int32_t Row = 0;
  uint8_t HoverPending = 0;
  uint32_t HoverStart = 0;

  TMir_Grid* Grid() const;
  // The index of the cell shown, on the grid's current page.
  int32_t CellIndex() const;
  // The image's corner on the screen (from the window's client origin).
  WidgetPoint Place() const;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;
  void MouseEnter(int32_t x, int32_t y) override;
  void MouseLeave(int32_t x, int32_t y) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;

 protected:
  bool HitTest(int32_t mx, int32_t my) override;
};

class TMir_Grid : public Tgk_GrBasic {
 public:
  static constexpr int32_t kPitch = 40;
  static constexpr int32_t kMaxInventoryEntries = 515;
  static constexpr int32_t kChildBagEntries = 310;

  // Kind 0, no cells, page 0; the owner sets the bounds and calls one builder.
  explicit TMir_Grid(Tgk_GrBasic* parent);

  uint8_t GridKind = 0;
  // Per page, the first row shown (saved from the scroll bar).
  std::vector<int32_t> PageTopRows;
  std::vector<Tgk_TabButton*> Tabs;
  std::vector<std::vector<TMir_GridImage*>> Images;  // [column][row]
  uint8_t InventoryMode = 0;
  uint8_t NoDragOut = 0;
  uint8_t NoSwap = 0;
  uint8_t Rows = 0;
  uint8_t Columns = 0;
  uint8_t PageCount = 0;
  TMir_ScrollBar* ScrollBar = nullptr;
  std::vector<std::vector<GridCell>> Cells;
  int32_t BackgroundPicture = 0;

  GridAcceptHook OnAcceptItem;
  GridCellHook OnCellClick;
  GridCellHook OnCellRightClick;
  GridCheckHook OnItemDropIn;
  GridCheckHook OnItemDisplaced;
  GridCheckHook OnDropVerify;

  // The current page (0-based).
  int32_t Page() const { return Tag; }
  int32_t CellCount(int32_t page0) const;
  // The cell at an index of a page (0-based), or nullptr.
  GridCell* CellAt(int32_t page0, int32_t index);

  // ---- building (once, after the bounds are set) ----
  // Build(0, 0, 0, kind) makes the standard four-page inventory grid filled
  // from the own role.
  void Build(int32_t rows, int32_t columns, int32_t pages, uint8_t kind);
  void BuildChildBagView();
  // Mode 1..4: the own role's items that pass the inlay filter of the mode.
  void BuildInlayList(int32_t mode);
  // Rectangles are (x, y, width, height) relative to the grid's Left and Top.
  void AttachScrollBar(const Rect& bar, std::string_view upPicture, const Rect& up, std::string_view downPicture,
                       const Rect& down, std::string_view thumbPicture, const Rect& thumb, int32_t thumbTrackEnd,
                       int32_t rowsShown);
  void SetBackgroundPicture(std::string_view key);

  // ---- filling and emptying (pages from 1) ----
  // False when the page is refused.
  bool PutItem(int32_t page, int32_t itemId, int32_t secondKey, int32_t extra, int32_t state);
  bool AddItemToPage(int32_t page, int32_t itemId, int32_t secondKey, int32_t extra, int32_t movable);
  // Into the page (1..4) whose item-kind test accepts the item; false when none does.
  bool AddItemByClass(int32_t itemId, int32_t secondKey, int32_t extra, int32_t state, int32_t movable);
  // On the current page; exact 0 first tries the first empty cell.
  void PutItemAt(int32_t itemId, int32_t secondKey, int32_t extra, int32_t state, int32_t movable,
                 int32_t cellIndex, int32_t exact);
  // Cell index -1: the first matching cell; else only that cell when it matches.
  bool RemoveItem(int32_t itemId, int32_t secondKey, int32_t extra, int32_t page, int32_t cellIndex);
  int32_t RemoveItemsByClass(int32_t itemId, int32_t secondKey, int32_t extra, int32_t count);
  void MoveAllTo(int32_t page, TMir_Grid& other);
  void ScrollDownBy(int32_t n);
  // The click event of a sort button: every page in ascending item id,
  // empty cells and cells in state 17 at the end.
  void SortCells();
  // The click event of every page tab (the tab has written its tag into the
  // grid's parent).
  void SelectPage();

  // The drop of a dragged image of this grid onto a widget.
  void DropHandler(TMir_GridImage* image, HoverObject* target);

  // Called by the owning window's Paint: background, then the scroll bar.
  void Paint(Surface& target) override;
  // The current page's tab once more, then every image column by column.
  void Render(Tgk_MenuHandler& h) override;

 private:
  // The 0-based index of a 1-based page this grid keeps cells for, or -1.
  int32_t PageIndex(int32_t page) const;
  // Pages with both cells and a top row.
  int32_t KeptPages() const { return static_cast<int32_t>(std::min(Cells.size(), PageTopRows.size())); }
  void MakeImages(int32_t rows, int32_t columns);
  void MakeTabs(int32_t pages, const char* const* pictures);
  void BuildStandard(uint8_t kind);
  void UpdateBarCount(int32_t page0);
  // The page (1..4) of an item by its kind byte, or 0.
  static int32_t ItemPage(int32_t itemId);
};
