// The pet windows the pet answers open and fill: the boarded-pet list and
// the pet trade between two players with its item choice.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/pets/vy_petwindow.h"
#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_CloseButton;
class Tgk_FixedLabel;
class Tgk_ScrollBar;
class Tgk_ScrollButton;
class Tgk_TabButton;

// The boarded-pet list: the role's pet records one at a time, with the
// values as they will be on retrieval, the boarding date and the fee, and
// the request to take the shown pet back (151/11). Created hidden by the
// first pet list that asks for it (183/12), kept in BoardedPetWindow.
class Tvy_PetListForm : public Tgk_Form {
 public:
  // At (100, 60), 599 x 422, background "alf001", hidden.
  Tvy_PetListForm();

  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_Button* RetrieveButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  Tgk_Button* PreviousButton = nullptr;
  Tgk_Button* NextButton = nullptr;
  // 1..5, and how many records are in use.
  uint8_t Shown = 1;
  uint8_t InUse = 0;
  PetFigureView Figure;
  int32_t Fee = 0;

  // Reset, focused, modal.
  void Open();
  // Record 1 shown, its sprite, the records in use counted.
  void Reset();
  void ShowPrevious();
  void ShowNext();
  // Sends the claim when the fee is covered (a fee of 0 or a future boarding
  // time included: the server decides), else "银两不足,无法领取Q宝"; closes.
  void Retrieve();
  void Close();
  // The shown record's values as they will be on retrieval.
  uint8_t ShownTameness() const;
  uint8_t ShownMood() const;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The game days a pet boarded at game-clock counter t has been away by the
// counter now; -1 when t lies in the future.
int32_t BoardedDays(int32_t t, uint32_t now);
// The game clock counter now (0 without a scene).
uint32_t GameClockNow();
// By the days boarded until now: the fee (days x 10; -1 for a boarding time
// in the future, which lets the claim through for the server to decide), the
// tameness gained (at most 50) and the mood value gained (at most 65).
int32_t BoardingFee(int32_t t);
int32_t TamenessGain(int32_t t);
int32_t MoodGain(int32_t t);

// One entry of a trade list: the handlers fill the item id, second key and
// extra byte; value, name, flag and state stay as made.
struct Rvy_ItemType {
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
  int32_t Value = 0;
  std::string Name;
  uint8_t Flag = 0;
  uint8_t State = 0;
};

class Tvy_ItemSelectForm;

// The pet trade: the owner of the pet (side 1) gives it, the partner
// (side 2) pays money and items. Every change the client asks for comes back
// from the server before the window or the inventory changes. Drawn at
// (150, 50), 536 x 425 on "pad012": the two names above, the pet's figure
// and its values in three pages on the left, the offered items (two a row)
// with their scroll bar on the right, the money label and its button below
// them, confirm and second step at the foot.
class Tvy_PetTradeForm : public Tgk_Form {
 public:
  static constexpr size_t MaxEntries = 350;
  static constexpr int32_t VisibleRows = 6;
  uint8_t Modal = 0;
  uint8_t Side = 0;
  // The partners of the running trade (the offer names them).
  int32_t SellerId = 0, BuyerId = 0;
  // The result-pending flag: set when a trade begins or completes; cleared
  // by an abort or by the pet-transfer result that reports the trade.
  uint8_t InProgress = 0;
  // The own side may still change its offer.
  uint8_t Editable = 0;
  uint8_t PartnerConfirmed = 0;
  // The table: pet kinds in the pet list, other items in the item list, in
  // the order the server added them; at most MaxEntries each.
  std::vector<Rvy_ItemType> PetOffers;
  std::vector<Rvy_ItemType> ItemOffers;
  int32_t Money = 0;
  // The item list's scrolling: two cells a row.
  int32_t TopRow = 0;
  int32_t TotalRows = VisibleRows;
  // The info page 1..3.
  uint8_t Page = 1;
  // The pet shown: kind and values (PetRecordLayout order), the mood from
  // the condition, and the partners' names.
  int32_t PetKind = 0;
  uint8_t Tameness = 0, Satiety = 0, Fatigue = 0, Learning = 0, Strength = 0, Stamina = 0, Speed = 0;
  uint8_t Condition = 0, SickFlag = 0, GrowthPoints = 0, Mood = 0;
  int32_t Growth = 0;
  std::string SellerName, BuyerName;
  // The choice window of side 2's items: made on first use and kept.
  std::unique_ptr<Tvy_ItemSelectForm> ItemChoice;
  PetFigureView Figure;
  Tgk_Button* MoneyButton = nullptr;
  Tgk_Button* ItemsButton = nullptr;
  Tgk_Button* ConfirmButton = nullptr;
  Tgk_Button* SecondStepButton = nullptr;
  Tgk_Button* CloseButton = nullptr;
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  Tgk_Button* PreviousButton = nullptr;
  Tgk_Button* NextButton = nullptr;
  // The info page's thumb (horizontal, 97..262) and the item list's
  // (vertical, 136..289).
  Tgk_ScrollButton* PageThumb = nullptr;
  Tgk_ScrollButton* ItemThumb = nullptr;
  // The money, right-aligned.
  Tgk_FixedLabel* MoneyLabel = nullptr;
  // The item list's scroll track.
  int32_t TrackPic = -1;
  static constexpr int32_t PageTrackLeft = 97, PageTrackRight = 262;
  static constexpr int32_t ItemTrackTop = 136, ItemTrackBottom = 289;
  // The item cells, row by row (column 0..1).
  std::array<Tvy_PetItemImage*, 2 * VisibleRows> Cells{};

