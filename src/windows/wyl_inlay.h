// The inlay window: an item and a stone (or material) side by side, sent to
// the server to be combined. Mode 1 attribute inlay into weapons and
// armour, mode 2 strengthening of the hammer weapon line, mode 3 weapon and
// armour inlay, mode 4 stone strengthening by levels (the window stays open
// and shows the stone's level pips and effects). A trade is refused while
// the window is open.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class TMir_Grid;
class Tgk_Button;

class TWyl_Inlay : public Tgk_Form {
 public:
  // The mode's layout: place, background, bag list, the two slots, OK and
  // Cancel. Hidden until ShowForm.
  explicit TWyl_Inlay(uint8_t mode = 3);
  ~TWyl_Inlay() override;

  static constexpr int32_t MaxLevel = 15;

  uint8_t Mode = 3;
  TMir_Grid* BagList = nullptr;
  TMir_Grid* ItemSlot = nullptr;
  TMir_Grid* StoneSlot = nullptr;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  // Mode 4: the stone's suit-stone record (-1 none), its highest level (0
  // while the item slot is empty), the pips' x offset and the two level
  // texts with their x.
  int32_t StoneRecord = -1;
  int32_t HighestLevel = 0;
  int32_t PipsLeft = 0;
  std::string LeftText;
  std::string RightText;
  int32_t LeftTextX = 0;
  int32_t RightTextX = 0;

  // Closes an open inlay window, then creates the mode's window, registers
  // it and shows it.
  static void Open(uint8_t mode);
  // Focus and modal.
  void ShowForm();
  // Modal off, unregistered, freed, InlayWindow cleared.
  static void CloseForm();

  // The drop tests of the bag list and the two slots.
  bool CanDropOnBag();
  bool CanDropOnItemSlot(uint16_t itemId, uint16_t secondKey);
  bool CanDropOnStoneSlot(uint16_t itemId);
  // OK: the mode's request (159) from both slots.
  void ConfirmClick();
  // The result of a strengthening (169/210): result 0 failure, 1 success;
  // level the stone's new level, 0 when it was destroyed. (The result
  // handler names it ShowSuitResult.)
  void ShowResult(uint8_t result, uint8_t level);
  void UpdateLevelTexts(int32_t level);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 private:
  int32_t Background = -1;
  // The slot's item (id 0 when empty).
  struct SlotItem {
    uint16_t ItemId = 0;
    uint16_t SecondKey = 0;
    uint8_t Extra = 0;
  };
  SlotItem SlotOf(TMir_Grid* slot) const;
  void EmptySlot(TMir_Grid* slot);
};

// The inlay window; null while it is not open.
extern TWyl_Inlay* InlayWindow;
