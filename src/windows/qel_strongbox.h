// The safe box, the porter and the storage box:
// - Tqel_ApplyStrongBox, the code window: the code that applies for a safe
//   box (mode 0), takes one unit (1) or a number of units (2) of the chosen
//   entry out, or ends the rental (3). The server judges the code.
// - Tqel_SaveStuffForm, the store window over inventory pages 1..4: a pick
//   asks the server's fee, the consent stores the items (mode 0); in mode 1
//   the player tells a hired porter up to three items to carry.
// - Tdov_SaveStuffForm, the storage-box deposit window: the same grid, no
//   fee, no porter.
//
// What callers rely on:
// - The openers are OpenStrongBoxCode, OpenSafeBoxStore and
//   OpenStorageBoxDeposit; each window is a singleton in its global.
// - The safe-box messages of the server (contents, fee answer, withdrawal
//   answer) fill SafeBoxItems and call ShowSafeBoxList,
//   Tqel_SaveStuffForm::FeeAnswered and SafeBoxWithdrawn.
// - A store sends one record per group and at most 255 units a record:
//   a larger share of a group goes out as several records.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_editor.h"
#include "ui/gk_form.h"
#include "ui/gk_image.h"
#include "ui/gk_scrollbar.h"

struct InventoryEntry;

// ---- the safe box's contents (filled by the server's contents message) ----
// (The stage machine's table SafeBoxItems with its SafeBoxPendingRow: kept
// here, beside the windows that read it.)
struct SafeBoxEntry {
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
  uint16_t Count = 0;
  std::string Name;  // at most 20 bytes
};
struct SafeBoxContents {
  static constexpr size_t Capacity = 5000;
  // Entry r (1-based) at index r - 1; entries beyond the last list keep
  // their values.
  std::vector<SafeBoxEntry> Entries;
  // The withdrawal in progress: the list row picked, the entry that row
  // stands for (the row's RowValues) and the amount typed.
  int32_t PendingRow = 0;
  int32_t PendingEntry = 0;
  int32_t PendingAmount = 0;
  // Set when a one-unit take-out went out: its answer tells the player
  // what was taken. The notice waits for the answer because the server
  // judges the code; told at once, a refused code would read as a success.
  bool OneUnitTaken = false;
  // The pending entry, null outside the table.
  SafeBoxEntry* Pending();
};
extern SafeBoxContents SafeBoxItems;
// A list row: the name padded to 24 bytes, "x " and the count.
std::string SafeBoxRowText(const SafeBoxEntry& e);

class Tqel_ApplyStrongBox : public Tgk_Form {
 public:
  // At (300, 200), 238 x 150, hidden.
  Tqel_ApplyStrongBox();
  ~Tqel_ApplyStrongBox() override;
  int32_t Background = -1;
  Tgk_PasswdEditor* CodeEditor = nullptr;
  uint8_t Mode = 0;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  void ShowMode(uint8_t mode);
  // Sends the request of the mode with the typed code, then closes.
  void Confirm();
  void CloseForm();
  // The prompt of the mode and where it is drawn.
  static const char* PromptOf(uint8_t mode);
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};
extern Tqel_ApplyStrongBox* StrongBoxCodeWindow;
void OpenStrongBoxCode(uint8_t mode);
// The server's withdrawal answer to a one-unit take-out: shows what was
// taken out.
void SafeBoxWithdrawn(const std::string& name);

// One record of a store: item, second key, extra byte and number.
struct StoreRecord {
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
  int32_t Number = 0;
  bool operator==(const StoreRecord&) const = default;
};

struct StoreItemGroup {
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
  uint16_t Count = 0;
};

class SaveStuffGrid;

// A grid cell: column 0..4, row 0..3 of the shown page.
class SaveStuffCell : public Tgk_Image {
 public:
  SaveStuffCell(SaveStuffGrid* grid, int32_t column, int32_t row);
  int32_t Column = 0;
  int32_t Row = 0;
  uint8_t Hovering = 0;
  uint32_t HoverStart = 0;
  void Paint(Surface& target) override;
  void MouseEnter(int32_t x, int32_t y) override;
  void MouseLeave(int32_t x, int32_t y) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;

 protected:
  SaveStuffGrid* grid_;
};
class Tqel_ItemImageForStrongBox : public SaveStuffCell {
 public:
  using SaveStuffCell::SaveStuffCell;
};
class Tdov_ItemImageForStrongBox : public SaveStuffCell {
 public:
  using SaveStuffCell::SaveStuffCell;
};

