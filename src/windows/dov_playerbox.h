// The home cabinets: the junk cabinet (any storable item but secret manuals)
// and the bookcase (secret manuals only). A piece is small (4 rows of 5
// slots) or large (8 rows); the client counts up to 40 items. Items move by
// dragging: an item dragged from the player's side and dropped onto the
// cabinet's side is stored, one dragged out of the cabinet side is taken
// back. Every move is one request; the server's answers fill the cabinet
// and report the moves.
//
// What callers rely on:
// - The open answer sets FurnitureNumber and calls OpenCabinet(kind): kinds
//   1..8 open the junk cabinet, 9..16 the bookcase; an open handler of the
//   same kind is closed first.
// - The contents answer calls SetCabinetSize (2 large, 1 small) and
//   FillSlot, the taken-out answer TakenOutAnswered.
#pragma once

#include <array>
#include <cstdint>

#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_form.h"
#include "ui/gk_image.h"
#include "ui/gk_scrollbar.h"

// The piece of furniture in use (the open answer records it).
extern uint8_t FurnitureNumber;

struct CabinetSlot {
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
  uint8_t Spare = 0;
};

struct CabinetCandidate {
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
  uint8_t State = 0;
};

bool IsSecretManual(uint16_t itemId);

class DOV_CabinetForm;

// A cell on either side: side 0 the player's (inventory or candidates),
// side 1 the cabinet.
class DOV_CabinetCell : public Tgk_Image {
 public:
  DOV_CabinetCell(DOV_CabinetForm* form, int32_t column, int32_t row, uint8_t side);
  int32_t Column = 0;
  int32_t Row = 0;
  uint8_t Side = 0;
  uint8_t Hovering = 0;
  uint32_t HoverStart = 0;
  void Paint(Surface& target) override;
  void MouseEnter(int32_t x, int32_t y) override;
  void MouseLeave(int32_t x, int32_t y) override;

 protected:
  DOV_CabinetForm* form_;
};
class DOV_PlayerBoxItemImage : public DOV_CabinetCell {
 public:
  using DOV_CabinetCell::DOV_CabinetCell;
};
class DOV_PlayerBookItemImage : public DOV_CabinetCell {
 public:
  using DOV_CabinetCell::DOV_CabinetCell;
};

// The part both cabinet windows share: the cabinet cells, its scroll bar,
// the close button and the two buttons.
class DOV_PlayerBoxHandle;

class DOV_CabinetForm : public Tgk_Form {
 public:
  DOV_PlayerBoxHandle* Handle = nullptr;
  int32_t Background = -1;
  std::array<DOV_CabinetCell*, 20> CabinetCells{};
  int32_t CabinetFirstRow = 0;
  Tgk_ScrollBar* CabinetBar = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  std::array<Tgk_Button*, 2> Buttons{};
  // 1 small (cannot scroll), 2 large (scrolls 4 rows further).
  void SetCabinetSize(uint8_t size);
  // Sends the take-out request for slot (column, row 0..7) and frees it.
  void TakeItem(int32_t column, int32_t row);
  // The OnDrop of every cell: what was dragged (where it was released is
  // not consulted).
  virtual void ItemDropped(DOV_CabinetCell* cell, HoverObject* target) = 0;
  // The item a player-side cell shows (item id 0 for none).
  virtual CabinetSlot PlayerSideItem(const DOV_CabinetCell& cell) const = 0;
  CabinetSlot* SlotOf(const DOV_CabinetCell& cell) const;
  void Render(Tgk_MenuHandler& handler) override;

 protected:
  void BuildCabinetSide(int32_t cellLeft, int32_t cellPitch, int32_t cellTop, int32_t barLeft, int32_t barTop,
                        int32_t closeLeft, int32_t buttonTop, int32_t button1Left, int32_t button2Left);
};

class DOV_PlayerBoxItemForm : public DOV_CabinetForm {
 public:
  // At (100, 30), 619 x 418.
  DOV_PlayerBoxItemForm();
  int32_t CurrentTab = 1;
  std::array<int32_t, 4> FirstRow{};
  std::array<Tgk_TabButton*, 4> Tabs{};
  std::array<DOV_CabinetCell*, 20> InventoryCells{};
  std::array<int32_t, 4> LastFirstRow{};
  Tgk_ScrollBar* InventoryBar = nullptr;
  void SelectTab(int32_t page);
  void UpdateScrollRanges();
  // The inventory index a player-side cell shows on the current page.
  int32_t InventoryIndex(const DOV_CabinetCell& cell) const;
  void ItemDropped(DOV_CabinetCell* cell, HoverObject* target) override;
  CabinetSlot PlayerSideItem(const DOV_CabinetCell& cell) const override;
  void Paint(Surface& target) override;
};

class DOV_PlayerBookItemForm : public DOV_CabinetForm {
 public:
  // At (150, 40), 527 x 401.
  DOV_PlayerBookItemForm();
  std::array<DOV_CabinetCell*, 6> CandidateCells{};
  // The candidate index of a player-side cell (r x 2 + c).
  static int32_t CandidateCell(const DOV_CabinetCell& cell) { return cell.Row * 2 + cell.Column; }
  void ItemDropped(DOV_CabinetCell* cell, HoverObject* target) override;
  CabinetSlot PlayerSideItem(const DOV_CabinetCell& cell) const override;
  void Paint(Surface& target) override;
};

class DOV_PlayerBoxHandle {
 public:
  // Clears the slots, builds, registers and shows the window, asks for
  // the contents.
  DOV_PlayerBoxHandle();
  virtual ~DOV_PlayerBoxHandle();
  int32_t ItemCount = 0;
  // Column c, row r at [c][r].
  std::array<std::array<CabinetSlot, 8>, 5> Slots{};
  DOV_CabinetForm* Window = nullptr;
  virtual void ClearSlots();
  // The first free slot (rows 0..7, in each columns 0..4) takes the item;
  // the count rises and the store request goes out. False when full.
  bool StoreItem(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  // The contents answer's record for slot (column, row).
  void FillSlot(int32_t column, int32_t row, const CabinetSlot& slot);
  // The taken-out answer.
  virtual void TakenOutAnswered(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  // Frees the window and the handler (this object); tellServer sends the
  // stop-using request.
  void CloseCabinet(bool tellServer = true);

 protected:
  explicit DOV_PlayerBoxHandle(bool bookcase);
  void Open(DOV_CabinetForm* window);
};

class DOV_PlayerBookHandle : public DOV_PlayerBoxHandle {
 public:
  DOV_PlayerBookHandle();
  // Column c, row r at [r][c].
  std::array<std::array<CabinetCandidate, 2>, 3> Candidates{};
  // How many own manuals the bookcase offered when it opened; each stored
  // manual the server confirms takes one off.
  int32_t OfferedCount = 0;
  void ManualStored() {
    if (OfferedCount > 0) --OfferedCount;
  }
  void ClearSlots() override;
  // Collects the secret manuals of inventory page 3 (the first six).
  void CollectCandidates();
  bool ReturnCandidate(uint16_t itemId, uint16_t secondKey, uint8_t state, uint8_t extra);
  void TakenOutAnswered(uint16_t itemId, uint16_t secondKey, uint8_t extra) override;
};

extern DOV_PlayerBoxHandle* JunkCabinet;
extern DOV_PlayerBookHandle* Bookcase;
// The open answer: kinds 1..8 the junk cabinet, 9..16 the bookcase.
void OpenCabinet(int32_t furnitureKind);
