/*
 * Keeps the client's copy of a server-side bag, shows it in a window and sends the player's
 * refresh and take requests. Opening the bag either asks for a refresh or lists the records
 * already held; a press on a line sends a take request with the record's key. The server's answers
 * come through ReceiveLootMessage, which is hooked up while the bag exists, and only they change
 * the slots. List line i always stands for slot i, so the slots must stay free of gaps whenever
 * the list is rebuilt.
 */
#include "windows/vrn_backhandle.h"

#include <cstdio>
#include <vector>

#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "res/item_table.h"
#include "stage/message_reader.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"
#include "windows/gk_talkform.h"
#include "windows/notice_message.h"

VRN_BackHandle* LootBag = nullptr;

namespace {

void LootNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

std::string LootItemName(int32_t itemId) {
  // Only the low 16 bits of the 32-bit id select the item record.
  const ItemRecord* r = RoleItemRecord(static_cast<uint16_t>(itemId & 0xFFFF));
  return r != nullptr ? r->Name() : std::string();
}

void LootText(Surface& target, int32_t x, int32_t y, const std::string& s) {
  DrawWidgetText(target, {0, x, y, 0, 0x07E0, 0, 180, 18, s, true});
}

// Lowest byte first: 258 (0x0102) becomes the bytes 2, 1, 0, 0.
std::string LootBytes32(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}

}  // namespace

// ---- the list ----

VRN_ListBoxBack::VRN_ListBoxBack(Tgk_GrBasic* parent) : VRN_BankListBox(parent) {}

void VRN_ListBoxBack::MouseDown(uint8_t /*shift*/, int32_t x, int32_t y) {
  // Presses inside the 2,000 ms spacing are dropped before the selection changes, so a fast second
  // press neither selects nor takes.
  if (!PressWatch.Passed(kPressSpacingMs)) return;
  PressWatch.Start();
  const int32_t line = LineAt(x, y);
  // A press beside the lines keeps the earlier selection and takes that line again. With nothing
  // selected the value is -1, which TakeLine refuses.
  if (line >= 0) SelectedLine = line + 1;
  if (LootBag != nullptr) LootBag->TakeLine(SelectedLine);
}

// ---- the window ----

VRN_BackFormReciveObj::VRN_BackFormReciveObj() {
  SetBounds(230, 80, 232, 278);
  SetBorderWidth(4);
  Background = WidgetPicIndex("get003");
  List = new VRN_ListBoxBack(this);
  List->SetBounds(38, 44, 320, 280);
  List->SetFontSize(0);
  // Without this hook the base list would look the hovered line up in the bank's records.
  // Returning false shows no popup; the key fields and the count are left 0, as only the item id
  // is known here.
  List->HoverItem = [](int32_t line, BankItemRecord& item) {
    if (LootBag == nullptr || line < 0 || line >= LootBag->RecordCount) return false;
    item = BankItemRecord{static_cast<uint16_t>(LootBag->Slots[static_cast<size_t>(line)].ItemId & 0xFFFF), 0, 0, 0};
    return true;
  };
  UpButton = new Tgk_Button(this);
  UpButton->SetBounds(357, 34, 18, 20);
  UpButton->SetPicture("Scr001");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = new Tgk_Button(this);
  DownButton->SetBounds(357, 313, 18, 20);
  DownButton->SetPicture("Scr002");
  DownButton->OnClick = [this] { ScrollDown(); };
  DoneButton = new Tgk_Button(this);
  DoneButton->SetBounds(210, 329, 48, 20);
  DoneButton->SetPicture("yes002");
  DoneButton->OnClick = [] {
    if (LootBag != nullptr) LootBag->CloseLootBag();
  };
  RefreshButton = new Tgk_Button(this);
  RefreshButton->SetBounds(140, 329, 48, 20);
  RefreshButton->SetPicture("yes001");
  RefreshButton->OnClick = [this] { RefreshPressed(); };
  CloseButton = new Tgk_Button(this);
  CloseButton->SetBounds(370, 20, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [] {
    if (LootBag != nullptr) LootBag->CloseLootBag();
  };
  SetVisible(false);
}

void VRN_BackFormReciveObj::ScrollUp() {
  if (List->FirstLine - VRN_BankListBox::kPageLines >= 0) List->FirstLine -= VRN_BankListBox::kPageLines;
}

void VRN_BackFormReciveObj::ScrollDown() {
  if (List->LineCount >= List->FirstLine + VRN_BankListBox::kPageLines)
    List->FirstLine += VRN_BankListBox::kPageLines;
}

void VRN_BackFormReciveObj::RefreshPressed() {
  // The button has a 2,000 ms spacing of its own, apart from the bag's 60,000 ms. It restarts
  // after each press that gets through, even when the bag itself then refuses the refresh.
  if (!RefreshWatch.Passed(kRefreshButtonSpacingMs)) {
    LootNotice("还未到刷新时间");
    return;
  }
  if (LootBag != nullptr) LootBag->Refresh();
  RefreshWatch.Start();
}

void VRN_BackFormReciveObj::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(Background, target, Left, Top, true);
  const int32_t count = LootBag != nullptr ? LootBag->RecordCount : 0;
  LootText(target, Left + 270, Top + 337, "已存放" + std::to_string(count));
  LootText(target, Left + 340, Top + 337, "种物品");
  std::string when = "刷新时间:可刷新";
  if (LootBag != nullptr && !LootBag->RefreshWatch.Passed(VRN_BackHandle::kRefreshSpacingMs + 1)) {
    // Whole seconds, rounded down: 15,500 ms after a refresh, 44,500 ms remain and 44 is shown.
    // The last fraction of a second shows 1 rather than 0.
    int64_t seconds = (static_cast<int64_t>(VRN_BackHandle::kRefreshSpacingMs) - LootBag->RefreshWatch.Elapsed()) / 1000;
    if (seconds < 1) seconds = 1;
    when = "刷新时间:" + std::to_string(seconds) + "秒";
  }
  LootText(target, Left + 20, Top + 337, when);
}

