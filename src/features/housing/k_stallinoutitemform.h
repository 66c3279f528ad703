// The portable stall's goods window (putting items in and taking them out)
// and the stall price list the price answers fill. Least window: the lines
// of the own stall's goods (name and count), a close button, and the entry
// lines it was asked to refresh; putting in, taking out and pricing grow in
// place.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/gk_form.h"

class Tgk_CloseButton;

class TK_StallInOutItemForm : public Tgk_Form {
 public:
  TK_StallInOutItemForm();
  uint8_t Shown = 0;
  // (entry index, flag) of every line refresh asked for, in order.
  std::vector<std::pair<int32_t, uint8_t>> Refreshed;
  void RefreshEntry(int32_t index, uint8_t flag);
  // The items whose rows were refreshed from the pending price list.
  std::vector<std::pair<uint16_t, uint16_t>> RefreshedItems;
  // Refreshes the item's row from the pending price list; nothing when the
  // item is not listed there.
  void RefreshItem(uint16_t itemId, uint16_t secondKey);
  // The withdraw button: takes the buyers' money out of the stall through
  // the stall money window (also after the stall's time has run out).
  void WithdrawClick();
  // One line per own stall entry: the item name, " X " and the count (a
  // name of 11 bytes or more: its first 20 bytes, ".. x " and the count).
  std::vector<std::string> Lines;
  void Fill();
  // Fills the lines and shows the window focused and modal.
  void Open();
  // Takes the window out of the window list, frees it and clears its global.
  static void CloseForm();
  Tgk_CloseButton* CloseButton = nullptr;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// Null while the window does not exist.
extern TK_StallInOutItemForm* StallGoodsWindow;
// Using the stall item: creates and registers the window when absent and
// opens it.
void OpenStallGoodsWindow();

// One price the player set for a stall item.
struct StallPriceRecord {
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint16_t PayItemId = 0;
  uint16_t PayItemsPerUnit = 0;
  uint32_t MoneyPerUnit = 0;
};
extern std::vector<StallPriceRecord> StallPriceList;
// The list's record of the item, or null.
const StallPriceRecord* FindStallPrice(uint16_t itemId, uint16_t secondKey);
// Drops the item's pending price; nothing when it has none.
void RemovePendingStallPrice(uint16_t itemId, uint16_t secondKey);

// The second set's price window. Least form: the rows it refreshed.
class TK_SetItemPriceForm {
 public:
  std::vector<std::pair<uint16_t, uint16_t>> RefreshedItems;
  void RefreshItem(uint16_t itemId, uint16_t secondKey);
};
// Null while the window does not exist.
extern TK_SetItemPriceForm* StallPriceWindow;