// The grid both store windows share: tabs for pages 1..4, 5 x 4 cells, the
// scroll bar, the group table and the item checks.
class SaveStuffGrid : public Tgk_Form {
 public:
  static constexpr size_t kGroups = 5000;
  SaveStuffGrid();
  int32_t Background = -1;
  int32_t CurrentTab = 1;
  std::array<int32_t, 4> FirstRow{};
  std::array<Tgk_TabButton*, 4> Tabs{};
  std::array<SaveStuffCell*, 20> Cells{};
  std::array<int32_t, 4> LastFirstRow{};
  Tgk_ScrollBar* ScrollBar = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  uint16_t ChosenId = 0;
  uint16_t ChosenKey = 0;
  uint8_t ChosenExtra = 0;
  int32_t FeePerUnit = 0;
  std::string ItemName;
  int32_t Count = 0;
  uint8_t LowestExtra = 200;
  uint8_t Mode = 0;
  std::vector<StoreItemGroup> Groups = std::vector<StoreItemGroup>(kGroups);
  // Whether the last pick was a one-unit pick (left button).
  bool SinglePick = true;

  // Shows the window in the mode, focused and modal.
  void ShowModal(uint8_t mode);
  void SelectTab(int32_t page);
  void ScrollChanged();
  void UpdateScrollRanges();
  // Groups the entries of the item on the page by extra byte; the number of
  // such entries.
  int32_t CountItemGroups(uint16_t itemId, int32_t page);
  // The records of a store of n units: one of the chosen item after a
  // one-unit pick, else spread over the groups in order. Each record holds
  // at most maxPerRecord units.
  std::vector<StoreRecord> BuildRecords(int32_t n, int32_t maxPerRecord) const;
  // The inventory entry a cell shows, null for none.
  const InventoryEntry* EntryOf(const SaveStuffCell& cell) const;
  // The entry of a pick: null (silently) for a quick-bar entry or no item.
  const InventoryEntry* ReadEntry(const SaveStuffCell& cell) const;
  // The shared refusals; true when the item may be stored.
  bool ItemChecks(const InventoryEntry& e) const;
  virtual void OnePick(SaveStuffCell& cell) = 0;
  virtual void NumberPick(SaveStuffCell& cell) = 0;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

class Tqel_SaveStuffForm : public SaveStuffGrid {
 public:
  // At (150, 30), 625 x 414, visible.
  Tqel_SaveStuffForm();
  ~Tqel_SaveStuffForm() override;
  void OnePick(SaveStuffCell& cell) override;
  void NumberPick(SaveStuffCell& cell) override;
  // The server's fee answer for the picked item.
  void FeeAnswered(uint16_t itemId, int32_t feePerUnit);
  // The typed number of pieces, checked against those available; the
  // consent to the fee (n pieces).
  void OnCountEntered(bool ok, int32_t number);
  void OnStoreConfirmed(bool ok, int32_t n);
  // The close button; porterNotices false closes without the porter's.
  void CloseForm(bool porterNotices = true);
};
extern Tqel_SaveStuffForm* SafeBoxStoreWindow;
void OpenSafeBoxStore(uint8_t mode);

class Tdov_SaveStuffForm : public SaveStuffGrid {
 public:
  Tdov_SaveStuffForm();
  ~Tdov_SaveStuffForm() override;
  // 0 small, 1 large, 2 extra large (the choice list's box).
  uint8_t BoxSize = 0;
  void OnePick(SaveStuffCell& cell) override;
  void NumberPick(SaveStuffCell& cell) override;
  void NumberEntered(bool ok, int32_t number);
  void ConfirmStore(bool ok, int32_t n);
  void CloseForm();
};
extern Tdov_SaveStuffForm* StorageBoxWindow;
void OpenStorageBoxDeposit(uint8_t boxSize);

// The porter stops: tick and kind cleared (and its slots when asked).
void StopPorter(bool emptySlots);

// The NPC services' windows of this family: the code window's end of the
// rental (mode 3) and the mercenary hire (1) and receive (2) events. False
// for another window.
bool OpenStorageService(const std::string& window, int32_t mode);

// The contents in the shared option list: a row for each of the first
// `entries` entries with a count above 0, its entry number (1-based) in
// RowValues. A left click on a row takes one unit out (the code window in
// mode 1), a right click asks for a number and then takes that many
// (mode 2). Rows are 1-based.
void ShowSafeBoxList(size_t entries);
void OnSafeBoxTakeOne(void* context, int32_t row);
void OnSafeBoxTakeMany(void* context, int32_t row);
void OnSafeBoxAmount(void* context, bool ok, int32_t number);

// The players who authorised the own player: a chosen row (kept in the
// list's Context3) offers "领取物品" (158/45) and "删除授权人" (158/73), each
// sent with that player's name.
void OnAuthoriserChosen(void* context, int32_t row);
void OnAuthoriserAction(void* context, int32_t row);

// Right clicks on the logistics lists' rows (1-based, one row per entry):
// the bank items offered for storing ask how many to store (an item of trade
// class 9 or 12 is refused with "此物品不能放入物流中心", no prompt), an
// authoriser's items how many to collect. The answers are the advanced-skill
// state's AskBankDeposit and AskCenterDeposit (also called OnStoreAmount and
// OnTakeAmount), which read the row kept as the stage's PendingBoxRow.
void OnLogisticsStoreMany(void* context, int32_t row);
void OnAuthoriserTakeMany(void* context, int32_t row);
