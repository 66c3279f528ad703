// The answers of the item uses that ask an amount or a pick before their
// request goes out: feeding, the ancient weapon's attribute list, the bag
// items of item 37300 and the command bar's item removal.
#include <algorithm>
#include <string>

#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/choice_tables.h"
#include "res/item_rules.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_editor.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"
#include "windows/choice_answers.h"
#include "windows/gk_noteform.h"
#include "windows/item_use.h"

namespace {

// Puts the low byte first and drops everything above 16 bits: 44097 becomes the bytes 65, 172 and
// 250 becomes 250, 0.
std::string ItemChoiceLe16(int32_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
// Appends one byte at a time, so codes above 127 keep their low eight bits and a zero byte inside
// a message does not end the string.
std::string ItemChoiceBytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(static_cast<uint8_t>(b));
  return s;
}

// Hands a finished message to the link. Without a link the request is dropped silently, so callers
// cannot tell whether it went out.
void ItemChoiceQueue(const std::string& message) {
  if (GameLink == nullptr) return;
  try {
    GameLink->QueueMessage(message);
  } catch (const std::exception&) {
    // A request the link refuses is dropped; nothing was sent.
  }
}

// Swallows only what derives from std::exception. The callable itself must not meet a null
// pointer, so callers test OwnRole or GameSender before they come here.
template <typename Send>
void ItemChoiceTry(Send send) {
  try {
    send();
  } catch (const std::exception&) {
  }
}

// An id without a record gives an empty name, so rows can be built without a test.
std::string ItemChoiceName(uint16_t id) {
  const ItemRecord* r = RoleItemRecord(id);
  return r != nullptr ? r->Name() : std::string();
}

TMir_Form* ItemChoiceList(void* context) { return static_cast<TMir_Form*>(context); }

// The editor belongs to the shared prompt, so a limit set for one question has to be put back by
// its answer: the discard question sets 3 and OnDiscardAmount sets 16 again.
void ItemChoicePromptLimit(int32_t bytes) {
  if (SharedTextPrompt != nullptr && SharedTextPrompt->TextEditor != nullptr)
    SharedTextPrompt->TextEditor->SetMaxLength(bytes);
}

// The stage's record (1..40) of the worn weapon: its item id and slot word
// both match; null without one.
const Tgk_StageCtrl::WeaponAttributeRecord* WornAncientRecord() {
  if (OwnRole == nullptr || GameStage == nullptr) return nullptr;
  // WornSlots counts from 0 while equip slots count from 1, so this is slot 6.
  const WornItemSlot& worn = OwnRole->WornSlots[5];
  if (worn.ItemId == 0) return nullptr;
  // Entry 0 is skipped on purpose, as records start at 1. The key is compared as well as the id,
  // so two weapons of the same id do not share a record.
  for (size_t i = 1; i <= 40 && i < GameStage->WeaponAttributes.size(); ++i) {
    const auto& r = GameStage->WeaponAttributes[i];
    if (r.ItemId == worn.ItemId && r.Key == worn.SecondKey) return &r;
  }
  return nullptr;
}

// The attribute names by code (codes without a name read empty).
std::string AncientAttributeName(int32_t code) {
  static const char* const kNames[18] = {"", "视", "隐", "召", "唤", "", "", "", "", "",
                                         "", "爆", "回", "吸", "补", "攻", "防", "反"};
  // The bound must follow the table above: it holds 18 names, so 17 is the last code with one, and
  // codes 0 and 5 to 10 are blank.
  return code >= 0 && code < 18 ? kNames[code] : std::string();
}

}  // namespace

// ---- feeding ----

