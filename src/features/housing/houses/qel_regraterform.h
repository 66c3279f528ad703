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

class Tgk_Button;
class Tgk_CloseButton;
class Tgk_ScrollButton;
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

// One row of the catalogue of items a buying stall may ask for, with the
// count and amount the stall wants of it.
struct BuyingStallCatalogueEntry {
  std::string Name;  // at most 12 bytes
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
  int32_t ItemPrice = 0;
  int32_t Count = 0;
  int32_t Amount = 0;
  uint8_t InStall = 0;
};

class Tqel_RegraterForm : public Tgk_Form {
 public:
  static constexpr size_t kSlots = 12;
  static constexpr size_t kCatalogueRows = 2500;
  static constexpr int32_t kRowsShown = 10;
  // The server's record of one slot: index, item id, count, amount.
  static constexpr size_t kRecordSize = 9;
  // The catalogue thumb's track.
  static constexpr int32_t kTrackStart = 107, kTrackEnd = 306;
  // At (135, 58), 571 x 418; makes the twelve slot images (they then serve
  // this window).
  Tqel_RegraterForm();
  ~Tqel_RegraterForm() override;

  std::array<BuyingStallSlot, kSlots> Slots{};
  uint8_t SlotCount = 0;
  std::array<Tqel_FurnitureItemImage*, kSlots> SlotImages{};
  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_Button* PageUpButton = nullptr;
  Tgk_Button* PageDownButton = nullptr;
  Tgk_ScrollButton* Thumb = nullptr;
  std::vector<BuyingStallCatalogueEntry> Catalogue;
  // Entry n (1..12) is n while the stall's slot index n is in use, else 0.
  std::array<int32_t, kSlots + 1> IndexTable{};
  int32_t SelectedRow = -1;
  int32_t TopRow = 0;
  int32_t VisibleRows = 0;
  int32_t ListCount = 0;

  // Whether a buying stall may ask for the item.
  static bool IsBuyingStallItem(uint16_t itemId);
  // The 1-based position of part in text; 0 when absent or either is empty.
  static int32_t FindText(const std::string& text, const std::string& part);
  // The catalogue's name of an item: what follows the first ")", else what
  // follows the byte after the first "_", cut to 12 bytes.
  static std::string CatalogueName(const std::string& name);
  void ClearCatalogue();
  // A row at the end (2,500 at most: beyond, an error).
  void AddCatalogueEntry(const std::string& name, uint16_t itemId, int32_t price, uint8_t extra, uint16_t key);
  // Every item of the table the stall may ask for, then each slot linked to
  // its row (the row takes the slot's count and amount, the slot the row's
  // name and values), then the index table marked.
  void BuildCatalogue();
  void MarkUsedIndexes();
  // The lowest free slot index (marked used), 0 when all twelve are taken.
  int32_t TakeFreeIndex();
  // Ten rows up (not above row 0) or down (while rows follow the last
  // page); the thumb follows.
  void PageUp();
  void PageDown();
  // The dragged thumb sets the top row (only above ten rows).
  void ThumbDragged();
  // The thumb follows the top row.
  void SyncThumb();
  // The rectangle of visible row i (screen).
  Rect RowRect(int32_t i) const;
  // The keeper's click on a catalogue row: the count and amount dialog.
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  // 188/18: the order placed (result 1: appended, the selected row listed
  // when one is chosen) or refused (its index freed); the money in both
  // cases.
  void OrderAdded(uint8_t result, uint8_t slot, uint16_t itemId, uint16_t count, uint32_t money);
  // 188/19: the order of the slot withdrawn, the later ones moved up; a
  // slot no order holds changes only the money.
  void OrderRemoved(uint8_t slot, uint32_t money);

  // The slots of 188/17 (9-byte records); a cut record or an index outside
  // 1..12 throws.
  static std::vector<BuyingStallSlot> ReadSlotRecords(const std::string& records);
  // Appends these after the orders the stall already holds (a second list
  // adds to the first); a thirteenth order throws, the ones before it
  // stay appended.
  void AddSlots(const std::vector<BuyingStallSlot>& slots);
  // Creates the window when none is held, adds the orders and shows it
  // modal; a thirteenth order ends it before the window is shown.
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
