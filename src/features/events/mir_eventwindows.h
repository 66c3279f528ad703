// The hundred-pocket bag (item 58276): up to 100 items kept outside the
// inventory. Opened by the bag-use answer (184/177) in one of two modes:
// storing (items of a copy of the inventory go to a list to store) and
// taking out (items of the bag's contents go to a list to take). The server
// owns the contents: OK sends the list (98 AD store, 98 AE take) and the
// server's answers (184/178, 179) change the inventory mirror.
//
// Two item grids side by side: the left one is the inventory copy (store)
// or the bag's contents (take), the right one the list to send. Items move
// by a right-click or by dragging, each move checked first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"

class TMir_Grid;

struct BagItem {
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
};

class TMir_SuperPiLi : public Tgk_Form {
 public:
  static constexpr int32_t kCapacity = 100;
  // Mode 1 store, 2 take out: at (170, 80), 520 x 361, "cwugon3", with the
  // mode's two grids, OK, cancel, close and the sort button.
  explicit TMir_SuperPiLi(uint8_t mode);

  uint8_t BagMode = 0;
  // The bag's contents as the server sent them.
  std::vector<BagItem> StoredList;
  TMir_Grid* LeftGrid = nullptr;
  TMir_Grid* RightGrid = nullptr;
  int32_t FreeSlots = kCapacity;
  // The weight of the take list at the last check.
  int32_t TakeWeight = 0;
  // The own role's carried weight when the window was made.
  int32_t CarriedWeight = 0;

  // Reads the 5-byte records (id, key u16 each, extra); a cut record ends
  // the list. In take mode the contents fill the left grid.
  void Fill(const std::string& records);
  // Items in the right grid's page.
  int32_t PendingCount() const;
  // The right grid's items, in cell order.
  std::vector<BagItem> PendingItems() const;
  void RecountFreeSlots();
  // Whether the item may go into the bag (classes 4, 8, 12 and item 40943
  // may not; 58404..58406 always may).
  static bool IsStorable(uint16_t itemId);
  // The checks before an item joins the right grid; false with the refusal
  // shown. Take mode: a right-click counts page 5 among the used places and
  // refuses at 300, a drop does not and refuses past 300.
  bool StoreCheck(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  bool TakeCheck(uint16_t itemId, bool rightClick);
  // The right-clicks: a left item to the right grid when its check passes,
  // a right item back to the left grid.
  void LeftItemClicked(uint16_t itemId, uint16_t secondKey, uint8_t extra, int32_t cellIndex);
  void RightItemClicked(uint16_t itemId, uint16_t secondKey, uint8_t extra, int32_t cellIndex);
  // Sends the right grid's list (nothing when empty) and closes.
  void OkClick();
  // The list goes back to the left grid; the window stays.
  void CancelClick();
  void Close();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 private:
  void BuildContentsGrid(TMir_Grid* grid);
  void ReturnToLeft(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  int32_t TakeListWeight() const;
};

// The window while open; empty otherwise.
extern TMir_SuperPiLi* PocketBagWindow;

// A new bag window of the mode (an open one gives way), registered, filled
// with the records, focused and modal.
void OpenPocketBag(uint8_t mode, const std::string& records);
