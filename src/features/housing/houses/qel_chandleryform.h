// The selling stall of a house: its keeper puts up to 30 items on sale at
// fixed prices from his inventory (Tqel_ChandleryForm, global
// SellingStallKeeperWindow); a visitor picks up to 12 of them within his
// money and buys them (Tqel_Chandlery_BuyerForm, global
// SellingStallBuyerWindow). The server owns the stall; the windows mirror
// its list (188/24) and its answers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"
#include "ui/gk_image.h"

class Tgk_Button;
class Tgk_ScrollBar;
class Tgk_ScrollButton;
class Tgk_TabButton;
class Tqel_FurnitureItemImage;

struct StallItemEntry {
  std::string Name;  // at most 10 bytes
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
  int32_t ItemPrice = 0;
  int32_t Price = 0;
  uint8_t Used = 0;
  uint8_t Selected = 0;  // the visitor's pick
  uint8_t Position = 0;  // 1-based
};

// One cell of the keeper's inventory grid (5 x 4 of the current tab's
// page): a click asks the price of that item for the stall.
class Tqel_ItemImage : public Tgk_Image {
 public:
  Tqel_ItemImage(Tgk_GrBasic* parent, int32_t column, int32_t row);
  int32_t Column = 0, Row = 0;
  uint8_t Hovered = 0;
  uint32_t HoverStart = 0;
  // The inventory index the cell shows (-1 beyond the page's 515 entries).
  int32_t EntryIndex() const;
  void Paint(Surface& target) override;
  void MouseEnter(int32_t x, int32_t y) override;
  void MouseLeave(int32_t x, int32_t y) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

class Tqel_ChandleryForm : public Tgk_Form {
 public:
  static constexpr size_t kEntries = 30;
  static constexpr int32_t kRowsShown = 10;
  Tqel_ChandleryForm();
  std::array<StallItemEntry, kEntries> Entries{};
  int32_t ListCount = 0, TopRow = 0, VisibleRows = 0;
  int32_t SelectedEntry = -1;
  int32_t CurrentTab = 1;
  std::array<int32_t, 4> TabTop{}, TabHighest{};
  std::array<Tgk_TabButton*, 4> Tabs{};
  std::array<Tqel_ItemImage*, 20> Cells{};
  Tgk_ScrollBar* ScrollBar = nullptr;
  Tgk_Button* CloseButton = nullptr;
  // The stall list's thumb on its track from 109 to 310.
  Tgk_ScrollButton* Thumb = nullptr;

  void ShowForm();
  // Into the first entry not in use (a full list is an error); SaleCount
  // rises and becomes the entry's position.
  void AddEntry(const std::string& name, uint16_t itemId, uint16_t key, uint8_t extra, int32_t itemPrice,
                int32_t price);
  // 188/27: the entry at position k (1..29) taken out, the later ones moved
  // up and renumbered.
  void RemoveEntry(int32_t k);
  // The list metrics after a change of SaleCount.
  void UpdateList();
  static void CloseForm();
  void TabClicked();
  void UpdateTabRanges();
  // One row up or down; the thumb follows.
  void ListUp();
  void ListDown();
  // The dragged thumb sets the top row (only above ten rows).
  void ThumbDragged();
  // The thumb follows the top row.
  void SyncThumb();
  Rect RowRect(int32_t i) const;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

class Tqel_Chandlery_BuyerForm : public Tgk_Form {
 public:
  static constexpr size_t kEntries = 30;
  static constexpr size_t kMaxPicks = 12;
  static constexpr uint32_t kMaxTotal = 6000000;
  static constexpr int32_t kRowsShown = 10;
  Tqel_Chandlery_BuyerForm();
  std::array<StallItemEntry, kEntries> Entries{};
  int32_t ListCount = 0, TopRow = 0, VisibleRows = 0;
  int32_t LastClicked = -1;
  uint32_t PurchaseTotal = 0;
  // The picked entries in entry order (at most 12): what the purchase
  // images show and the buy button sends.
  std::vector<StallItemEntry> Purchases;
  std::array<Tqel_FurnitureItemImage*, kMaxPicks> PurchaseImages{};
  Tgk_Button* BuyButton = nullptr;
  Tgk_Button* LeaveButton = nullptr;
  Tgk_Button* CloseButton = nullptr;
  // The stall list's thumb on its track from 95 to 295.
  Tgk_ScrollButton* Thumb = nullptr;

  void ShowForm();
  // A row's pick: within the money and 6,000,000 taels and twelve picks;
  // the purchase list is then rebuilt from the picks, whatever the answer.
  void PickEntry(int32_t e);
  // The purchase list from the picks, and the total from them (a refused
  // purchase leaves the total of what is still picked).
  void RebuildPurchases();
  // 188/29: the entries named are no longer picked.
  void PurchaseFailed(const std::vector<uint8_t>& positions);
  // [158, 23, (position, item, key, extra)...] once; nothing without picks.
  void Buy();
  static void Leave();
  // As Leave, and the unseen keeper's window goes too.
  static void CloseAll();
  // One row up or down; the thumb follows.
  void ListUp();
  void ListDown();
  // The dragged thumb sets the top row (only above ten rows).
  void ThumbDragged();
  // The thumb follows the top row.
  void SyncThumb();
  Rect RowRect(int32_t i) const;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

extern Tqel_ChandleryForm* SellingStallKeeperWindow;
extern Tqel_Chandlery_BuyerForm* SellingStallBuyerWindow;

// 188/24: 9-byte records (item id, second key, extra, price u32) into the
// keeper's window or, for a visitor, the buyer's window; a 31st record or a
// cut one opens nothing.
void ShowSellingStall(const std::string& records);