void OnFeedAmount(void*, bool ok, int32_t number) {
  if (!ok || OwnRole == nullptr) return;
  const PendingItemRecord& p = ItemUseState.PendingItem;
  // The pending item must still be the one the question was asked for, as its id, key and extra
  // byte pick what is counted. With 40 carried 41 is refused; with 300 carried 251 is refused.
  if (number < 1 || number > 250 || number > OwnRole->CountItemExact(p.ItemId, p.SecondKey, p.Extra)) {
    LogNotice("请输入正确数字");
    return;
  }
  // Six bytes: the two command bytes, the id and the amount. Item 31142 with amount 40 goes out as
  // 155, 64, 166, 121, 40, 0.
  ItemChoiceQueue(ItemChoiceBytes({155, 64}) + ItemChoiceLe16(p.ItemId) + ItemChoiceLe16(number));
}

// ---- the restoration doll ----

void OnRestoreDollConfirmed(void*, bool ok, int32_t tag) {
  // The tag is the entry's index on page 3, given when the question was asked.
  if (ok && OwnRole != nullptr) ItemChoiceTry([tag] { OwnRole->UseItem(3, tag, 0); });
}

void OnRestoreDollSlotConfirmed(void*, bool ok, int32_t tag) {
  // Here the tag is a quick bar slot, 0 to 7, and not an inventory index.
  if (!ok || OwnRole == nullptr || tag < 0 || tag > 7) return;
  int page = 0;
  int32_t index = -1;
  // The item is searched again at answer time, because it may have moved or gone while the
  // question was open; page and index are filled by the search.
  if (OwnRole->FindQuickBarEntry(37114, 0, 200, page, index)) {
    // Page and index are already known, so the slot can be cleared before the use without losing
    // the item's place.
    OwnRole->ClearQuickSlot(tag);
    ItemChoiceTry([page, index] { OwnRole->UseItem(static_cast<uint8_t>(page), index, 0); });
  } else {
    // The slot no longer holds the doll: it is emptied, nothing is sent.
    OwnRole->ResetQuickSlot(tag);
  }
}

// ---- the ancient weapon's attributes (item 44097) ----

void ShowWeaponAttributeList() {
  TMir_Form* l = OptionListForm;
  if (l == nullptr) return;
  // The option list is one form shared by many choices. It is closed and its layout reset first,
  // so settings of the previous list do not show through.
  if (l->Showing) l->CloseList();
  l->ResetLayout();
  l->PictureKey = "add005";
  l->SetBounds(280, 120, 238, 130);
  l->Caption = "上古武器属性";
  l->ClearRows();
  const auto* r = WornAncientRecord();
  // Row 1 shows pair 0 and row 2 shows pair 1; the answer relies on this order when it takes row -
  // 1.
  for (size_t i = 0; i < 2; ++i) {
    const int32_t code = r != nullptr ? r->Pairs[i][0] : 0, level = r != nullptr ? r->Pairs[i][1] : 0;
    if (code == 0 || level == 0)
      l->AddRow(std::to_string(i + 1) + ".尚未设定武器属性");
    else
      l->AddRow(std::to_string(i + 1) + "." + AncientAttributeName(code) + " 等级:" + std::to_string(level));
  }
  // The list stays open after a refusal, so the other row can be tried; the accepted choice closes
  // it itself.
  l->CloseOnChoose = false;
  l->RowLeft = 25;
  l->OnChoose = OnWeaponAttributeChosen;
  // The callback casts this pointer back to TMir_Form, so it has to be the list.
  l->ChooseContext = l;
  l->OnHover = nullptr;
  l->ShowList(1);
  l->SetPageRows(39);
  l->SetRowsTop(76);
}

