/*
 * Answers clicks and hovers on the box list by turning a row into a box entry, checking the role's
 * room and queueing a request. A single take does this in one go. A take of many has two halves:
 * OnBoxTakeMany stores the row in PendingBoxRow and opens the prompt, and OnBoxTakeAmount reads
 * that row back when the number arrives. Nothing here changes the role's items or the box's
 * entries.
 */
#include "windows/box_withdrawal.h"

#include <string>

#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"
#include "ui/mir_textinputform.h"
#include "windows/gk_iteminfoform.h"
#include "windows/gk_noteform.h"

namespace {

constexpr int32_t kCarryLimit = 300;

TMir_Form* BoxList(void* context) { return static_cast<TMir_Form*>(context); }

const Tgk_StageCtrl::BoxContentRecord* EntryOfRow(int32_t row) {
  // Rows count from 1, so row 0 and rows past the end give null. The pointer leads into
  // BoxContents and holds only while that list is unchanged, which is why the prompt remembers the
  // row instead.
  if (GameStage == nullptr || row < 1 || static_cast<size_t>(row) > GameStage->BoxContents.size()) return nullptr;
  return &GameStage->BoxContents[static_cast<size_t>(row - 1)];
}

void BoxNotice(const std::string& text, int kind = 0) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, kind);
}

int64_t ItemWeight(uint16_t id) {
  const ItemRecord* r = RoleItemRecord(id);
  // An item without a record weighs nothing in the load check.
  return r != nullptr ? r->Weight() : 0;
}

// The capacity checks before a withdrawal of n pieces: false (with its
// notice) when the carried entries or weight would pass the limits.
bool BoxRoomFor(const Tgk_StageCtrl::BoxContentRecord& e, int64_t n) {
  if (OwnRole == nullptr) return false;
  if (OwnRole->CountItemsPages1To4() > kCarryLimit) {
    BoxNotice("空间或负重不足");
    return false;
  }
  // Reaching the limit exactly is allowed: with 295 items carried, 5 more pass and 6 are refused.
  if (OwnRole->CountAllItems() + n > kCarryLimit) {
    BoxNotice("空间不足", 2);
    return false;
  }
  if (OwnRole->GetCarriedWeight() + n * ItemWeight(e.ItemId) > OwnRole->GetMaxLoad()) {
    BoxNotice("空间或负重不足");
    return false;
  }
  return true;
}

void SendBoxTake(const TMir_Form& list, const Tgk_StageCtrl::BoxContentRecord& e, const std::string& quantity) {
  if (GameLink == nullptr) return;
  std::string m;
  m += static_cast<char>(49);
  m += static_cast<char>(120);
  m += static_cast<char>(list.Context & 0xFF);
  // Words go out low byte first, so item id 300 is sent as 44 and 1. Appending char by char keeps
  // zero bytes in the message.
  m += static_cast<char>(e.ItemId & 0xFF);
  m += static_cast<char>(e.ItemId >> 8);
  m += static_cast<char>(e.SlotWord & 0xFF);
  m += static_cast<char>(e.SlotWord >> 8);
  m += static_cast<char>(e.SlotByte);
  m += quantity;
  GameLink->QueueMessage(m);
}

void ListModalAgain(TMir_Form& list) {
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, &list);
  list.HoverHighlight = true;
}

}  // namespace

void OnBoxTakeOne(void* context, int32_t row) {
  TMir_Form* list = BoxList(context);
  const Tgk_StageCtrl::BoxContentRecord* e = EntryOfRow(row);
  if (list == nullptr || e == nullptr || e->Count == 0) return;
  if (OwnRole != nullptr && OwnRole->CountItemsPages1To4() > kCarryLimit) {
    BoxNotice("空间或负重不足");
    list->HoverHighlight = true;
    return;
  }
  if (OwnRole != nullptr && OwnRole->CountAllItems() + 1 > kCarryLimit) {
    BoxNotice("空间不足", 2);
    return;
  }
  if (BoxRoomFor(*e, 1)) {
    // GameStage cannot be null here, since EntryOfRow found an entry in it.
    GameStage->PendingBoxRow = row;
    SendBoxTake(*list, *e, std::string(1, '\x01'));
  }
  list->HoverHighlight = true;
}

void OnBoxTakeMany(void* context, int32_t row) {
  TMir_Form* list = BoxList(context);
  const Tgk_StageCtrl::BoxContentRecord* e = EntryOfRow(row);
  if (list == nullptr || e == nullptr) return;
  GameStage->PendingBoxRow = row;
  // The name is cut before the hint is added, so a long name loses its own tail and not the hint.
  // The count follows the last cut and stays whole.
  const std::string prompt = CutGbk(CutGbk("您将提领" + e->Name, 28) + "  请输入数量 1..", 44) + std::to_string(e->Count);
  if (SharedTextPrompt != nullptr) SharedTextPrompt->AskNumber(prompt, 0, OnBoxTakeAmount, list);
  // Row highlighting pauses while the prompt is open; OnBoxTakeAmount turns it on again.
  list->HoverHighlight = false;
}

void OnBoxTakeAmount(void* context, bool ok, int32_t number) {
  TMir_Form* list = BoxList(context);
  if (list == nullptr || GameStage == nullptr) return;
  list->HoverHighlight = true;
  // The entry is looked up again because the box's list may have changed while the prompt was
  // open.
  const Tgk_StageCtrl::BoxContentRecord* e = EntryOfRow(GameStage->PendingBoxRow);
  if (e == nullptr) return;
  // A cancel or an empty answer only gives the list back: no capacity
  // notice for a take that was never asked for.
  if (number == -1 || number == 0 || !ok) {
    GameStage->PendingBoxQuantity = number;
    ListModalAgain(*list);
    return;
  }
  // A negative number counts as 0 pieces here, so that it reaches the quantity check below and
  // gets that notice.
  if (!BoxRoomFor(*e, number > 0 ? number : 0)) return;
  GameStage->PendingBoxQuantity = number;
  if (number < 0 || e->Count < number) {
    BoxNotice(CutGbk(CutGbk("您没有那么多 " + e->Name, 33) + " 请重新输入", 44));
    ListModalAgain(*list);
    return;
  }
  std::string q;
  // A typed quantity takes two bytes, low byte first, while a click sends just one.
  q += static_cast<char>(number & 0xFF);
  q += static_cast<char>((number >> 8) & 0xFF);
  SendBoxTake(*list, *e, q);
}

void OnBoxRowHover(void* context, int32_t index) {
  TMir_Form* list = BoxList(context);
  if (list == nullptr || ItemInfoPopup == nullptr) return;
  // The pop-up already shows this row, so it is not filled again on every mouse move.
  if (ItemInfoPopup->Visible && index == list->HoverRow) return;
  // The hover index counts from 0 and EntryOfRow from 1.
  const Tgk_StageCtrl::BoxContentRecord* e = EntryOfRow(index + 1);
  if (e == nullptr) return;
  ItemInfoPopup->ShowItemInfo(e->ItemId, e->SlotWord, e->SlotByte, list->Left - 100, list->Top, -1);
}
