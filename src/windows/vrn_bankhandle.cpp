/*
 * Drives the bank: money deposits, withdrawals and remittances, and the storing and withdrawing of
 * items. OpenBankService turns a window name into a call on the one handler, which asks through
 * prompts, checks the entry against local values and sends a request; BankListArrived and
 * StorageFeeArrived carry on when data has come in. The two windows and the file's global values
 * outlive the handler, which is deleted when the bank closes and on some refusals. Prompt
 * callbacks therefore look the handler up again through BankHandle, and a method that releases it
 * must not touch its members afterwards.
 */
#include "windows/vrn_bankhandle.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "stage/gk_gameset.h"
#include "ui/game_tick.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/mir_textinputform.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_iteminfoform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_talkform.h"
#include "windows/item_transfer_rules.h"
#include "windows/vrn_bankitemform.h"

VRN_BankHandle* BankHandle = nullptr;
// Upper limit for a withdrawal; 0 makes BankListArrived give a notice instead of asking for an
// amount.
int32_t BankSavings = 0;
// Tested for 0 to tell whether anything is stored; the number of lines shown comes from the
// handler's RecordCount instead.
int32_t BankListedUnits = 0;
// The fee for one unit, multiplied by the quantity when the player is asked to confirm.
int32_t BankStorageFee = 0;
// The largest quantity the storage prompt accepts.
int32_t BankMatchingCount = 0;
// At 1 the quantity prompt is skipped and one unit goes straight to the confirmation. A new
// handler sets it back to 0.
uint8_t StorageSingleMode = 0;
// Both windows are made by the first handler and reused by later ones; only FreeBankWindows
// deletes them.
VRN_BankReciveObjForm* BankWithdrawalWindow = nullptr;
VRN_BankItemForm* BankStorageWindow = nullptr;

namespace {

void BankNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

void HideTalk() {
  if (TalkWindow != nullptr) TalkWindow->SetVisible(false);
}

std::string BankItemName(uint16_t itemId) {
  const ItemRecord* r = RoleItemRecord(itemId);
  return r != nullptr ? r->Name() : std::string();
}

// A decimal number (an optional minus sign and 1..18 digits); false for
// anything else, so that no typed text overflows.
bool ParseBankNumber(const std::string& text, int64_t& out) {
  if (text.empty() || text.size() > 19) return false;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(first, last, v);
  // The whole text must be used up: "12a" reads as 12 but stops at the letter, so it is refused. A
  // number too large for 64 bits is reported through ec.
  if (ec != std::errc() || end != last) return false;
  out = v;
  return true;
}

Tgk_Man* OwnBankMan() { return MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr; }

void BankText(Surface& target, int32_t x, int32_t y, uint16_t colour, const std::string& s, int32_t width,
              int32_t lineHeight, int32_t back = 0, bool transparent = true) {
  DrawWidgetText(target, {0, x, y, 0, colour, back, width, lineHeight, s, transparent});
}

}  // namespace

// ---- the list ----

VRN_BankListBox::VRN_BankListBox(Tgk_GrBasic* parent) : Tgk_GrBasic(parent) {}

void VRN_BankListBox::SetFontSize(uint8_t size) {
  // Sizes above 2 fall back to 2. Size 0 gives cells 8 wide and 15 high, which LineAt uses to find
  // the line under the mouse.
  FontSize = size > 2 ? 2 : size;
  static constexpr int32_t kCells[3][2] = {{8, 15}, {10, 19}, {12, 24}};
  CellWidth = kCells[FontSize][0];
  LineHeight = kCells[FontSize][1];
}

void VRN_BankListBox::AddLine(const std::string& text) {
  Lines.push_back(text);
  LineCount = static_cast<int32_t>(Lines.size());
}

void VRN_BankListBox::Clear() {
  Lines.clear();
  // LineCount is left alone here; callers that empty the list set it to 0 themselves.
  SelectedLine = -1;
}