void OnWeaponAttributeChosen(void* context, int32_t row) {
  TMir_Form* l = ItemChoiceList(context);
  if (row == -1 || l == nullptr || OwnRole == nullptr) return;
  // The record is looked up again instead of trusting the shown rows, so a weapon changed since
  // the list opened is judged by its own levels.
  const auto* r = WornAncientRecord();
  // Without a record of the worn weapon, or on another row, the request
  // would go out without its kind byte: nothing is sent.
  if (r == nullptr || (row != 1 && row != 2)) return;
  const int32_t kind = r->Pairs[static_cast<size_t>(row - 1)][0];
  const int32_t level = r->Pairs[static_cast<size_t>(row - 1)][1];
  if (level == 0) {
    LogNotice("尚未设定武器属性");
    return;
  }
  // Level 9 is the last one that can still be raised.
  if (level >= 10) {
    LogNotice("该属性等级已达上限");
    return;
  }
  // Seven bytes: command, weapon key, item id, kind. A key of 300 and kind 15 give 49, 114, 44, 1,
  // 65, 172, 15.
  const std::string message = ItemChoiceBytes({49, 114}) + ItemChoiceLe16(OwnRole->WornSlots[5].SecondKey) +
                              ItemChoiceLe16(44097) + ItemChoiceBytes({kind});
  if (GameSender != nullptr) ItemChoiceTry([&message] { GameSender->SendRawMessage(message); });
  l->CloseList();
}

// ---- the bag items of item 37300 ----

void ShowBagItemList() {
  TMir_Form* l = OptionListForm;
  if (l == nullptr || OwnRole == nullptr) return;
  if (l->Showing) l->CloseList();
  l->ResetLayout();
  l->PictureKey = "add007";
  l->SetBounds(302, 228, 254, 300);
  l->Caption = ItemChoiceName(37300);
  l->CaptionColor = 1397;
  l->RowColor = 31;
  l->BigCaption = true;
  l->ClearRows();
  // HoverSlots runs beside the rows. It is wiped first, so an item left from an earlier list
  // cannot answer for a row of this one.
  l->HoverSlots.fill(RowItemSlot{});
  const InventoryPage& p = OwnRole->Pages[0];
  const int32_t n = std::min(p.Length, InventoryPage::Capacity);
  size_t rows = 0;
  // The second bound stops the list once HoverSlots is full, since a row without a slot could not
  // be answered.
  for (int32_t i = 0; i < n && rows < l->HoverSlots.size(); ++i) {
    const InventoryEntry& e = p.Entries[i];
    if (e.ItemId == 0 || ItemSpecialKind(e.ItemId) != 2) continue;
    l->AddRow(ItemChoiceName(e.ItemId));
    // Counted up only with an added row, so row n always finds its item at n - 1, even when
    // entries were skipped.
    l->HoverSlots[rows++] = RowItemSlot{e.ItemId, e.SecondKey, e.Extra};
  }
  l->ItemHover = true;
  l->ItemHoverRow = -1;
  l->ItemHoverPending = false;
  l->OnChoose = OnBagItemChosen;
  l->OnHover = OnBagItemHover;
  l->ChooseContext = l;
  l->HoverContext = l;
  l->ShowList(2);
  l->SetPageRows(20);
  l->SetRowsTop(18);
}

void OnBagItemChosen(void* context, int32_t row) {
  TMir_Form* l = ItemChoiceList(context);
  if (l == nullptr || row < 1 || row > TMir_Form::kHoverRows) return;
  const RowItemSlot s = l->HoverSlots[static_cast<size_t>(row - 1)];
  // Rows beyond the filled ones carry no item and end here without a request.
  if (s.SlotWord == 1000 || s.ItemId == 0) return;
  const std::string data = ItemChoiceBytes({54}) + ItemChoiceLe16(s.ItemId) + ItemChoiceLe16(s.SlotWord) +
                           ItemChoiceBytes({s.SlotByte});
  if (GameSender != nullptr) ItemChoiceTry([&data] { GameSender->SendArcadeCommand(data); });
}

void OnBagItemHover(void* context, int32_t index) {
  TMir_Form* l = ItemChoiceList(context);
  if (l == nullptr || index == -1) return;
  // Resting on the same row does not restart the timer, and while one hover is pending other rows
  // are ignored.
  if ((l->ItemHoverRow != -1 && l->ItemHoverRow == index) || l->ItemHoverPending) return;
  l->ItemHoverRow = index;
  l->ItemHoverStart = FrameNow;
  l->ItemHoverPending = true;
}

// ---- the command bar's item removal ----

