/*
 * Fills the shared OptionListForm with the inventory entries or books that an enhancement item can
 * work on, and turns the player's pick into a server request. A Show function prepares the form,
 * hangs its callbacks and leaves what they need later in the form's Context fields and per-row
 * arrays, so the callbacks work from the rows as they were built, not from the inventory. Context
 * has no fixed meaning: it is the used item's id in one list and a picture index in others. Choose
 * callbacks count rows from 1, hover callbacks from 0. After local checks, and for two lists a
 * confirm box, the request leaves through GameLink or GameSender.
 */
#include "windows/enhance_lists.h"

#include <algorithm>
#include <functional>

#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "res/item_groups.h"
#include "res/choice_tables.h"
#include "res/item_rules.h"
#include "res/item_table.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/mir_form.h"
#include "ui/mir_textinputform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_iteminfoform.h"
#include "windows/gk_noteform.h"
#include "windows/item_use.h"
#include "windows/wyl_inlay.h"

namespace {

// An id without a record gives an empty name, not a failure; EnhanceAddEntry adds the row all the
// same, so rows and slots stay in step.
std::string EnhanceItemName(uint16_t id) {
  const ItemRecord* r = RoleItemRecord(id);
  return r != nullptr ? r->Name() : std::string();
}

// Low byte first: 37402 (0x921A) becomes 1A 92. Bits above the sixteenth are dropped, so an item
// id kept in a wider Context field can be passed straight in.
std::string EnhanceLe16(int32_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

// Item id, second key and extra byte as the requests carry them.
std::string EnhanceSlotBytes(const RowItemSlot& s) {
  // Always five bytes. Each part is built by length, so zero bytes survive: id 37402, second key 4
  // and extra 0 give 1A 92 04 00 00.
  return EnhanceLe16(s.ItemId) + EnhanceLe16(s.SlotWord) + std::string(1, static_cast<char>(s.SlotByte));
}

// Without a link the message is silently dropped. The caller gets no result either way, so nothing
// after this call may assume that the request went out.
void EnhanceQueue(const std::string& message) {
  if (GameLink == nullptr) return;
  try {
    GameLink->QueueMessage(message);
  } catch (const std::exception&) {
    // A request the link refuses is dropped; nothing was sent.
  }
}

// The pointer must have been stored as a TMir_Form, since the cast cannot check it. The result can
// still be null when OptionListForm is, so callers test it or pass it to EnhanceRowSlot, which
// does.
TMir_Form* EnhanceListOf(void* context) {
  return context != nullptr ? static_cast<TMir_Form*>(context) : OptionListForm;
}

// The row's kept entry, or null outside the rows.
const RowItemSlot* EnhanceRowSlot(const TMir_Form* list, int32_t index) {
  // Checks both the fixed array size and the rows now in the list. A confirm box may answer late:
  // tag 5 on a list that meanwhile holds three rows yields null instead of a leftover slot.
  if (list == nullptr || index < 0 || index >= TMir_Form::kItemSlots ||
      static_cast<size_t>(index) >= list->Rows.size())
    return nullptr;
  return &list->RowSlots[static_cast<size_t>(index)];
}

// The common frame of the lists: picture, bounds, caption and colours,
// every callback and per-row value cleared.
TMir_Form* EnhanceFrame(const char* picture, int32_t x, int32_t y, int32_t w, int32_t h, const char* caption,
                        uint16_t captionColour, uint16_t rowColour) {
  TMir_Form* l = OptionListForm;
  if (l == nullptr) return nullptr;
  if (l->Showing) l->CloseList();
  // The reset has to precede the settings below, and for the same reason callers set RowLeft,
  // CaptionTop and their handlers only after this function returns.
  l->ResetLayout();
  l->PictureKey = picture;
  l->SetBounds(x, y, w, h);
  l->Caption = caption;
  l->CaptionColor = captionColour;
  l->RowColor = rowColour;
  l->ClearRows();
  l->RowNames.clear();
  l->RowValues.clear();
  l->RowValues2.clear();
  l->RowValues3.clear();
  // The form passes itself as context; this is the pointer EnhanceListOf casts back.
  l->ChooseContext = l;
  l->HoverContext = l;
  return l;
}

// Appends an inventory entry as a row; false when the list is full.
bool EnhanceAddEntry(TMir_Form& l, const InventoryEntry& e) {
  // Taken before AddRow, so n is the index of the new row. The slot and the pushed values must all
  // land at that index, because the hover and choose callbacks look them up by row.
  const size_t n = l.Rows.size();
  if (n >= static_cast<size_t>(TMir_Form::kItemSlots)) return false;
  const std::string name = EnhanceItemName(e.ItemId);
  l.AddRow(name);
  l.RowSlots[n] = RowItemSlot{e.ItemId, e.SecondKey, e.Extra};
  l.RowNames.push_back(name);
  l.RowValues.push_back(e.ItemId);
  l.RowValues2.push_back(e.SecondKey);
  l.RowValues3.push_back(e.Extra);
  return true;
}

// Pages count from 1 here, from 0 in the array. Empty entries never reach the test, and matches
// are appended, so several calls list their pages in call order until the form is full.
template <typename Test>
void EnhanceAddPage(TMir_Form& l, int page, Test test) {
  if (OwnRole == nullptr) return;
  const InventoryPage& p = OwnRole->Pages[page - 1];
  const int32_t n = std::min(p.Length, InventoryPage::Capacity);
  for (int32_t i = 0; i < n; ++i) {
    const InventoryEntry& e = p.Entries[i];
    if (e.ItemId == 0 || !test(e)) continue;
    if (!EnhanceAddEntry(l, e)) return;
  }
}

// A LevelValue of zero means no sockets at all; OnSocketChosen uses the same value as the limit.
bool Socketable(uint16_t id) {
  const ItemRecord* r = RoleItemRecord(id);
  return r != nullptr && r->TradeClass() == 11 && r->LevelValue() != 0;
}

// Bits 2 and 3 of the second key, so 0 to 3: a key of 8 (binary 1000) means two sockets. The shift
// binds before the mask.
int32_t SocketCount(uint16_t secondKey) { return secondKey >> 2 & 3; }

// The socket maximum: the class of a graded piece, else the record's.
int32_t SocketMaximum(uint16_t id) {
  // An id with neither grade nor record ends at 0, which SocketHoverLines reports as limit
  // reached.
  int32_t cls = 0;
  if (ItemGradeInfo(id, cls) != 0) return cls;
  const ItemRecord* r = RoleItemRecord(id);
  return r != nullptr ? r->LevelValue() : 0;
}

// Groups start 20 ids apart and only the first width ids of each count. With first 34361, 6 groups
// and width 3, 34361 to 34363 match, 34364 does not, and the last group is 34461 to 34463.
bool InIdGroups(uint16_t id, int32_t first, int32_t groups, int32_t width) {
  for (int32_t k = 0; k < groups; ++k)
    if (id >= first + 20 * k && id < first + 20 * k + width) return true;
  return false;
}

// "确定选择「" + name + "」？" with the text before the bracket cut.
std::string EnhanceQuestion(const std::string& open, const std::string& name, const std::string& close, size_t cut) {
  return CutGbk(open + name, cut) + close;
}

}  // namespace

// Counts occupied entries, not different manuals: twenty copies of one id are enough.
bool HasTwentyManuals() {
  if (OwnRole == nullptr) return false;
  const InventoryPage& p = OwnRole->Pages[2];
  int32_t count = 0;
  const int32_t n = std::min(p.Length, InventoryPage::Capacity);
  for (int32_t i = 0; i < n; ++i)
    if (p.Entries[i].ItemId >= 57001 && p.Entries[i].ItemId <= 57499) ++count;
  return count >= 20;
}

void ShowEnhanceTargetList(uint16_t itemId) {
  TMir_Form* l = EnhanceFrame("child02", 280, 120, 340, 290, "请选择武器装备", 0x001F, 0x0841);
  if (l == nullptr) return;
  l->RowLeft = 50;
  // OnEnhanceTargetConfirmed reads the used item's id back from here for its request.
  l->Context = itemId;
  l->OnChoose = OnEnhanceTargetChosen;
  l->OnHover = OnEnhanceRowHover;
  // Picks the four bits of the second key that belong to the used item: 37159 shifts by 4, 37160
  // by 8, 37161 by 12, and ids outside are clamped to the nearest. With 37160 a key of 0x0300
  // passes and 0x0030 does not. The lowest four bits, where the socket count lies, are never
  // tested.
  const int shift = 4 + 4 * std::clamp(itemId - 37159, 0, 2);
  auto nibble = [shift](const InventoryEntry& e) { return (e.SecondKey >> shift & 0xF) != 0; };
  EnhanceAddPage(*l, 1, [&](const InventoryEntry& e) {
    return (InIdGroups(e.ItemId, 34361, 6, 3) || Socketable(e.ItemId)) && nibble(e);
  });
  EnhanceAddPage(*l, 2, [&](const InventoryEntry& e) {
    return (InIdGroups(e.ItemId, 34481, 21, 8) || Socketable(e.ItemId)) && nibble(e);
  });
  l->ShowList(2);
}

void ShowGradeList(uint16_t itemId) {
  const bool socket = itemId == 37402 || itemId == 58513;
  TMir_Form* l = EnhanceFrame("cwugon2", 280, 140, 295, 326, socket ? "请选择要加洞装备" : "请选择武器装备", 0x0841,
                              0x001F);
  if (l == nullptr) return;
  l->CaptionTop = 42;
  // The socket hover draws the interface picture kept here.
  l->Context = WidgetPicIndex("add004");
  // Goes into Context2 because the picture index already occupies Context.
  l->Context2 = itemId;
  // The three branches assign lambdas of different types, which one std::function can hold for
  // both page scans.
  std::function<bool(const InventoryEntry&)> test;
  if (itemId == 58513) {
    l->OnChoose = OnSocketChosen;
    l->OnHover = OnSocketRowHover;
    test = [](const InventoryEntry& e) { return Socketable(e.ItemId); };
  } else if (itemId == 37402) {
    l->OnChoose = OnGradedSocketChosen;
    l->OnHover = OnSocketRowHover;
    test = [](const InventoryEntry& e) {
      int32_t cls = 0;
      return ItemGradeInfo(e.ItemId, cls) != 0;
    };
  } else {
    // The item's distance from 37394 is the grade it accepts: 37396 gives k = 2 and lists only
    // grade 2 pieces.
    const int32_t k = itemId - 37394;
    l->OnChoose = OnExchangeChosen;
    l->OnHover = OnItemRowHover;
    test = [k](const InventoryEntry& e) {
      int32_t cls = 0;
      return ItemGradeInfo(e.ItemId, cls) == k;
    };
  }
  EnhanceAddPage(*l, 1, test);
  EnhanceAddPage(*l, 2, test);
  l->ShowList(2);
  l->SetPageRows(20);
  l->SetRowsTop(58);
}

void ShowDoublingList() {
  TMir_Form* l = EnhanceFrame("cwugon2", 280, 140, 295, 326, "请选择加倍原料", 0x0841, 0x001F);
  if (l == nullptr || OwnRole == nullptr) return;
  l->CaptionTop = 42;
  l->OnChoose = OnDoubleChosen;
  const InventoryPage& p = OwnRole->Pages[3];
  const int32_t n = std::min(p.Length, InventoryPage::Capacity);
  size_t rows = 0;
  for (int32_t i = 0; i < n && rows < 200; ++i) {
    const uint16_t id = p.Entries[i].ItemId;
    const ItemRecord* r = id != 0 ? RoleItemRecord(id) : nullptr;
    if (r == nullptr || r->Kind() != 34) continue;
    // Lists each id once, since the request names just an id. Only the first rows elements are
    // searched; what lies beyond them is not part of this list. Entries A, B, A give two rows.
    if (std::find(l->RowItemIds.begin(), l->RowItemIds.begin() + static_cast<std::ptrdiff_t>(rows), id) !=
        l->RowItemIds.begin() + static_cast<std::ptrdiff_t>(rows))
      continue;
    l->RowItemIds[rows++] = id;
    l->AddRow(r->Name());
  }
  l->ShowList(2);
  l->SetPageRows(20);
  l->SetRowsTop(58);
}

void ShowManualMergeList() {
  TMir_Form* l = EnhanceFrame("cwugon2", 280, 140, 295, 326, "选 择 欲 合 定 的 宝 典", 0x0841, 0x001F);
  if (l == nullptr) return;
  l->CaptionTop = 42;
  l->OnChoose = OnManualCombineChosen;
  // The rows come from the book list, not from the inventory, so whether a book can be combined is
  // decided only in OnManualCombineChosen.
  const auto& books = ManualBookList();
  for (size_t i = 0; i < books.size() && i < static_cast<size_t>(TMir_Form::kItemSlots); ++i) {
    l->RowItemIds[i] = books[i];
    l->AddRow(EnhanceItemName(books[i]));
  }
  l->ShowList(2);
  l->SetPageRows(20);
  l->SetRowsTop(58);
}

void ShowManualRestoreList() {
  TMir_Form* l = EnhanceFrame("cwugon2", 280, 140, 295, 326, "选择欲还原的宝典或秘本", 0x0841, 0x001F);
  if (l == nullptr || OwnRole == nullptr) return;
  l->CaptionTop = 42;
  l->OnChoose = OnBookRestoreChosen;
  const InventoryPage& p = OwnRole->Pages[2];
  const int32_t n = std::min(p.Length, InventoryPage::Capacity);
  size_t rows = 0;
  for (int32_t i = 0; i < n && rows < static_cast<size_t>(TMir_Form::kItemSlots); ++i) {
    const InventoryEntry& e = p.Entries[i];
    const uint16_t id = e.ItemId;
    const bool manual = (id >= 33553 && id <= 33557) || (id >= 33624 && id <= 33635) ||
                        (id >= 33788 && id <= 33813) || (id >= 57701 && id <= 57900);
    const bool book = id >= 57001 && id <= 57499;
    // The two id families need different extra values: 33555 with extra 4 is left out, while 57010
    // with extra 3 is listed. Repeated ids are not merged, so two copies make two rows.
    if (!((manual && e.Extra >= 5) || (book && e.Extra >= 3))) continue;
    l->RowItemIds[rows++] = id;
    l->AddRow(EnhanceItemName(id));
  }
  l->ShowList(2);
  l->SetPageRows(20);
  l->SetRowsTop(58);
}

void OnEnhanceRowHover(void* context, int32_t index) {
  TMir_Form* l = EnhanceListOf(context);
  const RowItemSlot* s = EnhanceRowSlot(l, index);
  if (s == nullptr || ItemInfoPopup == nullptr) return;
  // Fills the popup only when it is hidden or the row changes. The list cannot be null here, as a
  // null list gives no slot.
  if (ItemInfoPopup->Visible && index == l->HoverRow) return;
  ItemInfoPopup->ShowItemInfo(s->ItemId, s->SlotWord, s->SlotByte, 210, 80, -1);
}

void OnEnhanceTargetChosen(void* context, int32_t row) {
  TMir_Form* l = EnhanceListOf(context);
  const RowItemSlot* s = EnhanceRowSlot(l, row - 1);
  if (s == nullptr || SharedConfirmBox == nullptr) return;
  // The tag is the row counted from 0, as the confirm handler passes it to EnhanceRowSlot
  // unchanged. OnDoubleChosen sends its tag counted from 1; each pair must keep its own
  // convention.
  SharedConfirmBox->AskWithTag(row - 1, EnhanceQuestion("确定选择「", EnhanceItemName(s->ItemId), "」？", 74),
                               OnEnhanceTargetConfirmed, l);
}

void OnEnhanceTargetConfirmed(void* context, bool ok, int32_t tag) {
  TMir_Form* l = EnhanceListOf(context);
  const RowItemSlot* s = EnhanceRowSlot(l, tag);
  if (!ok || s == nullptr) return;
  // Nine bytes: two leading ones, the used item's id, then the five of the chosen piece.
  EnhanceQueue(std::string{static_cast<char>(163), static_cast<char>(21)} + EnhanceLe16(l->Context) +
               EnhanceSlotBytes(*s));
}

void OnItemRowHover(void* context, int32_t index) {
  TMir_Form* l = EnhanceListOf(context);
  // Unlike OnEnhanceRowHover this reads the three value vectors, which grow separately from the
  // slots, so each length is checked.
  if (l == nullptr || ItemInfoPopup == nullptr || index < 0 || static_cast<size_t>(index) >= l->RowValues.size() ||
      static_cast<size_t>(index) >= l->RowValues2.size() || static_cast<size_t>(index) >= l->RowValues3.size())
    return;
  if (ItemInfoPopup->Visible && index == l->HoverRow) return;
  const size_t i = static_cast<size_t>(index);
  ItemInfoPopup->ShowItemInfo(l->RowValues[i], l->RowValues2[i], l->RowValues3[i], 210, 80, -1);
}

void OnExchangeChosen(void* context, int32_t row) {
  const RowItemSlot* s = EnhanceRowSlot(EnhanceListOf(context), row - 1);
  if (s == nullptr) return;
  int32_t cls = 0;
  const int32_t grade = ItemGradeInfo(s->ItemId, cls);
  if (grade == 0) return;
  const ItemRecord* r = RoleItemRecord(s->ItemId);
  // Only a full piece may be exchanged: with a FullValue of 10, an extra byte of 9 ends in the
  // notice.
  if (r == nullptr || s->SlotByte < r->FullValue()) {
    LogNotice("完整物品方可置换");
    return;
  }
  EnhanceQueue(std::string{static_cast<char>(49), static_cast<char>(185), static_cast<char>(grade)} +
               EnhanceSlotBytes(*s));
}

void OnGradedSocketChosen(void* context, int32_t row) {
  const RowItemSlot* s = EnhanceRowSlot(EnhanceListOf(context), row - 1);
  if (s == nullptr) return;
  int32_t cls = 0;
  if (ItemGradeInfo(s->ItemId, cls) == 0) return;
  // For graded pieces the class is the limit. With class 2, a second key of 4 (one socket) goes
  // through and 8 (two) is refused.
  if (SocketCount(s->SlotWord) >= cls) {
    LogNotice("已经到该物品最大上限无法使用");
    return;
  }
  EnhanceQueue(std::string{static_cast<char>(49), static_cast<char>(184)} + EnhanceSlotBytes(*s));
}

void OnSocketChosen(void* context, int32_t row) {
  const RowItemSlot* s = EnhanceRowSlot(EnhanceListOf(context), row - 1);
  if (s == nullptr) return;
  const ItemRecord* r = RoleItemRecord(s->ItemId);
  // Here the limit is the record's LevelValue, not the class, and a piece without a record gets
  // the same notice as a full one.
  if (r == nullptr || SocketCount(s->SlotWord) >= r->LevelValue()) {
    LogNotice("已经到该物品最大上限无法使用");
    return;
  }
  if (GameSender != nullptr) GameSender->SendServiceRequest81(EnhanceSlotBytes(*s));
}

std::vector<std::string> SocketHoverLines(uint16_t itemId, uint16_t secondKey) {
  const int32_t count = SocketCount(secondKey);
  const int32_t maximum = SocketMaximum(itemId);
  // The number of lines matters to the caller: OnSocketRowHover places a single line as the limit
  // notice and two lines as the counts.
  if (count >= maximum) return {"已经到该物品最大上限无法使用"};
  return {"目前该装备打洞数: " + std::to_string(count), "该装备洞数上限: " + std::to_string(maximum)};
}

void OnSocketRowHover(void* context, int32_t index) {
  TMir_Form* l = EnhanceListOf(context);
  const RowItemSlot* s = EnhanceRowSlot(l, index);
  // Paints straight onto the handler's surface, so there is no same-row shortcut as in the popup
  // hovers; each call draws the panel again.
  if (s == nullptr || GameMenuHandler == nullptr || GameMenuHandler->Target == nullptr) return;
  Surface& target = *GameMenuHandler->Target;
  if (WidgetPics != nullptr && l->Context >= 0) WidgetPics->DrawPic(l->Context, target, l->Left + 298, l->Top, true);
  const std::vector<std::string> lines = SocketHoverLines(s->ItemId, s->SlotWord);
  WidgetTextDraw d;
  d.TextColor = 0x001F;
  d.BackColor = -1;
  d.LineHeight = 16;
  d.Transparent = true;
  // The hint panel's text width: without one every character of the two
  // count lines would wrap onto a line of its own, down out of the panel.
  d.Width = 168;
  if (lines.size() == 1) {
    d.X = l->Left + 315;
    d.Y = l->Top + 30;
    d.Text = lines[0];
    DrawWidgetText(target, d);
    return;
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    d.X = l->Left + 312;
    d.Y = l->Top + 30 + 30 * static_cast<int32_t>(i);
    d.Text = lines[i];
    DrawWidgetText(target, d);
  }
}

void OnDoubleChosen(void* context, int32_t row) {
  TMir_Form* l = EnhanceListOf(context);
  if (l == nullptr || SharedConfirmBox == nullptr || row < 1 || static_cast<size_t>(row) > l->Rows.size() ||
      row > TMir_Form::kItemSlots)
    return;
  const uint16_t id = l->RowItemIds[static_cast<size_t>(row - 1)];
  SharedConfirmBox->AskWithTag(row, EnhanceQuestion("确定要加倍吗?(", EnhanceItemName(id), ")", 78),
                               OnDoubleConfirmed, l);
}

void OnDoubleConfirmed(void* context, bool ok, int32_t tag) {
  TMir_Form* l = EnhanceListOf(context);
  // The id is read from the row only now, after the answer, with the tag still counted from 1.
  if (!ok || l == nullptr || tag < 1 || tag > TMir_Form::kItemSlots || GameSender == nullptr) return;
  GameSender->SendServiceRequest79(EnhanceLe16(l->RowItemIds[static_cast<size_t>(tag - 1)]));
}

void OnManualCombineChosen(void* context, int32_t row) {
  TMir_Form* l = EnhanceListOf(context);
  if (l == nullptr || row < 1 || row > TMir_Form::kItemSlots) return;
  const uint16_t book = l->RowItemIds[static_cast<size_t>(row - 1)];
  if (book == 0) return;
  if (RequiredSecretBook(book) == 0) {
    LogNotice("无法合成此宝典");
    return;
  }
  // The item whose use opened this choice must still be in PendingItem: the request carries the
  // book's id followed by that item's five bytes.
  const PendingItemRecord& kept = ItemUseState.PendingItem;
  if (GameSender != nullptr)
    GameSender->SendServiceRequest83(EnhanceLe16(book) +
                                     EnhanceSlotBytes(RowItemSlot{kept.ItemId, kept.SecondKey, kept.Extra}));
}

void OnBookRestoreChosen(void* context, int32_t row) {
  TMir_Form* l = EnhanceListOf(context);
  if (l == nullptr || row < 1 || row > TMir_Form::kItemSlots || static_cast<size_t>(row) > l->Rows.size()) return;
  const PendingItemRecord& kept = ItemUseState.PendingItem;
  if (GameSender != nullptr)
    GameSender->SendServiceRequest84(EnhanceLe16(l->RowItemIds[static_cast<size_t>(row - 1)]) +
                                     EnhanceSlotBytes(RowItemSlot{kept.ItemId, kept.SecondKey, kept.Extra}));
}

// For mode 2 the caller must put the wanted item id into Context3 beforehand.
// OnWeaponUpgradeChosen later takes the mode from Context2 as the id for its request.
void ShowEquipChoice(int32_t mode) {
  TMir_Form* l = OptionListForm;
  if (l == nullptr) return;
  if (l->Showing) l->CloseList();
  l->Context2 = mode;
  l->PictureKey = "cwugon2";
  l->SetBounds(280, 140, 275, 326);
  l->CloseButton->SetBounds(260, 18, 16, 16);
  const bool upgrade = mode >= 37512 && mode <= 37515;
  const bool extraRecord = mode == 1 || (mode >= 37407 && mode <= 37417) || mode == 37419;
  // For a mode outside these groups the call ends with the earlier list closed and no new one
  // shown.
  if (!upgrade && !extraRecord && mode != 2) return;
  l->Caption = "请选择武器装备";
  l->ClearRows();
  l->OnChoose = upgrade ? OnWeaponUpgradeChosen : nullptr;
  l->OnHover = upgrade ? OnItemRowHover : nullptr;
  l->ChooseContext = l;
  l->HoverContext = l;
  const int32_t wanted = l->Context3;
  for (int page = 1; page <= 4; ++page)
    EnhanceAddPage(*l, page, [mode, upgrade, extraRecord, wanted](const InventoryEntry& e) {
      // Mode 37512 lists pieces with special number 1, and so on up to 37515 with number 4.
      if (upgrade) return SpecialItemNumber(e.ItemId) == mode - 37511;
      // These modes admit only the pieces that use an extra record.
      if (extraRecord) return ItemUsesExtraRecordById(e.ItemId);
      const ItemRecord* r = RoleItemRecord(e.ItemId);
      return e.ItemId == wanted && r != nullptr && e.Extra == r->FullValue();
    });
  l->CaptionColor = 0x0841;
  l->CaptionTop = 42;
  l->RowColor = 0x001F;
  if (l->Context == 0) l->Context = WidgetPicIndex("add004");
  l->ShowList(2);
  l->SetPageRows(20);
  l->SetRowsTop(58);
}

void OnWeaponUpgradeChosen(void* context, int32_t row) {
  TMir_Form* l = EnhanceListOf(context);
  const RowItemSlot* s = EnhanceRowSlot(l, row - 1);
  if (s == nullptr) return;
  // The second key serves as a level here: 17 may still be raised, 18 may not.
  if (s->SlotWord >= 18) {
    LogNotice("已达上限");
    return;
  }
  EnhanceQueue(std::string{static_cast<char>(49), static_cast<char>(191)} + EnhanceLe16(l->Context2) +
               EnhanceSlotBytes(*s));
}

void OnInlayMenuChosen(void*, int32_t row) {
  if (row != 1 && row != 2) return;
  // One inlay window at a time: an open one is replaced.
  TWyl_Inlay::Open(row == 1 ? 3 : 4);
}
