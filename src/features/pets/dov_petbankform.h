// The pet windows that the own role's pet rules read: the pet bank with its
// bag of 100 cells and the money input, and the pet's life-skill window.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/pets/dov_petlifeskillform.h"
#include "features/pets/vy_petforms.h"

class Tdov_InputEditForm;
class Tgk_Editor;
class Tgk_ScrollBar;
class Tgk_TabButton;

// The pet's bag: the own inventory pages 1..4 on the left, the bag on the
// right. A click moves an item at once, provisionally; OK sends the net
// moves (take-outs before put-ins), cancel and close undo them. Every way
// out undoes or sends the moves exactly once. At (100, 30), 549 x 435 on
// "ivt001", with the pet's figure turning above the bag; a press on a
// filled cell moves its item across when the button comes up, wherever
// that is. The money icon opens the money input.
class Tdov_PetBankForm : public Tgk_Form {
 public:
  static constexpr int32_t BagColumns = 4, BagRows = 25, BagCells = 100;
  static constexpr int32_t PetMoneyLimit = 1000000;
  // Set while the window shows.
  uint8_t Open = 0;
  uint8_t Modal = 0;
  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  std::array<Tgk_TabButton*, 4> TabButtons{};
  // The player's bar scrolls the current page, the pet's the bag.
  Tgk_ScrollBar* PlayerBar = nullptr;
  Tgk_ScrollBar* PetBar = nullptr;
  // The player's cells row by row (5 x 4), then the bag's (4 x 6).
  std::array<Tvy_PetItemImage*, 20> PlayerCells{};
  std::array<Tvy_PetItemImage*, 24> BagGrid{};
  // The current inventory page 1..4 with each page's scroll row and its
  // highest row, and the bag's scroll row (0..19).
  int32_t Page = 1;
  std::array<int32_t, 4> TopRows{};
  std::array<int32_t, 4> MaxTopRows{};
  int32_t PetTopRow = 0;
  // bag[row][column], filled row by row.
  std::array<std::array<Rvy_ItemType, BagColumns>, BagRows> Bag{};
  int32_t BagCount = 0;
  int32_t PetLoad = 0;
  int32_t PlayerLoad = 0;
  // The moves since the window opened.
  std::vector<Rvy_ItemType> PutList, TakeList;
  // The money input's mode: withdraw from the pet, else deposit.
  uint8_t Withdraw = 0;
  // The following pet's figure: its sprite, the pet's mood and sick flag,
  // and its turning (frames 0..7 in each of the directions 0..7).
  int32_t PetSprite = 0;
  uint8_t PetMood = 0, PetSick = 0;
  uint8_t FigureFrame = 0, FigureDirection = 5;
  uint16_t FigureInterval = 150;
  uint32_t FigureStep = 0;

  // Made shut, with the player's load now; Reset opens it.
  Tdov_PetBankForm();
  ~Tdov_PetBankForm() override;
  // Empties the bag and the moves, loads the stage's bag copy, deposit
  // mode; shown and modal.
  void Reset();
  void LoadBag();
  void SelectTab(int32_t page);
  void SyncPlayerScroll();
  // A release over a cell: side 0 the player's grid (5 x 4), side 1 the
  // bag (4 x 6).
  void CellClicked(int32_t side, int32_t column, int32_t row);
  void PutIntoBag(int32_t page, int32_t slot);
  void TakeFromBag(int32_t column, int32_t row);
  // OK: sends the net moves and closes.
  void Confirm();
  // Cancel or close: undoes the moves and closes.
  void Cancel();
  // Puts the inventory back as it was when the window opened.
  void Undo();
  // Ends the window; when it is PetBankWindow it is freed and the global
  // cleared, so nothing may touch it afterwards.
  void Close();
  // The money icon: the money input, when it is not open.
  void OpenMoneyInput();
  bool BagsHold(uint16_t itemId) const;
  // The following pet's sprite, mood and sick flag.
  void RefreshPet();
  // The offset of the figure from the window's corner, by sprite.
  static void FigureOffset(int32_t sprite, int32_t& x, int32_t& y);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  // A press on the money icon opens the money input; any other keeps the
  // window focused and modal.
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  void DropPairs();
};

// The pet bank's money input: deposit on the pet or withdraw from it. At
// (300, 200), 194 x 133 on "add004", modal over the bank; the two radio
// pictures below choose the mode ("ash008" marks it).
class Tdov_InputEditForm : public Tgk_Form {
 public:
  // Sets the bank to deposit.
  explicit Tdov_InputEditForm(Tdov_PetBankForm& bank);
  Tdov_PetBankForm& Bank;
  Tgk_Editor* Editor = nullptr;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  int32_t RadioOff = -1, RadioOn = -1;
  // Focuses the editor; modal.
  void Open();
  void ChooseWithdraw();
  void ChooseDeposit();
  // OK or Enter: checks the amount, sends it (0 sends nothing) and closes;
  // a refusal keeps the window with an empty editor.
  void Confirm();
  // Leaves, frees itself and clears its global; the bank is focused and
  // modal again.
  void Close();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

// Null while the window does not exist.
extern Tdov_PetBankForm* PetBankWindow;
extern Tdov_InputEditForm* PetMoneyInput;

// The most money the own character may carry.
int64_t CarriedMoneyLimit();

// Leaving the game: the three windows go.
void FreePetBankWindows();
