// The work, restoring and book choices: the resource to prospect, the item
// to restore, the kind of book to bind and the book itself, the work kind
// and its tool, and the item pop-up of the composing window's equipment
// choice.
#include <algorithm>
#include <string>

#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "requests/gk_msgsender.h"
#include "res/choice_tables.h"
#include "res/item_groups.h"
#include "res/item_table.h"
#include "ui/mir_form.h"
#include "windows/choice_answers.h"
#include "windows/compose_window_form.h"
#include "windows/enhance_lists.h"
#include "windows/gk_iteminfoform.h"
#include "windows/gk_noteform.h"
#include "windows/item_use.h"
#include "windows/tev_comchooseform2.h"

namespace {

// Packs the low 16 bits with the low byte first, so tool 45010 (0xAFD2) becomes the bytes D2 AF.
// Anything above 16 bits is dropped without notice.
std::string WorkLe16(int32_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
// Both halves are masked after the shift, so a negative value goes out as its plain
// two's-complement bytes.
std::string WorkLe32(int32_t v) { return WorkLe16(v & 0xFFFF) + WorkLe16((v >> 16) & 0xFFFF); }
std::string WorkByte(int32_t v) { return std::string(1, static_cast<char>(v & 0xFF)); }

// Catches only what derives from std::exception. The caller carries on after a refused request, so
// whatever it stored before the call stays stored.
template <typename Send>
void WorkTry(Send send) {
  try {
    send();
  } catch (const std::exception&) {
    // A request the link refuses is dropped; nothing was sent.
  }
}

// An id without a record gives an empty name rather than no row, which keeps the list's row
// numbers in step with the table they index.
std::string WorkItemName(uint16_t id) {
  const ItemRecord* r = RoleItemRecord(id);
  return r != nullptr ? r->Name() : std::string();
}

// The cast is unchecked: it holds only for callbacks whose context is the list itself, as
// WorkFrame sets it. ShowComposePieceList replaces the choose context, so its choose callback must
// not use this.
TMir_Form* WorkList(void* context) { return static_cast<TMir_Form*>(context); }

// The list's frame: picture, bounds, caption and colours, rows cleared.
TMir_Form* WorkFrame(TMir_Form* l, const char* picture, int32_t x, int32_t y, int32_t w, int32_t h, const char* caption,
                     uint16_t captionColour, uint16_t rowColour) {
  // Each list here reuses one form, sometimes from inside that form's own choose callback. Closing
  // and resetting first keeps the last list's rows and layout out of the new one.
  if (l == nullptr) return nullptr;
  if (l->Showing) l->CloseList();
  l->ResetLayout();
  l->PictureKey = picture;
  l->SetBounds(x, y, w, h);
  l->Caption = caption;
  l->CaptionColor = captionColour;
  l->RowColor = rowColour;
  l->ClearRows();
  // Without this the item pop-up callback of the equipment list would keep running over the rows
  // of the next list.
  l->OnHover = nullptr;
  l->ChooseContext = l;
  l->HoverContext = l;
  return l;
}

// Entries of inventory page 3 with an id in [first, last], or of one id.
int32_t CountPage3(uint16_t first, uint16_t last) {
  if (OwnRole == nullptr) return 0;
  // Pages is zero-based, so index 2 is page 3.
  const InventoryPage& p = OwnRole->Pages[2];
  const int32_t n = std::min(p.Length, InventoryPage::Capacity);
  // Counts matching entries, not any quantity kept inside an entry.
  int32_t count = 0;
  for (int32_t i = 0; i < n; ++i)
    if (p.Entries[i].ItemId >= first && p.Entries[i].ItemId <= last) ++count;
  return count;
}

// The order is binding: row n of the kind list is index n - 1 here and in kWorkTools, and n is
// also the case number in OnWorkToolChosen.
const char* const kWorkKinds[11] = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿", "炼铁", "铸剑", "农夫", "捕鱼", "厨师"};
const char* const kWorkTools[11][2] = {{"斧头", "烧炭炉"}, {"锯子", "刨刀"}, {"纺纱", "织布"}, {"针线包", nullptr},
                                        {"烤炉", nullptr},   {"十字搞", "采砂器"}, {"打铁锤", nullptr}, {"打铁锤", nullptr},
                                        {"锄头", nullptr},   {"钓竿", "渔网"}, {"锅子", "蒸笼"}};

// Goes through the role to pick a target first, while WorkBegin sends the begin request at once.
void WorkTargeting(uint16_t tool) {
  if (OwnRole != nullptr) WorkTry([tool] { OwnRole->BeginWorkTargeting(tool, 0, 60); });
}

void WorkBegin(uint16_t tool) {
  if (GameSender != nullptr) WorkTry([tool] { GameSender->SendBeginWork(tool, 0, 60); });
}

// The two steps are guarded separately, so a begin request that throws does not stop the compose
// targeting.
void WorkBeginAndCompose(uint16_t tool) {
  WorkBegin(tool);
  if (OwnRole != nullptr) WorkTry([tool] { OwnRole->BeginComposeTargeting(tool, 0, 60); });
}

// The role's current work tool becomes the tool; the composing window
// opens for it (form 1 the kind chooser, form 2 the product list).
void WorkComposeWith(int32_t form, uint16_t tool) {
  // The role keeps the same three values (tool, 0, 60) that WorkBegin sends below.
  if (OwnRole != nullptr) {
    OwnRole->TargetItemId = tool;
    OwnRole->TargetItemKey = 0;
    OwnRole->TargetItemExtra = 60;
  }
  OpenComposing(form, tool, tool);
  WorkBegin(tool);
}

}  // namespace

// ---- prospecting and restoring ----

void ShowProspectRows(const std::vector<std::string>& names) {
  TMir_Form* l = WorkFrame(OptionListForm, "cwugon2", 280, 140, 295, 326, "请选择欲探勘的资源", 1397, 31);
  if (l == nullptr) return;
  l->CaptionTop = 22;
  // The same limit bounds the row in OnProspectChosen, so each row shown is one the handler
  // accepts.
  const size_t n = std::min(names.size(), static_cast<size_t>(ItemChoiceTables::kProspectResources));
  for (size_t r = 0; r < n; ++r) l->AddRow(names[r]);
  l->OnChoose = OnProspectChosen;
  l->ShowList(2);
  l->SetPageRows(20);
  l->SetRowsTop(58);
}

// Rows count from 1. The tool is read from the pending item now, not when the list was opened, so
// that record must still hold the tool at this point.
void OnProspectChosen(void*, int32_t row) {
  if (GameSender == nullptr || row < 1 || row > ItemChoiceTables::kProspectResources) return;
  const PendingItemRecord& tool = ItemUseState.PendingItem;
  // The resource number is base + row, so the first row stands for base + 1. With a base the data
  // is seven bytes: two for the item, two for its second key, one extra byte and two for the
  // resource.
  const int32_t base = ProspectBase(tool.ItemId);
  // Another tool's request carries no data.
  const std::string data = base == 0 ? std::string()
                                     : WorkLe16(tool.ItemId) + WorkLe16(tool.SecondKey) + WorkByte(tool.Extra) +
                                           WorkLe16(base + row);
  WorkTry([&data] { GameSender->SendSkillWorkRequest(data); });
}

void ShowRestoreCandidates() {
  TMir_Form* l = WorkFrame(OptionListForm, "cwugon2", 280, 140, 295, 326, "请选择要还原的物品", 2113, 31);
  if (l == nullptr || AdvancedSkillState == nullptr) return;
  l->CaptionTop = 42;
  // Row n is candidate n - 1, so the candidates must keep their order while the list is open.
  for (const auto& c : AdvancedSkillState->RestoreCandidates) l->AddRow(c.Name);
  l->OnChoose = OnRestoreChosen;
  l->ShowList(2);
  l->SetPageRows(20);
  l->SetRowsTop(58);
}

void OnRestoreChosen(void*, int32_t row) {
  if (AdvancedSkillState == nullptr || row < 1 ||
      static_cast<size_t>(row) > AdvancedSkillState->RestoreCandidates.size())
    return;
  // The zero-based choice is kept even when there is no sender to take the request.
  AdvancedSkillState->ChosenCandidate = row - 1;
  const auto& c = AdvancedSkillState->RestoreCandidates[static_cast<size_t>(row - 1)];
  const std::string data = WorkLe16(c.ItemId) + WorkLe16(c.SecondKey) + WorkByte(c.Extra) + WorkLe16(c.RestoreKey);
  if (GameSender != nullptr) WorkTry([&data] { GameSender->SendRestoreItem(data); });
}

// ---- binding books ----

void ShowBookKindList() {
  TMir_Form* l = WorkFrame(OptionListForm, "add009", 300, 200, 194, 133, "请选择要装订的书类", 0x001F, 0x0841);
  if (l == nullptr) return;
  l->RowLeft = 25;
  // The row number itself becomes BookKind, so 1 and 2 must stay in this order.
  l->AddRow("1.秘本");
  l->AddRow("2.宝典");
  l->OnChoose = OnBookKindChosen;
  l->ShowList(1);
  l->SetRowsTop(56);
  l->SetPageRows(30);
}

// Second step on the same form: the kind list is cleared and refilled with books, and the choose
// callback is switched to OnBookComposeChosen.
void OnBookKindChosen(void* context, int32_t row) {
  TMir_Form* l = WorkList(context);
  if (l == nullptr || AdvancedSkillState == nullptr || (row != 1 && row != 2)) return;
  // Slots beyond the new books must read 0, the value OnBookComposeChosen rejects; otherwise a
  // book of the previous kind could be picked there.
  AdvancedSkillState->BookTable.fill(0);
  AdvancedSkillState->BookKind = static_cast<uint8_t>(row);
  WorkFrame(l, "cwugon2", 280, 140, 295, 326, row == 1 ? "选 择 欲 合 定 的 秘 本" : "选 择 欲 合 定 的 宝 典", 0x0841,
            0x001F);
  l->CaptionTop = 42;
  l->OnChoose = OnBookComposeChosen;
  const std::vector<uint16_t>& books = row == 1 ? SecretBookTable() : ManualBookList();
  for (size_t i = 0; i < books.size() && i < AdvancedSkillState->BookTable.size(); ++i) {
    // Slot i belongs to row i + 1. The loop stops at the table's size, so no row is added without
    // a slot behind it.
    AdvancedSkillState->BookTable[i] = books[i];
    l->AddRow(WorkItemName(books[i]));
  }
  l->ShowList(2);
  l->SetPageRows(20);
  l->SetRowsTop(58);
}

void OnBookComposeChosen(void*, int32_t row) {
  if (AdvancedSkillState == nullptr || row < 1 || static_cast<size_t>(row) > AdvancedSkillState->BookTable.size())
    return;
  const uint16_t book = AdvancedSkillState->BookTable[static_cast<size_t>(row - 1)];
  const uint8_t kind = AdvancedSkillState->BookKind;
  if (book == 0 || (kind != 1 && kind != 2)) return;
  // Both kinds draw on entries of page 3 with ids 56000 to 56999.
  const int32_t fragments = CountPage3(56000, 56999);
  // Kind 1 needs 20 fragments, so 19 are turned down. A book on the refused list ends the choice
  // without a notice.
  if (kind == 1) {
    if (IsFragmentExchangeRefused(book)) return;
    if (fragments < 20) {
      LogNotice("你身上要有20本以上的残章才能换秘本");
      return;
    }
  } else {
    // Kind 2 needs 15 fragments and five entries of one particular secret book. With 15 fragments
    // and four such books the notice names the missing book. A result of 0 means no secret book
    // leads to this one.
    const uint16_t needed = RequiredSecretBook(book);
    if (needed == 0) {
      LogNotice("无法合成此宝典");
      return;
    }
    if (fragments <= 14) {
      LogNotice("你身上要有15本以上的残章加相关秘本5本");
      return;
    }
    if (CountPage3(needed, needed) <= 4) {
      const std::string text = "需要5本以上的[" + WorkItemName(needed) + "],才可以制作!";
      LogNotice(text.c_str());
      return;
    }
  }
  // Five bytes: the kind, then the book as 32 bits. Book ids are 16-bit, so the last two bytes are
  // zero.
  const std::string data = WorkByte(kind) + WorkLe32(book);
  if (GameSender != nullptr) WorkTry([&data] { GameSender->SendRoleCommand(19, data); });
}

// ---- work kinds and tools ----

std::vector<std::string> WorkToolNames(int32_t kind) {
  // A null tool is skipped. Nulls stand only in the second column, so row 1 still means the first
  // tool; kind 4, for one, yields a single name.
  std::vector<std::string> names;
  if (kind < 1 || kind > 11) return names;
  for (const char* t : kWorkTools[kind - 1])
    if (t != nullptr) names.emplace_back(t);
  return names;
}

void ShowWorkKindList(int32_t inventoryIndex) {
  TMir_Form* l = WorkFrame(OptionListForm, "cwugon2", 280, 140, 295, 326, "职业种类", 0x0841, 0x001F);
  if (l == nullptr) return;
  l->CaptionTop = 42;
  for (const char* k : kWorkKinds) l->AddRow(k);
  // Carries the work item's inventory index to OnWorkKindChosen, which uses that item.
  l->Context3 = inventoryIndex;
  l->OnChoose = OnWorkKindChosen;
  l->ShowList(2);
  l->SetPageRows(20);
  l->SetRowsTop(58);
}

void OnWorkKindChosen(void* context, int32_t row) {
  TMir_Form* l = WorkList(context);
  if (l == nullptr || row < 1 || row > 11) return;
  // OnWorkToolChosen reads the kind from Context2 after WorkFrame has reset this same form, so
  // ResetLayout must leave Context2 alone.
  l->Context2 = row;
  // Choosing the kind uses the work item up.
  const int32_t index = l->Context3;
  if (OwnRole != nullptr) WorkTry([index] { OwnRole->UseItem(3, index, 0); });
  WorkFrame(l, "add009", 300, 200, 194, 133, "工具种类", 0x001F, 0x0841);
  l->RowLeft = 25;
  l->OnChoose = OnWorkToolChosen;
  const std::vector<std::string> tools = WorkToolNames(row);
  for (size_t i = 0; i < tools.size(); ++i) l->AddRow(std::to_string(i + 1) + "." + tools[i]);
  l->ShowList(1);
  l->SetRowsTop(56);
  l->SetPageRows(30);
}

// Turns kind and row into a tool id and one of four ways to start. Kind 10 with row 2, for
// example, targets with 45002, while kind 2 with row 1 opens the product list for 45011.
void OnWorkToolChosen(void* context, int32_t row) {
  TMir_Form* l = WorkList(context);
  if (l == nullptr || (row != 1 && row != 2)) return;
  const bool first = row == 1;
  switch (l->Context2) {
    case 1:
      if (first) WorkTargeting(45010);
      break;
    case 2:
      if (first)
        WorkComposeWith(2, 45011);
      else
        WorkBeginAndCompose(45012);
      break;
    case 3:
      if (!first) WorkBeginAndCompose(45009);
      break;
    case 4:
      if (first) WorkComposeWith(1, 45006);
      break;
    case 6:
      if (first) WorkTargeting(45007);
      break;
    // Kinds 7 and 8 list the same tool name and share one tool id.
    case 7:
    case 8:
      if (first) WorkBeginAndCompose(45013);
      break;
    case 9:
      if (first) WorkTargeting(45014);
      break;
    case 10:
      WorkTargeting(first ? 45001 : 45002);
      break;
    case 11:
      WorkBeginAndCompose(first ? 45003 : 45004);
      break;
    default:
      break;
  }
}

// ---- the composing window's equipment choice ----

void ShowComposePieceList(const std::vector<std::string>& rows) {
  TMir_Form* l = WorkFrame(OptionListForm, "add005", 280, 120, 210, 238, "选择装备", 0x0841, 0x001F);
  if (l == nullptr) return;
  l->CaptionTop = 25;
  // Must follow WorkFrame, which points both contexts at the list. Only the choose context moves
  // to the composing window; the hover callback still needs the list.
  l->ChooseContext = &ComposeWindow();
  l->OnChoose = [](void* context, int32_t row) { static_cast<TTev_ComChooseForm2*>(context)->PieceChosen(row); };
  l->OnHover = OnComposeRowHover;
  for (const std::string& name : rows) l->AddRow(name);
  l->ShowList(2);
}

// The hover index counts from 0, unlike the rows given to choose callbacks, so it indexes Pieces
// directly.
void OnComposeRowHover(void* context, int32_t index) {
  TMir_Form* l = WorkList(context);
  const std::vector<SpecialArmorType>& pieces = ComposeWindow().Pieces;
  if (l == nullptr || ItemInfoPopup == nullptr || index < 0 || static_cast<size_t>(index) >= pieces.size()) return;
  // The pop-up already shows this row, so it is not filled again for each further hover call.
  if (ItemInfoPopup->Visible && index == l->HoverRow) return;
  const SpecialArmorType& p = pieces[static_cast<size_t>(index)];
  ItemInfoPopup->ShowItemInfo(p.ItemId, p.SecondKey, p.Extra, 25, 25, -1);
}
