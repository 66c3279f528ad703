// The bank: money kept on the server, remittances, and items stored for a
// fee. The client holds only what the last bank list said; each action is a
// request and the server's answers (the bank list, the money result, the
// cabinet list) continue here through the steps below.
//
// One handler lives from an opener (an NPC service, the portable bank menu)
// until a money result, a refusal, the no-savings case or CloseBank releases
// it. The two bank windows are made once and kept: every handler reuses the
// same pair, so a window the window manager still holds is never freed under
// it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "res/vrn_time.h"
#include "ui/gk_button.h"
#include "ui/gk_form.h"

class VRN_BankItemForm;

// One stored item of the bank list.
struct BankItemRecord {
  uint16_t ItemId = 0;
  int32_t Count = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
};

// The withdrawal list: text lines, a selected line, paging by 18 lines and
// the item pop-up of the line the pointer rests on.
class VRN_BankListBox : public Tgk_GrBasic {
 public:
  static constexpr int32_t kPageLines = 18;
  explicit VRN_BankListBox(Tgk_GrBasic* parent = nullptr);

  uint8_t FontSize = 0;
  int32_t SelectedLine = -1;
  std::function<void(int32_t line)> OnLineClick;
  std::function<void(int32_t line)> OnLineRightClick;
  int32_t FirstLine = 0;
  uint8_t Hovering = 0;
  uint8_t HoverStarted = 0;
  uint32_t HoverStart = 0;
  int32_t HoverLine = -1;
  uint8_t ToolTips = 1;
  int32_t CellWidth = 8;
  int32_t LineHeight = 15;
  int32_t LineCount = 0;
  std::vector<std::string> Lines;
  // The item of a line for the hover pop-up; unset: the bank's records.
  std::function<bool(int32_t line, BankItemRecord& item)> HoverItem;

  // 0: 8 x 15 cells, 1: 10 x 19, 2: 12 x 24.
  void SetFontSize(uint8_t size);
  void AddLine(const std::string& text);
  void Clear();
  // The line under the screen point (its text's width, one line high, the
  // shown lines from 10 below the top, 20 from the left); -1 for none.
  int32_t LineAt(int32_t x, int32_t y) const;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseLeave(int32_t x, int32_t y) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

// The close button of the withdrawal window, which also draws the window's
// hint and the count of stored kinds.
class VRN_BankCloseButton : public Tgk_Button {
 public:
  using Tgk_Button::Tgk_Button;
  void Paint(Surface& target) override;
};

class VRN_BankReciveObjForm : public Tgk_Form {
 public:
  VRN_BankReciveObjForm();

  int32_t Background = -1;
  VRN_BankListBox* List = nullptr;
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  Tgk_Button* ConfirmButton = nullptr;
  VRN_BankCloseButton* CloseButton = nullptr;

  void ScrollUp();
  void ScrollDown();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

class VRN_BankHandle {
 public:
  static constexpr int32_t kMaxRecords = 1001;
  static constexpr uint32_t kClickSpacing = 1000;

  // Reuses (or makes, the first time) the bank's window pair; mode -1, no
  // records, StorageSingleMode 0, the click timer started, pending lists
  // empty.
  VRN_BankHandle();

  uint16_t QueriedItemId = 0;
  uint16_t QueriedSecondKey = 0;
  uint8_t QueriedExtra = 0;
  // -1 none, 0 money withdrawal, 1 item withdrawal.
  int32_t Mode = -1;
  std::vector<BankItemRecord> Records = std::vector<BankItemRecord>(kMaxRecords);
  int32_t RecordCount = 0;
  std::string RecipientName;
  int32_t ChosenRecord = -1;
  // The entries a storage press collected, in ascending order of their
  // extra byte (equal bytes in order of arrival).
  std::vector<uint16_t> PendingIds;
  std::vector<uint16_t> PendingKeys;
  std::vector<uint8_t> PendingExtras;
  VrnTime ClickTimer;

  // Deposit: the prompt, then its answer.
  void AskDeposit();
  void DepositEntered(bool ok, const std::string& text);
  // Money withdrawal, after the bank list in mode 0.
  void AskWithdrawal();
  void WithdrawalEntered(bool ok, const std::string& text);
  // Remittance: the recipient, then the amount.
  void AskRemittance();
  void RecipientEntered(bool ok, const std::string& name);
  void RemittanceEntered(bool ok, int32_t amount);
  // Item withdrawal: the list of stored items (after the bank list in mode 1
  // or the cabinet list); one unit per left press, a number per right press.
  void ShowStoredItems();
  void ListPressed(int32_t line);
  void WithdrawOneItem(int32_t line);
  void ListRightPressed(int32_t line);
  void WithdrawItemsEntered(bool ok, int32_t n);
  // The store-items choice: the storage window, modal.
  void ShowItemStorage();
  // Checks the item and asks its storage fee (refusals empty the pending
  // lists).
  void QueryStorageFee(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  void ClearPending();

  // Steps of the server's answers.
  // The bank list (savings, records and listed units already stored)
  // continues by the mode.
  void BankListArrived();
  // The storage fee of the queried item: the confirmation (a number first
  // when StorageSingleMode is 0).
  void StorageFeeArrived(int32_t fee);
  void StoreQuantityEntered(bool ok, int32_t n);
};

// The bank's shared values (the bank messages write the first three).
extern VRN_BankHandle* BankHandle;
extern int32_t BankSavings;
extern int32_t BankListedUnits;
extern int32_t BankStorageFee;
extern int32_t BankMatchingCount;
extern uint8_t StorageSingleMode;
extern VRN_BankReciveObjForm* BankWithdrawalWindow;
extern VRN_BankItemForm* BankStorageWindow;

// The handler, made when there is none.
VRN_BankHandle* GetBankHandle();
// Frees the handler (the windows stay for the next one).
void ReleaseBankHandle();
// Hides both windows, releases the handler and hides the NPC dialogue.
void CloseBank();
// Frees the handler and the two windows (leaving the game).
void FreeBankWindows();
// Whether inventory page 3 holds item 48012 or 48015 in any state.
bool HasPortableBankItem();
// The portable bank's use of its item for a bank step (only while the visit
// runs through the portable-bank item).
void PortableBankUse();
// The per-frame check of an open bank window: the portable-bank item lost
// closes the bank ("方便袋随身钱庄已损坏"). True when it closed.
bool CheckPortableBankLost();
// The bank's service choices of the NPC menu (deposit, withdraw money, store
// items, take items, remit) by the window names the services open.
bool OpenBankService(const std::string& window, int32_t a);