void VRN_BackFormReciveObj::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  RenderSelfAndChildren(handler);
}

// ---- the handler ----

VRN_BackHandle::VRN_BackHandle() {
  ClearSlots();
  Window = new VRN_BackFormReciveObj();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(Window);
}

VRN_BackHandle::~VRN_BackHandle() {
  // The menu handler got the window in the constructor, so it must let go of it before the window
  // is deleted.
  if (GameMenuHandler != nullptr) GameMenuHandler->Forget(Window);
  delete Window;
}

void VRN_BackHandle::ClearSlots() {
  RefreshWatch.Reset();
  RecordCount = 0;
  Slots.fill(LootBagRecord{});
}

void VRN_BackHandle::OpenLootBag() {
  if (TalkWindow != nullptr) TalkWindow->SetVisible(false);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->ShowForm(Window, true);
    GameMenuHandler->SetModal(true, Window);
  } else {
    Window->SetVisible(true);
  }
  // The first opening only asks the server, and the list fills when the answer arrives. Later
  // openings show the records held, without a request.
  if (FirstOpening != 0) {
    Refresh();
    FirstOpening = 0;
  } else {
    ShowList();
  }
}

void VRN_BackHandle::Refresh() {
  const int32_t free = FreeSlots();
  // With 30 records 20 places are free and the request may go; with 31 only 19 are free and it is
  // refused before the time is looked at.
  if (free < kMinFreeForRefresh) {
    LootNotice("背包已有物品,暂时无法刷新");
    return;
  }
  if (RefreshWatch.Passed(kRefreshSpacingMs)) {
    SendRefresh(free);
    // Restarted only on the path that sends, so a refused attempt doesn't lengthen the wait.
    RefreshWatch.Start();
  } else {
    LootNotice("还未到刷新时间");
  }
}

void VRN_BackHandle::SendRefresh(int32_t n) {
  // The number goes out as one byte and must be 1..50; a larger one becomes 0, and 0 sends
  // nothing.
  if (n > kSlots) n = 0;
  if (n <= 0 || GameLink == nullptr) return;
  GameLink->QueueMessage(std::string{static_cast<char>(193), 1, 3, static_cast<char>(n)});
}

void VRN_BackHandle::SendTake(int32_t key, int32_t line) {
  if (GameLink == nullptr || line < 1 || line > kSlots) return;
  // Eight bytes: three fixed ones, the key in four and the 1-based line in one. The line fits
  // because it is at most 50.
  GameLink->QueueMessage(std::string{static_cast<char>(193), 1, 2} + LootBytes32(key) + static_cast<char>(line));
}

void VRN_BackHandle::ReceiveList(MessageReader& r) {
  // The whole list is read before anything changes: a cut list leaves the
  // bag as it was.
  const uint8_t replace = r.U8();
  std::vector<LootBagRecord> records;
  uint16_t n = 0;
  // A replace flag of 0 carries no count and no records: the slots stay as they are and the list
  // is only drawn again.
  if (replace != 0) {
    n = r.U16();
    records.reserve(n);
    for (uint16_t i = 0; i < n; ++i) {
      LootBagRecord rec;
      rec.Key = r.I32();
      rec.Second = r.I32();
      rec.ItemId = r.I32();
      rec.Count = r.I32();
      records.push_back(rec);
    }
  }
  Window->List->Clear();
  // Clear empties the lines but leaves LineCount, so it is reset by hand.
  Window->List->LineCount = 0;
  if (replace != 0) {
    Slots.fill(LootBagRecord{});
    RecordCount = 0;
    for (const LootBagRecord& rec : records) {
      // Each record goes to the first free slot; once all 50 are taken, the inner loop finds none
      // and the record is dropped.
      for (LootBagRecord& slot : Slots) {
        if (!slot.Free()) continue;
        slot = rec;
        ++RecordCount;
        break;
      }
    }
    if (n != 0 && RecordCount == 0) LootNotice("您没有任何物品");
  }
  ShowList();
}