// Returns the line's index in the whole list, not its place on the page, or -1. Only the text
// itself can be hit: in font size 0 a 20-byte line reaches from x + 20 up to, but not including, x
// + 180. The third line of a page starts at y + 10 + 2 * 15 = y + 40.
int32_t VRN_BankListBox::LineAt(int32_t x, int32_t y) const {
  const WidgetPoint at = ScreenPos();
  const int32_t last = std::min<int32_t>(LineCount, FirstLine + kPageLines);
  // Bounded by LineCount and by the stored lines, since the two can differ after Clear.
  for (int32_t line = std::max(FirstLine, 0); line < last && line < static_cast<int32_t>(Lines.size()); ++line) {
    const int32_t top = at.y + 10 + (line - FirstLine) * LineHeight;
    const int32_t left = at.x + 20;
    const int32_t right = left + static_cast<int32_t>(Lines[static_cast<size_t>(line)].size()) * CellWidth;
    if (x >= left && x < right && y >= top && y < top + LineHeight) return line;
  }
  return -1;
}

// Empty because Render draws the lines, where the handler supplies the mouse position for the
// highlight.
void VRN_BankListBox::Paint(Surface& /*target*/) {}

void VRN_BankListBox::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  const WidgetPoint at = ScreenPos();
  const int32_t hovered = LineAt(handler.MouseX, handler.MouseY);
  if (handler.Target != nullptr) {
    handler.Target->FillRect(Rect{at.x, at.y, at.x + Width, at.y + Height}, 0x31E0);
    const int32_t last = std::min<int32_t>(LineCount, FirstLine + kPageLines);
    for (int32_t line = std::max(FirstLine, 0); line < last && line < static_cast<int32_t>(Lines.size()); ++line) {
      const int32_t y = at.y + 10 + (line - FirstLine) * LineHeight;
      const std::string& text = Lines[static_cast<size_t>(line)];
      if (line == hovered)
        BankText(*handler.Target, at.x + 20, y, 0x07E0, text, 400, LineHeight, 0xF800, false);
      else
        BankText(*handler.Target, at.x + 20, y, 0xFFFF, text, 400, LineHeight);
    }
  }
  // Moving to another line, or off the lines, closes a popup this list opened and starts the wait
  // again. While no line is hovered this branch runs on every render.
  if (hovered < 0 || hovered != HoverLine) {
    if (HoverStarted != 0 && GameMenuHandler != nullptr) GameMenuHandler->SetPopup(nullptr);
    HoverStarted = 0;
    Hovering = hovered >= 0 ? 1 : 0;
    HoverLine = hovered;
    HoverStart = GetGameTick();
  } else if (Hovering != 0 && HoverStarted == 0 && ToolTips != 0 && GetGameTick() - HoverStart > 400) {
    // Set before the lookup, so the item is looked up once per hover, even if nothing is found.
    HoverStarted = 1;
    BankItemRecord r;
    bool found = false;
    // A list with its own HoverItem takes the item from there; otherwise the line is an index into
    // the bank's records.
    if (HoverItem) {
      found = HoverItem(hovered, r);
    } else if (BankHandle != nullptr && hovered < BankHandle->RecordCount) {
      r = BankHandle->Records[static_cast<size_t>(hovered)];
      found = true;
    }
    if (found && ItemInfoPopup != nullptr) {
      const WidgetPoint origin = Parent != nullptr ? Parent->ScreenPos() : WidgetPoint{};
      ItemInfoPopup->ShowItemInfo(r.ItemId, r.SecondKey, r.Extra, origin.x + 440, origin.y + 170, -1);
    }
  }
  if (HitTest(handler.MouseX, handler.MouseY)) handler.SetHover(this);
}

void VRN_BankListBox::MouseLeave(int32_t x, int32_t y) {
  Tgk_GrBasic::MouseLeave(x, y);
  if (HoverStarted != 0 && GameMenuHandler != nullptr) GameMenuHandler->SetPopup(nullptr);
  Hovering = 0;
  HoverStarted = 0;
  // Forgetting the line makes a return to it count as a new hover with a full wait.
  HoverLine = -1;
}

