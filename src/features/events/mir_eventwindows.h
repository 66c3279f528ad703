// The hundred-pocket bag (item 58276): up to 100 items kept outside the
// inventory. Opened by the bag-use answer (184/177) in one of two modes:
// storing (items of the inventory go to a list to store) and taking out
// (items of the bag's contents go to a list to take). The server owns the
// contents: OK sends the list (98 AD store, 98 AE take) and the server's
// answers (184/178, 179) change the inventory mirror.
//
// The rules are kept here on lists; the window's two item grids and its
// drawing are still to come.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/feature_window.h"

struct BagItem {
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
};

// Mode (FeatureWindow::Mode): 1 store, 2 take out.
struct TMir_SuperPiLi : FeatureWindow {
  // The bag's contents as the server sent them.
  std::vector<BagItem> Stored;
  // The list to store or to take.
  std::vector<BagItem> Pending;
  // Take mode: the contents not moved to the take list.
  std::vector<BagItem> Contents;
  // Reads the 5-byte records (id, key u16 each, extra); a cut record ends
  // the list.
  void FillRecords(uint8_t mode, const std::string& records);
  int32_t FreeSlots() const { return 100 - static_cast<int32_t>(Stored.size() + Pending.size()); }
  // Whether the item may go into the bag (classes 4, 8, 12 and item 40943
  // may not; 58404..58406 always may).
  static bool IsStorable(uint16_t itemId);
  // Store mode: the item to the store list; false with the refusal shown.
  bool AddToStore(const BagItem& item);
  // Take mode: content i to the take list; false with the refusal shown.
  bool AddToTake(size_t index);
  // Sends the list (nothing when empty); the caller closes the window.
  void OkClick();
  // The list goes back; the window stays.
  void CancelClick();
};

// The window while open; empty otherwise.
extern std::unique_ptr<TMir_SuperPiLi> PocketBagWindow;