int32_t VRN_BackHandle::FindRecord(int32_t key) const {
  if (RecordCount == 0) return -1;
  for (int32_t i = 0; i < kSlots; ++i) {
    const LootBagRecord& s = Slots[static_cast<size_t>(i)];
    // The Free test keeps a key of 0 from matching an empty slot.
    if (s.Key == key && !s.Free()) return i;
  }
  return -1;
}

void VRN_BackHandle::RemoveRecord(int32_t key) {
  // Empties every slot with this key and leaves holes, so CloseGaps must follow before the list is
  // shown. Key 0 would match the empty slots too; ReceiveTaken turns it away beforehand.
  for (LootBagRecord& s : Slots) {
    if (s.Key != key) continue;
    s = LootBagRecord{};
    if (RecordCount > 0) --RecordCount;
  }
}

void VRN_BackHandle::CloseGaps() {
  if (RecordCount == 0) return;
  // Fills each hole with the next used slot, which keeps the order: A, empty, B, C becomes A, B,
  // C, empty.
  for (int32_t i = 0; i < kSlots - 1; ++i) {
    if (!Slots[static_cast<size_t>(i)].Free()) continue;
    for (int32_t j = i + 1; j < kSlots; ++j) {
      if (Slots[static_cast<size_t>(j)].Free()) continue;
      Slots[static_cast<size_t>(i)] = Slots[static_cast<size_t>(j)];
      Slots[static_cast<size_t>(j)] = LootBagRecord{};
      break;
    }
  }
}

void VRN_BackHandle::ReceiveTaken(MessageReader& r) {
  const int32_t key = r.I32();
  if (key <= 0) return;
  const int32_t at = FindRecord(key);
  if (at < 0) return;
  // Copied because RemoveRecord clears the slot, while the notice below still needs the item and
  // count.
  const LootBagRecord taken = Slots[static_cast<size_t>(at)];
  // An item without a record leaves the bag unchanged, and no notice is shown.
  if (RoleItemRecord(static_cast<uint16_t>(taken.ItemId & 0xFFFF)) == nullptr) return;
  RemoveRecord(key);
  CloseGaps();
  char text[160];
  std::snprintf(text, sizeof text, "恭喜您领取了%s*%d", LootItemName(taken.ItemId).c_str(), taken.Count);
  LootNotice(text);
  ShowList();
}

void VRN_BackHandle::ShowList() {
  Window->List->Clear();
  Window->List->LineCount = 0;
  if (RecordCount == 0) {
    LootNotice("您没有任何物品");
    return;
  }
  for (int32_t i = 0; i < RecordCount && i < kSlots; ++i) {
    const LootBagRecord& s = Slots[static_cast<size_t>(i)];
    char line[160];
    // Names are padded to 15 bytes to line up the counts; longer names are not cut to that width.
    std::snprintf(line, sizeof line, "%-15s X %d", LootItemName(s.ItemId).c_str(), s.Count);
    Window->List->AddLine(line);
  }
}

// Hides the window but keeps the handler and its records, so the next opening can list them again.
void VRN_BackHandle::CloseLootBag() {
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->QueueHide(Window);
    GameMenuHandler->SetModal(false, Window);
  } else {
    Window->SetVisible(false);
  }
  if (TalkWindow != nullptr) TalkWindow->SetVisible(false);
}

void VRN_BackHandle::TakeLine(int32_t line) {
  if (line < 1 || line > RecordCount) return;
  SendTake(Slots[static_cast<size_t>(line - 1)].Key, line);
}

VRN_BackHandle* GetLootBag() {
  if (LootBag == nullptr) LootBag = new VRN_BackHandle();
  // The bag's answers reach it while it exists.
  LootBagMessage = ReceiveLootMessage;
  return LootBag;
}

void FreeLootBag() {
  // The destructor also deletes the window. Clearing the pointer and the hook afterwards keeps
  // late answers from reaching a deleted bag.
  delete LootBag;
  LootBag = nullptr;
  LootBagMessage = nullptr;
}

void ReceiveLootMessage(uint8_t sub, const std::string& rest) {
  VRN_BackHandle* bag = LootBag;
  if (bag == nullptr) return;
  MessageReader r(rest);
  // Other sub values are ignored.
  if (sub == 1) bag->ReceiveList(r);
  if (sub == 3) bag->ReceiveTaken(r);
}