void ShowDiscardList() {
  TMir_Form* l = OptionListForm;
  if (l == nullptr || OwnRole == nullptr) return;
  if (l->Showing) l->CloseList();
  l->ResetLayout();
  l->PictureKey = "cwugon2";
  l->SetBounds(280, 140, 295, 326);
  l->Caption = "物品消除";
  l->CaptionColor = 0x0841;
  l->RowColor = 0x001F;
  l->CaptionTop = 42;
  l->ClearRows();
  // Ids already listed. An item spread over several entries or pages gets one row, whose count
  // comes from CountFreeItem for the whole id.
  std::vector<uint16_t> seen;
  for (int page = 0; page < 3; ++page) {
    const InventoryPage& p = OwnRole->Pages[page];
    const int32_t n = std::min(p.Length, InventoryPage::Capacity);
    for (int32_t i = 0; i < n; ++i) {
      const uint16_t id = p.Entries[i].ItemId;
      if (id == 0 || !DiscardableItem(id) || std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
      seen.push_back(id);
      const std::string name = ItemChoiceName(id);
      const int32_t count = OwnRole->CountFreeItem(id);
      std::string padded = name;
      // Pads by bytes to line up the next column: a name of 10 bytes gets 6 spaces, one of 16 or
      // more gets none.
      if (padded.size() < 16) padded.append(16 - padded.size(), ' ');
      l->AddRow(padded + "5点/1个" + "  " + std::to_string(count));
      // The three lists must grow together with the rows, because both answers read them at row -
      // 1.
      l->RowNames.push_back(name);
      l->RowValues.push_back(count);
      l->RowValues2.push_back(id);
    }
  }
  l->CloseOnChoose = true;
  l->OnChoose = OnDiscardItemChosen;
  l->ChooseContext = l;
  l->ShowList(2);
  l->SetPageRows(20);
  l->SetRowsTop(58);
}

void OnDiscardItemChosen(void* context, int32_t row) {
  TMir_Form* l = ItemChoiceList(context);
  if (l == nullptr || row < 1 || static_cast<size_t>(row) > l->RowValues.size() ||
      static_cast<size_t>(row) > l->RowNames.size() || static_cast<size_t>(row) > l->RowValues2.size())
    return;
  const int32_t count = l->RowValues[static_cast<size_t>(row - 1)];
  // One piece has to remain, so a single piece leaves nothing to remove.
  if (count <= 1) {
    LogNotice("身上物品数量不可小于1");
    return;
  }
  if (SharedTextPrompt == nullptr) return;
  // The prompt hands back only the list pointer, so the chosen row travels in Context.
  l->Context = row;
  ItemChoicePromptLimit(3);
  SharedTextPrompt->AskNumber("确定选择「" + l->RowNames[static_cast<size_t>(row - 1)] + "」？    " + "请输入数量 1.." +
                                  std::to_string(count - 1),
                              0, OnDiscardAmount, l);
}

void OnDiscardAmount(void* context, bool ok, int32_t number) {
  // Runs before any return, so a cancelled question restores the limit too.
  ItemChoicePromptLimit(16);
  TMir_Form* l = ItemChoiceList(context);
  if (!ok || l == nullptr) return;
  const int32_t row = l->Context;
  if (row < 1 || static_cast<size_t>(row) > l->RowValues.size() || static_cast<size_t>(row) > l->RowValues2.size())
    return;
  const int32_t count = l->RowValues[static_cast<size_t>(row - 1)];
  // At least one piece always stays.
  if (number <= 0 || number > count - 1) {
    LogNotice("请输入正确数量");
    return;
  }
  ItemChoiceQueue(ItemChoiceBytes({49, 93}) + ItemChoiceLe16(l->RowValues2[static_cast<size_t>(row - 1)]) +
                  ItemChoiceLe16(number));
  // Emptied after the request, so another answer for the same rows fails the size checks above.
  l->RowNames.clear();
  l->RowValues.clear();
  l->RowValues2.clear();
  l->RowValues3.clear();
}
