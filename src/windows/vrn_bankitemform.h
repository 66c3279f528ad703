// The bank's storage window: inventory pages 1..4 as a 5 x 4 grid of cells;
// a press on a cell collects the equal entries of its page, asks the
// server's fee for storing, and the confirmed units go out as store requests
// in runs of equal extra bytes.
#pragma once

#include <array>
#include <cstdint>

#include "ui/gk_form.h"
#include "ui/gk_image.h"

class Tgk_TabButton;
class Tgk_ScrollBar;
class Tgk_CloseButton;

class VRN_BankItemImage : public Tgk_Image {
 public:
  explicit VRN_BankItemImage(Tgk_GrBasic* parent = nullptr);

  int32_t Column = 0;
  int32_t Row = 0;
  std::function<void(VRN_BankItemImage* cell)> OnCellClick;
  uint8_t Hovering = 0;
  uint32_t HoverStart = 0;

  // The page (1..4) and inventory index the cell shows.
  int32_t Page() const;
  int32_t Index() const;

  void Paint(Surface& target) override;
  void MouseEnter(int32_t x, int32_t y) override;
  void MouseLeave(int32_t x, int32_t y) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

class VRN_BankItemForm : public Tgk_Form {
 public:
  VRN_BankItemForm();

  int32_t Background = -1;
  int32_t CurrentTab = 1;
  std::array<int32_t, 4> FirstRow{};
  std::array<Tgk_TabButton*, 4> Tabs{};
  std::array<VRN_BankItemImage*, 20> Cells{};
  std::array<int32_t, 4> HighestFirstRow{};
  Tgk_ScrollBar* ScrollBar = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;

  // max(0, (page length + 4) div 5 - 1) for a page of that length.
  static int32_t HighestRowOf(int32_t pageLength);
  void ComputeHighestRows();
  // A tab press: the page shown, the scroll bar at its remembered row.
  void SelectTab(int32_t page);
  void ShowTab(int32_t page) { SelectTab(page); }
  // A cell's click: the waist-pack refusal, the equal entries collected,
  // the fee asked (the pressed entry in single mode, the one with the
  // smallest extra byte otherwise).
  void ItemClicked(VRN_BankItemImage* cell);
  void ItemClickedAt(int32_t page, int32_t index);
  void AddPending(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  // On the page, the first entry of the item with the smallest extra byte
  // below 255.
  bool FindLowestExtra(int32_t page, uint16_t itemId, uint16_t& secondKey, uint8_t& extra) const;
  // The fee confirmation (n units): stored in runs of equal extra bytes.
  void ConfirmStore(bool ok, int32_t n);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};
