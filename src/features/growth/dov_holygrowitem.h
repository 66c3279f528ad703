// The holy beast's feeding window: lists the feed items of the player's
// inventory that suit the beast of the current headquarters (items tied to
// its upgrade line, or to every line) and asks how many of a right-clicked
// one to feed; the feeding request goes to the server, which answers with
// the new feed value.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_button.h"
#include "ui/gk_form.h"
#include "ui/mir_grid.h"

class Tdov_HolyGrowItem : public Tgk_Form {
 public:
  // At (277, 24), 483 x 363, visible; the grid of the standard layout.
  Tdov_HolyGrowItem();

  Tgk_Button* CloseButton = nullptr;
  uint8_t PromptOpen = 0;
  int32_t EntryCount = -1;
  uint16_t ClickedItem = 0;
  TMir_Grid* Grid = nullptr;

  void Close();
  // Only on a headquarters map: the grid's pages emptied, then the feed
  // items of inventory page 4 into grid page 4 in inventory order.
  void FillList();
  // The item's feed code (its first effect code) is 8000 + the line of the
  // beast of the current headquarters, or 8004 (every line).
  static bool IsFeedItem(uint16_t itemId);
  // Entries of inventory page 4 with this item and key.
  static int32_t CountEntries(uint16_t itemId, uint16_t secondKey);
  // A right click on a listed item: asks the amount.
  void ItemClick(uint16_t itemId, uint16_t secondKey);
  // The prompt's answer (n = -1 after a cancel or bad input).
  void AmountEntered(bool ok, int32_t n);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// Creates, shows and registers the window when there is none.
void OpenHolyFeeding();

// The open window; null while none.
extern Tdov_HolyGrowItem* HolyFeedingWindow;