void VRN_BankListBox::MouseDown(uint8_t /*shift*/, int32_t x, int32_t y) {
  // A press outside the lines is passed on as -1, and the receiver decides what that means.
  if (OnLineClick) OnLineClick(LineAt(x, y));
}

void VRN_BankListBox::RightMouseDown(uint8_t /*shift*/, int32_t x, int32_t y) {
  if (OnLineRightClick) OnLineRightClick(LineAt(x, y));
}

// ---- the withdrawal window ----

void VRN_BankCloseButton::Paint(Surface& target) {
  Tgk_Button::Paint(target);
  // The window's hint and the count of stored kinds are painted here, placed relative to the
  // button, so moving the button moves these texts too.
  BankText(target, Left, Top + 80, 0xFE04, "按右键可输入数量", 180, 18);
  const int32_t kinds = BankHandle != nullptr ? BankHandle->RecordCount : 0;
  BankText(target, Left + 80, Top + 387, 0x07E0, "目前已存放" + std::to_string(kinds), 180, 18);
  BankText(target, Left + 190, Top + 387, 0x07E0, "种物品", 180, 18);
}

VRN_BankReciveObjForm::VRN_BankReciveObjForm() {
  SetBounds(230, 80, 232, 278);
  Background = WidgetPicIndex("get003");
  List = new VRN_BankListBox(this);
  List->SetBounds(38, 44, 320, 280);
  List->SetFontSize(0);
  List->OnLineClick = [](int32_t line) {
    if (BankHandle != nullptr) BankHandle->ListPressed(line);
  };
  List->OnLineRightClick = [](int32_t line) {
    if (BankHandle != nullptr) BankHandle->ListRightPressed(line);
  };
  UpButton = new Tgk_Button(this);
  UpButton->SetBounds(357, 34, 18, 20);
  UpButton->SetPicture("Scr001");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = new Tgk_Button(this);
  DownButton->SetBounds(357, 313, 18, 20);
  DownButton->SetPicture("Scr002");
  DownButton->OnClick = [this] { ScrollDown(); };
  ConfirmButton = new Tgk_Button(this);
  ConfirmButton->SetBounds(175, 329, 48, 20);
  ConfirmButton->SetPicture("bok002");
  ConfirmButton->OnClick = [] { CloseBank(); };
  CloseButton = new VRN_BankCloseButton(this);
  CloseButton->SetBounds(376, 25, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [] { CloseBank(); };
  SetVisible(false);
}

void VRN_BankReciveObjForm::ScrollUp() {
  if (List->FirstLine - VRN_BankListBox::kPageLines >= 0) List->FirstLine -= VRN_BankListBox::kPageLines;
}

void VRN_BankReciveObjForm::ScrollDown() {
  // Pages on past the last line, over empty pages, while the first shown
  // line stays less than a page beyond the line count.
  if (List->LineCount - List->FirstLine + VRN_BankListBox::kPageLines > 0)
    List->FirstLine += VRN_BankListBox::kPageLines;
}

void VRN_BankReciveObjForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(Background, target, Left, Top, true);
}

void VRN_BankReciveObjForm::Render(Tgk_MenuHandler& handler) {
  // Runs on each render, before the visibility test. CloseBank hides this window without deleting
  // it, so returning from here is still valid.
  if (CheckPortableBankLost()) return;
  if (!Visible) return;
  RenderSelfAndChildren(handler);
}

// ---- the handler ----

VRN_BankHandle::VRN_BankHandle() {
  if (BankWithdrawalWindow == nullptr) BankWithdrawalWindow = new VRN_BankReciveObjForm();
  if (BankStorageWindow == nullptr) BankStorageWindow = new VRN_BankItemForm();
  BankStorageWindow->ComputeHighestRows();
  StorageSingleMode = 0;
  // The spacing for list presses counts from the handler's creation, so a press right after
  // opening is ignored.
  ClickTimer.Start();
}

VRN_BankHandle* GetBankHandle() {
  if (BankHandle == nullptr) BankHandle = new VRN_BankHandle();
  return BankHandle;
}

