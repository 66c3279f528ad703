// The buying stall of a house: up to twelve wanted items, each with the
// count and the total money its keeper pays for them. Visitors sell into a
// slot (a left press), the keeper withdraws one (a right press); both go
// through the slot images and the house confirmation dialog. The server
// owns the stall and sends its slots (188/17); the window mirrors them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"

class Tgk_CloseButton;
class Tqel_FurnitureItemImage;

// One wanted item of the stall (item id 0: an empty slot).
struct BuyingStallSlot {
  std::string Name;  // at most 10 bytes
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
  int32_t ItemPrice = 0;
  int32_t Count = 0;
  int32_t Amount = 0;
  // The stall's own number of the slot, 1..12.
  uint8_t SlotIndex = 0;
};

class Tqel_RegraterForm : public Tgk_Form {
 public:
  static constexpr size_t kSlots = 12;
  // The server's record of one slot: index, item id, count, amount.
  static constexpr size_t kRecordSize = 9;
  // At (135, 58), 571 x 418; makes the twelve slot images (they then serve
  // this window).
  Tqel_RegraterForm();
  ~Tqel_RegraterForm() override;

  std::array<BuyingStallSlot, kSlots> Slots{};
  uint8_t SlotCount = 0;
  std::array<Tqel_FurnitureItemImage*, kSlots> SlotImages{};
  Tgk_CloseButton* CloseButton = nullptr;

  // The slots of 188/17 (9-byte records); a cut record or an index outside
  // 1..12 throws.
  static std::vector<BuyingStallSlot> ReadSlotRecords(const std::string& records);
  // Appends them after the slots already filled; a thirteenth slot throws
  // before anything changes.
  void AddSlots(const std::vector<BuyingStallSlot>& slots);
  // Creates the window when none is held, fills it and shows it modal.
  static void ShowSlots(const std::string& records);
  void ShowForm();
  // The slot images serve the house window again, the window goes, and
  // the leave request goes out.
  static void CloseForm();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The open buying stall; null while none.
extern Tqel_RegraterForm* BuyingStallWindow;
