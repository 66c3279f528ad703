// The repair box window: a box item with a number of uses restores the
// durability of worn equipment of one repair class. It lists, ten rows a
// page, the inventory entries the box can repair with their quality and
// condition; the player ticks up to as many as the box has uses and sends
// them in one repair request.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_CloseButton;

// One repairable inventory entry.
struct RepairEntry {
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Durability = 0;
  uint8_t MaxDurability = 0;
  std::string Name;
  // Durability x 100 div the maximum, then "％".
  std::string Quality;
  uint8_t Selected = 0;
  int32_t QualityPercent() const { return MaxDurability == 0 ? 0 : Durability * 100 / MaxDurability; }
};

// The condition text and its colour of a durability d of m.
struct RepairCondition {
  const char* Text;
  uint16_t Colour;
};
RepairCondition RepairConditionOf(int32_t durability, int32_t maxDurability);

class Tdov_RepairBox : public Tgk_Form {
 public:
  static constexpr int32_t kRows = 10;
  Tdov_RepairBox();
  ~Tdov_RepairBox() override;

  Tgk_Button* PageUpButton = nullptr;
  Tgk_Button* PageDownButton = nullptr;
  Tgk_Button* RepairButton = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  uint16_t BoxItem = 0;
  uint8_t UsesLeft = 0;
  // The repair class of the box: page-1 items of this class, page-2 items
  // of the class + 1. 0 for an item that is no box.
  int32_t RepairCode = 0;
  std::vector<RepairEntry> Entries;
  // The entries of the current page (copies; the ticks live in Entries).
  std::vector<RepairEntry> Rows;
  int32_t SelectedCount = 0;
  int32_t Page = 1;
  int32_t PageCount = 1;

  // Stores the box and its uses, takes the box's repair code and title and
  // makes the window the modal one.
  void ShowBox(uint16_t boxItem, uint8_t uses);
  // Collects the repairable entries of inventory pages 1 and 2; an item
  // whose maximum durability is 0 is left out (its quality has no measure).
  void FillList();
  void ShowPage();
  void PageUp();
  void PageDown();
  // A press on a row ticks or unticks its entry.
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
  // Nothing without a ticked entry; else the repair request (0x9B 0x1D box,
  // 0, uses, then item, key, durability of each ticked entry) and close.
  void RepairClick();
  void Close();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;

 private:
  const char* title_ = "";
  uint16_t titleColour_ = 0;
  int32_t titleX_ = 250;
  int32_t background_ = -1;
  int32_t list_ = -1;
  int32_t tick_ = -1;
};

// The window; null while it is not open.
extern Tdov_RepairBox* RepairBoxWindow;
// The item use of a repair box: opens the window for the box with its uses
// when none is open.
void OpenRepairBox(uint16_t boxItem, uint8_t uses);
