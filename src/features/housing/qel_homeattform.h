// The house information window: the keeper's panel of the house the player
// is in (name, kind, address, price, tax, loan), its picture, the actions
// on the house, and twelve slots showing the furniture items the player
// carries; a press on a slot starts furnishing with that item's group.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"
#include "ui/gk_image.h"

class Tgk_Button;
class Tgk_CloseButton;
class Tgk_ScrollButton;
struct BuyingStallSlot;

// One carried furniture item as the slots show it.
struct FurnitureEntry {
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
  int32_t Value = 0;
};

// A furniture slot: shows one entry of the window its SlotsOwner names (1
// the house window, 2 the buying stall, 3 the selling stall seen by a
// buyer) and opens the item pop-up after 400 ms of hovering.
class Tqel_FurnitureItemImage : public Tgk_Image {
 public:
  Tqel_FurnitureItemImage(Tgk_GrBasic* parent, int32_t column, int32_t row);
  uint8_t Pressed = 0;
  uint8_t PressedGroup = 0;
  int32_t SlotColumn = 0;
  int32_t SlotRow = 0;
  bool Hovering = false;
  uint32_t HoverSince = 0;
  uint16_t ShownKey = 0;
  int32_t ShownValue = 0;

  // The entry the slot shows now (item 0: none).
  FurnitureEntry Entry() const;
  // The buying stall's slot this image shows (column 0..1), null when none.
  const BuyingStallSlot* StallSlot() const;
  // Copies that slot into the house state's wanted choice; false when the
  // slot holds no item.
  bool CopyWantedSlot() const;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseEnter(int32_t x, int32_t y) override;
  void MouseLeave(int32_t x, int32_t y) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

class Tqel_homeAttForm : public Tgk_Form {
 public:
  static constexpr size_t kMaxFurniture = 240;
  // At (135, 58), 535 x 421.
  Tqel_homeAttForm();
  ~Tqel_homeAttForm() override;
  uint8_t PageNo = 1;
  uint8_t PageCount = 1;
  int32_t ScrollRow = 0;
  int32_t RowCount = 2;
  uint8_t VisibleRows = 3;
  // The sign kind 0..6 chosen in the choice pop (6: no sign).
  uint8_t SignKind = 6;
  std::vector<FurnitureEntry> FurnitureList;
  std::array<Tqel_FurnitureItemImage*, 12> Slots{};
  Tgk_Button* RentButton = nullptr;
  Tgk_Button* SellButton = nullptr;
  Tgk_Button* AuthoriseButton = nullptr;
  Tgk_Button* WithdrawButton = nullptr;
  Tgk_Button* LoanButton = nullptr;
  Tgk_Button* SignButton = nullptr;
  Tgk_Button* OpenDoorButton = nullptr;
  Tgk_Button* CloseDoorButton = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  Tgk_Button* LeftButton = nullptr;
  Tgk_Button* RightButton = nullptr;
  Tgk_ScrollButton* RowThumb = nullptr;
  Tgk_ScrollButton* PageThumb = nullptr;

  // The command bar's opener: creates the window when none is held, lists
  // it and shows it.
  static void Open();
  void ShowForm();
  static void CloseForm();

  static bool IsFurnitureItem(uint16_t itemId);
  // The furniture group (1..22) of a furniture item, 0 for others.
  static int32_t GroupOfSlot(uint16_t itemId);
  void ClearFurnitureList() { FurnitureList.clear(); }
  void AddFurnitureEntry(const FurnitureEntry& e);
  // The furniture items of inventory page 3 in order (at most 240).
  void RefreshFurnitureList();
  void ScrollUp();
  void ScrollDown();
  void PageLeft();
  void PageRight();
  void PlaceRowThumb();
  void PlacePageThumb();
  // The dragged thumbs: the scroll row and the page follow them (placed
  // back on their steps at release).
  void RowThumbDragged();
  void PageThumbDragged();
  // The own character's name as the window shows it.
  static std::string OwnName();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 private:
  void DrawHousePicture(Surface& target) const;
  void DrawHouseTexts(Surface& target);
};

// The window; null while none is open.
extern Tqel_homeAttForm* HouseInfoWindow;