void ReleaseBankHandle() {
  delete BankHandle;
  BankHandle = nullptr;
}

void FreeBankWindows() {
  // The handler goes first, since its methods use the windows without a null check. The windows
  // then leave the menu handler before they are deleted.
  ReleaseBankHandle();
  if (GameMenuHandler != nullptr) {
    if (BankWithdrawalWindow != nullptr) GameMenuHandler->RemoveForm(BankWithdrawalWindow);
    if (BankStorageWindow != nullptr) GameMenuHandler->RemoveForm(BankStorageWindow);
  }
  delete BankWithdrawalWindow;
  BankWithdrawalWindow = nullptr;
  delete BankStorageWindow;
  BankStorageWindow = nullptr;
}

// Takes both windows off the screen, ends their modal state and deletes the handler, but keeps the
// windows for the next visit. Code running inside the handler must return right after calling
// this.
void CloseBank() {
  if (GameMenuHandler != nullptr) {
    if (BankWithdrawalWindow != nullptr) {
      GameMenuHandler->RemoveForm(BankWithdrawalWindow);
      GameMenuHandler->QueueHide(BankWithdrawalWindow);
      GameMenuHandler->SetModal(false, BankWithdrawalWindow);
    }
    if (BankStorageWindow != nullptr) {
      GameMenuHandler->RemoveForm(BankStorageWindow);
      GameMenuHandler->QueueHide(BankStorageWindow);
      GameMenuHandler->SetModal(false, BankStorageWindow);
    }
  }
  if (BankWithdrawalWindow != nullptr) BankWithdrawalWindow->SetVisible(false);
  if (BankStorageWindow != nullptr) BankStorageWindow->SetVisible(false);
  ReleaseBankHandle();
  HideTalk();
}

bool HasPortableBankItem() {
  if (OwnRole == nullptr) return false;
  const InventoryPage& p = OwnRole->Pages[2];
  // The stored length is capped at the page's capacity, so the loop stays inside Entries.
  const int32_t length = std::min(p.Length, InventoryPage::Capacity);
  for (int32_t i = 0; i < length; ++i)
    if (p.Entries[i].ItemId == 48012 || p.Entries[i].ItemId == 48015) return true;
  return false;
}

// Uses the carried bank item, and does nothing unless the character's flag is 1. The methods that
// send money or withdraw items call it just before their request.
void PortableBankUse() {
  Tgk_Man* own = OwnBankMan();
  if (own == nullptr || own->PortableBankFlag != 1 || OwnRole == nullptr) return;
  OwnRole->UseItem(3, own->PortableBankSlot, 0);
}

bool CheckPortableBankLost() {
  Tgk_Man* own = OwnBankMan();
  if (own == nullptr || own->PortableBankFlag != 1 || HasPortableBankItem()) return false;
  // Cleared first, so later renders return early and the notice appears only once.
  own->PortableBankFlag = 0;
  BankNotice("方便袋随身钱庄已损坏");
  CloseBank();
  return true;
}

