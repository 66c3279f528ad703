// The grill of a campfire: the fire and food in the middle, ten grill slots
// with the items roasting, and a 5 x 4 grid of the player's roastable items
// from the fourth inventory page. Dragging an item from the grid onto the
// grill roasts it; pressing a grill slot takes the roasted item. Modal
// while open; closed by its button or when its campfire goes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"
#include "ui/gk_image.h"

class Tgk_CloseButton;
class Tgk_ScrollBar;
class TMir_Barbecue;

// One cell of the grid: column 0..4, row 0..3.
class TMir_BarbeImage : public Tgk_Image {
 public:
  TMir_BarbeImage(TMir_Barbecue* owner, int32_t column, int32_t row);
  int32_t Column = 0, Row = 0;
  uint32_t HoverStart = 0;
  uint8_t Hovering = 0;
  uint8_t PopupShown = 0;
  // The grid entry the cell shows now.
  int32_t EntryIndex() const;
  // Whether the cell shows a draggable item.
  bool Draggable() const;
  void Paint(Surface& target) override;
  void MouseEnter(int32_t x, int32_t y) override;
  void MouseLeave(int32_t x, int32_t y) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  // The drop: onto a grill slot or the grill's middle roasts the entry.
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;

 private:
  TMir_Barbecue* owner_;
};

class TMir_Barbecue : public Tgk_Form {
 public:
  static constexpr int32_t GridCapacity = 310;
  static constexpr int32_t GrillSlots = 10;
  struct GridEntry {
    uint16_t ItemId = 0;
    uint16_t SecondKey = 0;
    uint8_t Extra = 0;
    uint8_t State = 0;
    // 1 free to roast, 2 sent to the grill, 3 in another state.
    uint8_t Availability = 0;
  };
  // The grill slot positions from the window's top-left (44 x 44 boxes).
  static constexpr int32_t SlotX[GrillSlots] = {132, 192, 237, 253, 237, 192, 132, 87, 70, 87};
  static constexpr int32_t SlotY[GrillSlots] = {92, 92, 136, 186, 235, 280, 280, 235, 186, 136};

  // At (110, 50), 599 x 422, with its grid, scroll bar and close button.
  TMir_Barbecue();

  uint32_t CampfireId = 0;
  int32_t CampfireSlot = -1;
  int32_t Page = 4;
  std::array<int32_t, 5> ScrollPos{};
  int32_t ScrollMax = 0;
  std::array<GridEntry, GridCapacity> GridEntries{};
  int32_t GridCount = 0;
  std::array<TMir_BarbeImage*, 20> GridCells{};
  std::vector<uint16_t> RoastedIds;
  std::vector<std::string> RoastedNames;
  int32_t PressedIndex = -1;
  int32_t PopupIndex = -1;
  Tgk_ScrollBar* ScrollBar = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;

  // Binds to the campfire of PendingObjectId, fills the grid and shows the
  // window modal.
  void Open(const std::string& payload);
  // The roasted item ids of the payload (2 bytes each, the first ten).
  void SetRoastedList(const std::string& payload);
  void AddRoasted(uint16_t item);
  void RemoveRoasted(uint16_t item);
  // Leaves the grill and frees the window; BarbecueWindow becomes null.
  void Close();
  void RoastEntry(int32_t index);
  void FillFromInventory();
  void UpdateScroll() override;
  // The grill slot 1..10 whose box holds the screen point, else -1.
  int32_t SlotAt(int32_t x, int32_t y) const;
  // A drop of the grid entry at the screen point.
  void DropEntry(int32_t index, int32_t x, int32_t y);

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The open grill; null while none.
extern TMir_Barbecue* BarbecueWindow;
