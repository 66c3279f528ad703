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

// The pet's bag: the own inventory pages 1..4 on the left, the bag on the
// right. A click moves an item at once, provisionally; OK sends the net
// moves (take-outs before put-ins), cancel and close undo them. Every way
// out undoes or sends the moves exactly once. Drawn at (165, 120), 470 x 350:
// a press on a cell, released inside the window, moves its item across.
class Tdov_PetBankForm : public Tgk_Form {
 public:
  static constexpr int32_t BagColumns = 4, BagRows = 25, BagCells = 100;
  static constexpr int32_t PetMoneyLimit = 1000000;
  // Set while the window shows.
  uint8_t Open = 0;
  uint8_t Modal = 0;
  std::array<Tgk_Button*, 4> TabButtons{};
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  Tgk_Button* BagUpButton = nullptr;
  Tgk_Button* BagDownButton = nullptr;
  Tgk_Button* DepositButton = nullptr;
  Tgk_Button* WithdrawButton = nullptr;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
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
  std::unique_ptr<Tdov_InputEditForm> MoneyInput;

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
  // The money icon.
  void OpenMoneyInput();
  // The two money buttons: the amount asked in the shared number prompt
  // goes through the money input's checks.
  void AskAmount(bool withdraw);
  bool BagsHold(uint16_t itemId) const;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 private:
  void DropPairs();
};

// The pet bank's money input: deposit on the pet or withdraw from it.
class Tdov_InputEditForm {
 public:
  explicit Tdov_InputEditForm(Tdov_PetBankForm& bank);
  Tdov_PetBankForm& Bank;
  uint8_t Visible = 0;
  std::string Text;
  void Open();
  void ChooseWithdraw() { Bank.Withdraw = 1; }
  void ChooseDeposit() { Bank.Withdraw = 0; }
  // OK or Enter: checks the amount, sends it (0 sends nothing) and closes;
  // a refusal keeps the window with an empty editor.
  void Confirm();
  // Hides; the bank takes the focus back (the bank keeps the object).
  void Close();
};

// Null while the window does not exist.
extern Tdov_PetBankForm* PetBankWindow;

// The most money the own character may carry.
int64_t CarriedMoneyLimit();

// Leaving the game: the three windows go.
void FreePetBankWindows();