void VRN_BankHandle::AskDeposit() {
  HideTalk();
  if (SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskText(
      "请输入存款金额",
      [](DialogContext, bool ok, const std::string& text) {
        // Goes through the global pointer, so an answer that arrives after the handler was
        // released does nothing.
        if (BankHandle != nullptr) BankHandle->DepositEntered(ok, text);
      },
      this);
}

void VRN_BankHandle::DepositEntered(bool ok, const std::string& text) {
  if (!ok) return;
  int64_t v = 0;
  if (!ParseBankNumber(text, v)) return;
  const uint32_t amount = static_cast<uint32_t>(v);
  // Without a role the purse counts as 0, so any larger amount is refused.
  const uint32_t money = OwnRole != nullptr ? OwnRole->Money : 0;
  if (amount > money) {
    BankNotice("您的钱不够喔");
    // Deletes this object, so the return must follow at once.
    ReleaseBankHandle();
    return;
  }
  // Comes after the check, so a refused amount doesn't use the carried item.
  PortableBankUse();
  if (GameSender != nullptr) GameSender->SendBankMoney(0, amount);
}

void VRN_BankHandle::AskWithdrawal() {
  if (SharedTextPrompt != nullptr)
    SharedTextPrompt->AskText(
        "请输入金额 1.." + std::to_string(BankSavings),
        [](DialogContext, bool ok, const std::string& text) {
          if (BankHandle != nullptr) BankHandle->WithdrawalEntered(ok, text);
        },
        this);
  HideTalk();
}

void VRN_BankHandle::WithdrawalEntered(bool ok, const std::string& text) {
  if (!ok) return;
  int64_t v = 0;
  if (!ParseBankNumber(text, v)) return;
  const int32_t amount = static_cast<int32_t>(v);
  // The limit is the global savings value at the time of the answer, not the one printed in the
  // prompt.
  if (amount > BankSavings) {
    BankNotice("您的存款不足");
    ReleaseBankHandle();
    return;
  }
  PortableBankUse();
  if (GameSender != nullptr) GameSender->SendBankMoney(1, amount);
}

void VRN_BankHandle::AskRemittance() {
  // The recipient is asked in a look-up prompt of its own (one at a time).
  if (LookupPrompt != nullptr) LookupPrompt->Close();
  auto* prompt = new TMir_TextInputForm(2);
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(prompt);
  LookupPrompt = prompt;
  prompt->AskText(
      "请输入对方姓名",
      [](DialogContext, bool ok, const std::string& name) {
        if (BankHandle != nullptr) BankHandle->RecipientEntered(ok, name);
      },
      this);
}

void VRN_BankHandle::RecipientEntered(bool ok, const std::string& name) {
  if (!ok) return;
  // Kept in the handler because the amount is asked in a second prompt, and RemittanceEntered
  // needs both.
  RecipientName = name;
  if (name.empty()) {
    BankNotice("姓名不可为空白");
    return;
  }
  if (SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskNumber(
      "请输入汇款金额", 0,
      [](DialogContext, bool ok2, int32_t n) {
        if (BankHandle != nullptr) BankHandle->RemittanceEntered(ok2, n);
      },
      this);
}

void VRN_BankHandle::RemittanceEntered(bool ok, int32_t amount) {
  if (!ok) return;
  // The digits-only prompt gives -1 for an entry it cannot read; sent, it
  // would ask the server to remit 0xFFFFFFFF. No negative amount goes out;
  // any other amount within the purse is the server's to judge.
  if (amount < 0) {
    BankNotice("请输入正确数字");
    return;
  }
  // Compared in 64 bits so that neither side is cut. Unlike a deposit, a refusal here keeps the
  // handler.
  const int64_t money = OwnRole != nullptr ? static_cast<int64_t>(OwnRole->Money) : 0;
  if (static_cast<int64_t>(amount) > money) {
    BankNotice("您的钱不够喔");
    return;
  }
  PortableBankUse();
  if (GameSender != nullptr) GameSender->SendBankTransfer(2, amount, RecipientName);
}

void VRN_BankHandle::ShowStoredItems() {
  VRN_BankListBox* list = BankWithdrawalWindow->List;
  list->LineCount = 0;
  list->Clear();
  // Back to the first page, since the earlier position may lie beyond the new list.
  list->FirstLine = 0;
  if (BankListedUnits == 0) {
    BankNotice("您没有任何物品");
    return;
  }
  // Keeps the loop inside Records, whatever count was stored.
  const int32_t n = std::clamp(RecordCount, 0, kMaxRecords);
  for (int32_t i = 0; i < n; ++i) {
    const BankItemRecord& r = Records[static_cast<size_t>(i)];
    char name[128];
    // Pads the name to 15 bytes: a 6-byte name gets 9 spaces, then " X " and the count.
    std::snprintf(name, sizeof name, "%-15s", BankItemName(r.ItemId).c_str());
    list->AddLine(std::string(name) + " X " + std::to_string(r.Count));
  }
  HideTalk();
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->AddForm(BankWithdrawalWindow);
    BankWithdrawalWindow->SetVisible(true);
    GameMenuHandler->SetModal(true, BankWithdrawalWindow);
  } else {
    BankWithdrawalWindow->SetVisible(true);
  }
}

void VRN_BankHandle::ListPressed(int32_t line) {
  if (!ClickTimer.Passed(kClickSpacing)) return;
  PortableBankUse();
  VRN_BankListBox* list = BankWithdrawalWindow->List;
  // A press outside the lines repeats the earlier selection. After the list was refilled that is
  // -1, which WithdrawOneItem refuses.
  if (line >= 0) list->SelectedLine = line;
  WithdrawOneItem(list->SelectedLine);
  ClickTimer.Start();
}

void VRN_BankHandle::WithdrawOneItem(int32_t line) {
  if (line < 0 || line >= RecordCount || line >= kMaxRecords) return;
  const BankItemRecord& r = Records[static_cast<size_t>(line)];
  // An empty record sends nothing; otherwise exactly one unit is requested.
  if (r.ItemId == 0) return;
  if (GameSender != nullptr) GameSender->SendStoreItem(1, r.ItemId, r.SecondKey, r.Extra, 1);
}

void VRN_BankHandle::ListRightPressed(int32_t line) {
  // Remembered until the quantity is entered. It can be -1 here, as the range is checked in
  // WithdrawItemsEntered.
  ChosenRecord = line;
  // Item popups stay off while the quantity prompt is open; its answer turns them on again.
  BankWithdrawalWindow->List->ToolTips = 0;
  if (SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskNumber(
      "请输入欲提领之数量", 0,
      [](DialogContext, bool ok, int32_t n) {
        if (BankHandle != nullptr) BankHandle->WithdrawItemsEntered(ok, n);
      },
      this);
}

void VRN_BankHandle::WithdrawItemsEntered(bool ok, int32_t n) {
  // Any count that fits the request's 16 bits goes out, none included: the
  // server judges it. A negative number asks for nothing.
  if (ok && ChosenRecord >= 0 && ChosenRecord < RecordCount && ChosenRecord < kMaxRecords && n >= 0 &&
      n <= 65535) {
    const BankItemRecord& r = Records[static_cast<size_t>(ChosenRecord)];
    if (r.ItemId != 0) {
      PortableBankUse();
      if (GameSender != nullptr)
        GameSender->SendStoreItem(1, r.ItemId, r.SecondKey, r.Extra, static_cast<uint16_t>(n));
    }
  }
  // The modal state goes back to the window after every answer, including a cancelled one.
  if (GameMenuHandler != nullptr && BankWithdrawalWindow->Visible)
    GameMenuHandler->SetModal(true, BankWithdrawalWindow);
  BankWithdrawalWindow->List->ToolTips = 1;
}

void VRN_BankHandle::ShowItemStorage() {
  BankStorageWindow->ShowTab(BankStorageWindow->CurrentTab);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->AddForm(BankStorageWindow);
    BankStorageWindow->SetVisible(true);
    GameMenuHandler->SetModal(true, BankStorageWindow);
  } else {
    BankStorageWindow->SetVisible(true);
  }
  HideTalk();
}

// The three lists describe the same waiting items side by side, so they are emptied together.
void VRN_BankHandle::ClearPending() {
  PendingIds.clear();
  PendingKeys.clear();
  PendingExtras.clear();
}

void VRN_BankHandle::QueryStorageFee(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  const ItemRecord* r = RoleItemRecord(itemId);
  const uint8_t tradeClass = r != nullptr ? r->TradeClass() : 0;
  const bool unstorable = GameSettings != nullptr && GameSettings->IsUnstorableItem(false, itemId);
  // Any one of these conditions refuses the item before a request is sent. An item without a
  // record counts as trade class 0, so the class test alone doesn't stop it.
  if (unstorable || tradeClass == 10 || tradeClass == 11 || !IsItemTransferable(itemId, 1)) {
    BankNotice("此物品不可储存");
    ClearPending();
    return;
  }
  // Kept for the prompts that follow, because StorageFeeArrived receives the fee but not the item.
  QueriedItemId = itemId;
  QueriedSecondKey = secondKey;
  QueriedExtra = extra;
  if (GameSender != nullptr) GameSender->SendStoreCheck(itemId, secondKey, extra);
}

// Mode, set earlier by OpenBankService, decides what the arrived data is for: 0 asks for a money
// withdrawal, 1 shows the stored items, and other values do nothing.
void VRN_BankHandle::BankListArrived() {
  if (Mode == 0) {
    if (BankSavings != 0) {
      AskWithdrawal();
      return;
    }
    BankNotice("您在钱庄没有任何存款");
    // The handler is gone after this line; HideTalk is a free function and needs none of its
    // members.
    ReleaseBankHandle();
    HideTalk();
    return;
  }
  if (Mode == 1) {
    if (BankListedUnits != 0) {
      ShowStoredItems();
      return;
    }
    BankNotice("您没有任何物品");
    if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(BankWithdrawalWindow);
    BankWithdrawalWindow->SetVisible(false);
  }
}

namespace {

// Makes the storage window modal again after a prompt, but only while it is visible.
void StorageModalAgain() {
  if (GameMenuHandler != nullptr && BankStorageWindow != nullptr && BankStorageWindow->Visible)
    GameMenuHandler->SetModal(true, BankStorageWindow);
}

void AskStorageConfirm(int32_t n) {
  if (SharedConfirmBox == nullptr || BankHandle == nullptr) return;
  // Multiplied in 64 bits: 50,000 units at a fee of 50,000 make 2,500,000,000, more than 32 signed
  // bits hold.
  const int64_t total = static_cast<int64_t>(n) * BankStorageFee;
  // The quantity travels as the dialog's tag and returns to ConfirmStore with the answer.
  SharedConfirmBox->AskWithTag(
      n,
      BankItemName(BankHandle->QueriedItemId) + " 此物品储存的费用共要" + std::to_string(total) + "元" +
          "请问您愿意储存吗",
      [](DialogContext, bool ok, int32_t tag) {
        if (BankStorageWindow != nullptr) BankStorageWindow->ConfirmStore(ok, tag);
      },
      BankStorageWindow);
}

}  // namespace

void VRN_BankHandle::StorageFeeArrived(int32_t fee) {
  // Stored before either path, because the confirmation reads the fee from the global.
  BankStorageFee = fee;
  if (StorageSingleMode == 1) {
    AskStorageConfirm(1);
    return;
  }
  if (SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskNumber(
      "您将存入" + BankItemName(QueriedItemId) + "  请输入数量 1.." + std::to_string(BankMatchingCount), 0,
      [](DialogContext, bool ok, int32_t n) {
        if (BankHandle != nullptr) BankHandle->StoreQuantityEntered(ok, n);
      },
      this);
}

// With 5 matching units, 6 gives a notice, 3 goes on to the confirmation, and 0 or a cancel ends
// quietly. Every path but the confirmation drops the waiting items and gives the storage window
// its modal state back.
void VRN_BankHandle::StoreQuantityEntered(bool ok, int32_t n) {
  if (ok && n > BankMatchingCount) {
    BankNotice("您没有那么多 " + BankItemName(QueriedItemId) + " 请重新输入");
  } else if (ok && n >= 1) {
    AskStorageConfirm(n);
    return;
  }
  ClearPending();
  StorageModalAgain();
}

// Each known name creates the handler if needed; an unknown one creates nothing and returns false.
// The number matters only for "BankBoxMode", where it is stored for BankListArrived to act on
// later.
bool OpenBankService(const std::string& window, int32_t a) {
  if (window == "NumberPrompt:请输入存款金额") {
    GetBankHandle()->AskDeposit();
  } else if (window == "BankBoxMode") {
    GetBankHandle()->Mode = a;
  } else if (window == "BankItemBox") {
    GetBankHandle()->ShowItemStorage();
  } else if (window == "TextPrompt:请输入对方姓名") {
    GetBankHandle()->AskRemittance();
  } else {
    return false;
  }
  return true;
}