  Tvy_PetTradeForm();
  ~Tvy_PetTradeForm() override;

  // Empties the table, money, rows and flags; result pending and editable.
  void Reset();
  // Reset, the side set; focused and modal.
  void Begin(uint8_t side);
  void SetPet(int32_t kind, uint8_t tameness, int32_t growth, uint8_t satiety, uint8_t fatigue, uint8_t learning,
              uint8_t strength, uint8_t stamina, uint8_t speed, uint8_t condition, uint8_t sick,
              uint8_t growthPoints, const std::string& seller, const std::string& buyer);
  // Offers the own following pet (151/23 action 1); nothing without one.
  void OfferOwnPet();
  // A pet kind (52001..52019) joins the pet list, any other item the item
  // list; on side 2 an item that found a place leaves the own inventory. An
  // entry beyond MaxEntries is dropped and the inventory kept.
  void AddEntry(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  // Removes the first item-list entry with all three keys; on side 2 it
  // returns to the own inventory.
  void RemoveEntry(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  // The money, shown in the money label as decimal text.
  void SetMoney(int32_t money);
  // Side 1 gains the money and the items, side 2 pays the money (never
  // below 0: the server's next value wins) and gains the pet; result
  // pending again.
  void Complete();
  // Side 2's table items return to its inventory; result pending off.
  void Abort();
  // Not modal and hidden (the window object stays for the next trade).
  void Close();

  // The buttons.
  void RequestClose();
  void Confirm();
  void SecondStep();
  void PreviousPage();
  void NextPage();
  void ScrollUp();
  void ScrollDown();
  void SyncPageThumb();
  void SyncItemThumb();
  // The money prompt (side 2 while editable).
  void AskMoney();
  // Opens the item choice (side 2 while editable).
  void AddItems();
  // A right press on item cell n: asks the server to take entry n back.
  void RequestRemoveItem(int32_t n);
  // The item-list entry drawn in cell (column 0..1, row 0..5); null when
  // empty.
  const Rvy_ItemType* CellEntry(int32_t column, int32_t row) const;
  void UnmarkReserved(uint16_t itemId, uint16_t secondKey, uint8_t state, uint8_t extra);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 private:
  void SetRows();
};

// The choice of side 2's trade items: inventory pages 1..4 behind four tabs
// on the left, up to 24 chosen items on the right. A pick marks the
// inventory entry reserved; every way out clears the marks exactly once and
// only OK offers the chosen items. Drawn at (165, 130), 470 x 330: a press
// on an inventory cell, released inside the window, picks it; one on a
// chosen cell gives it back.
class Tvy_ItemSelectForm : public Tgk_Form {
 public:
  static constexpr int32_t Columns = 4, Rows = 6;
  uint8_t Modal = 0;
  // The current tab (inventory page 1..4) is the window's Tag: a tab's
  // press writes its own tag there.
  std::array<int32_t, 4> TopRows{};
  std::array<int32_t, 4> MaxTopRows{};
  // chosen[column][row]
  std::array<std::array<Rvy_ItemType, Rows>, Columns> Chosen{};

  // At (100, 30), 549 x 435 on "ivt001": the inventory's four tabs, its
  // 5 x 4 cells and scroll bar on the left, the 4 x 6 chosen cells on the
  // right, OK and cancel below them and a close button.
  Tvy_ItemSelectForm();
  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  std::array<Tgk_TabButton*, 4> TabButtons{};
  // Inventory cells row by row (5 x 4), then chosen cells row by row (4 x 6).
  std::array<Tvy_PetItemImage*, 20> InventoryCells{};
  std::array<Tvy_PetItemImage*, Columns * Rows> ChosenCells{};
  // Its position is the current page's top row.
  Tgk_ScrollBar* ScrollBar = nullptr;
  // Empties the chosen list; shown, focused, modal.
  void Open();
  void SelectTab(int32_t tab);
  // Per page: the largest top row of its five-column grid.
  void UpdateRanges();
  // A release over inventory cell (column 0..4, row 0..3) of the current
  // page picks its entry; over chosen cell (column 0..3, row 0..5) gives
  // that item back.
  void DropOnInventoryCell(int32_t column, int32_t row);
  void DropOnChosenCell(int32_t column, int32_t row);
  // Picks entry index (0..514) of page (1..4) into the first free chosen
  // slot, row by row.
  void Pick(int32_t page, int32_t index);
  void ReturnAll();
  void Cancel();
  // OK: sends the 24 slots as one offer (action 1), clears their marks and
  // closes; nothing without a trade window. The chosen list stays until
  // the next Open.
  void Offer();
  void Close();
  // Leaves the modal state to the trade window.
  void ReleaseModal();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The pet-trade click action: a press on another player without a pet asks
// for a trade with them (151/21); one on an NPC explains whom to pick.
class HoverObject;
void PickPetTradePartner(HoverObject* hit);
// The command bar's pet-trade command: arms PickPetTradePartner on the
// cursor.
void ArmPetTradePicker();
// Faction 36 with art 3607 or 3616 at level 50 or more.
bool HasFactionArtQualification();

// Null while the window does not exist.
extern Tvy_PetListForm* BoardedPetWindow;
extern std::unique_ptr<Tvy_PetTradeForm> PetTradeWindow;
