// List boxes that each serve one window of the composing, headquarters and
// home features: they read that window's page and call it back. The windows
// belong to the game and implement the small owner interfaces below; the
// TTev_ set serves the headquarters windows, the TDOV_ set the home windows.
//
// Rows: display row k of a box at (x, y) with row pitch p = LineHeight runs
// from y + 10 + k*p to y + 10 + (k + 1)*p, and from its left edge to that
// edge + the line's byte length * CellWidth. A paged list shows the owner's
// current page, and Selected counts rows on that page. Every press fires
// OnSelect(Selected) at its end.
#pragma once

#include <cstdint>

#include "ui/gk_listbox.h"

// A window whose list is shown a page at a time.
class PagedListOwner {
 public:
  virtual ~PagedListOwner() = default;
  virtual int32_t ListPage() const = 0;
};

// The composing window: its products by line and the product chosen.
class ComposingListOwner : public PagedListOwner {
 public:
  struct Product {
    int32_t ItemId = 0;
    int32_t SecondKey = 0;
    int32_t Extra = 0;
  };
  virtual Product ProductOfLine(int32_t line) const = 0;
  virtual int32_t ChosenProduct() const = 0;
  virtual void ChooseProduct(int32_t line) = 0;
};

// The headquarters and home work windows.
class WorkListOwner : public PagedListOwner {
 public:
  virtual int32_t ActionCount() const = 0;
  virtual void SetActionCount(int32_t n) = 0;
  virtual void ActOnEntry(int32_t entry) = 0;
};

// The store box menu: row 0 opens the bank items, row 1 sends the box work
// request; after a press the menu is freed through the queue.
class BoxMenuOwner {
 public:
  virtual ~BoxMenuOwner() = default;
  virtual void OpenBankItems() = 0;
  virtual void SendBoxWork() = 0;
  virtual void CloseMenu() = 0;
};

// The composing window's product list: 14 rows a page, red; the hovered row
// green on red with the product's item information at (25, 25); the
// selected row yellow on blue with the product's large picture beside the
// list, and the window is told to choose it.
class TTev_ListBox3 : public Tgk_ListBox {
 public:
  static constexpr int32_t kRowsPerPage = 14;
  explicit TTev_ListBox3(Tgk_GrBasic* parent = nullptr) : Tgk_ListBox(parent) {}

  int16_t HoverIndex = -1;
  ComposingListOwner* Composer = nullptr;

  void SetAutoSize(bool flag) { AutoGrow = flag ? 1 : 0; }
  void SetRowHeight(int32_t pixels) { LineHeight = pixels; }
  Tgk_GrBasic* SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Render(Tgk_MenuHandler& h) override;

 protected:
  // The row of display row k for a line, with its left edge at x + offset.
  Rect RowAt(int32_t k, int32_t offset, int32_t extraWidth, const std::string& line) const;
  // The box's rectangle shifted as its rows are.
  Rect HoverArea() const;
};

// The composing window's requirement list: every line at x + 10, white.
class TTev_ListBox4 : public Tgk_ListBox {
 public:
  explicit TTev_ListBox4(Tgk_GrBasic* parent = nullptr) : Tgk_ListBox(parent) {}
  void SetAutoSize(bool flag) { AutoGrow = flag ? 1 : 0; }
  void SetRowHeight(int32_t pixels) { LineHeight = pixels; }
  void Render(Tgk_MenuHandler& h) override;
};

// The headquarters work window: 10 rows a page; while the window's action
// count is below 2 it is asked each frame to act on the selected entry.
class TTev_ListBox5 : public TTev_ListBox3 {
 public:
  using TTev_ListBox3::TTev_ListBox3;
  WorkListOwner* Work = nullptr;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Render(Tgk_MenuHandler& h) override;
};

// The headquarters store window: a heading and 10 white rows a page; it is
// never hovered, so it takes no presses.
class TTev_ListBox6 : public TTev_ListBox3 {
 public:
  using TTev_ListBox3::TTev_ListBox3;
  PagedListOwner* Store = nullptr;
  void Render(Tgk_MenuHandler& h) override;
};

// The store box menu's list.
class TTev_ListBox7 : public TTev_ListBox3 {
 public:
  using TTev_ListBox3::TTev_ListBox3;
  BoxMenuOwner* Menu = nullptr;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Render(Tgk_MenuHandler& h) override;
};

// The base of the home lists (never shown itself).
class TDOV_ListBox3 : public Tgk_ListBox {
 public:
  explicit TDOV_ListBox3(Tgk_GrBasic* parent = nullptr) : Tgk_ListBox(parent) {}
  int16_t HoverIndex = -1;
  void SetAutoSize(bool flag) { AutoGrow = flag ? 1 : 0; }
  void SetRowHeight(int32_t pixels) { LineHeight = pixels; }
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

// The home work window: as TTev_ListBox5, the selected text drawn only for
// entries below 22.
class TDOV_ListBox5 : public TDOV_ListBox3 {
 public:
  using TDOV_ListBox3::TDOV_ListBox3;
  WorkListOwner* Work = nullptr;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Render(Tgk_MenuHandler& h) override;
};

// The home store window: as TTev_ListBox6.
class TDOV_ListBox6 : public TDOV_ListBox3 {
 public:
  using TDOV_ListBox3::TDOV_ListBox3;
  PagedListOwner* Store = nullptr;
  void Render(Tgk_MenuHandler& h) override;
};
