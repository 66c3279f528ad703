// The wedding gift window: three lottery prizes chosen from a copy of the
// own inventory pages 1..4.
#include <algorithm>

#include "chars/gk_role.h"
#include "features/family/family_windows.h"
#include "features/orgs/race_windows.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "text/character_form.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_scrollbar.h"
#include "ui/widget_pics.h"
#include "windows/gk_iteminfoform.h"
#include "windows/gk_noteform.h"

namespace {

void GiftNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

bool GiftInRange(uint16_t id, uint16_t a, uint16_t b) { return id >= a && id <= b; }

// The item pop-up of a hovered icon once the mouse rested 400 ms on it.
void GiftHoverPopup(uint8_t& hovering, uint32_t since, uint16_t item, uint16_t key, uint8_t extra, WidgetPoint at) {
  // Clearing the flag makes the pop-up open once per hover; the mouse has to leave or press before
  // the wait can start again.
  if (hovering == 0 || FrameNow - since <= 400) return;
  hovering = 0;
  if (ItemInfoPopup != nullptr) ItemInfoPopup->ShowItemInfo(item, key, extra, at.x, at.y, -1);
}

}  // namespace

// ---- the grid cells ----

TMir_WedImage::TMir_WedImage(TMir_WedGift* owner, int32_t column, int32_t row)
    : Tgk_Image(owner), Column(column), Row(row), owner_(owner) {
  // Cells of 36 pixels sit 40 apart, so the 5 by 4 grid runs from (70, 184) to the last cell at
  // (230, 304).
  SetBounds(70 + 40 * column, 184 + 40 * row, 36, 36);
  Enabled = 1;
  SetVisible(true);
  // A drop only notes the slot it hit. The item itself moves in ChooseEntry, which MouseUp calls.
  OnDrop = [owner](Tgk_Image*, HoverObject* target) { owner->DropOnPrizeSlot(target); };
}

// Combines the scroll position with the visibility rules, so an item already in a prize slot
// leaves its cell empty until it is returned.
int32_t TMir_WedImage::EntryIndex() const {
  const int32_t index = owner_->EntryIndexAt(Column, Row);
  return index >= 0 && owner_->EntryShown(owner_->CurrentPage, index) ? index : -1;
}

void TMir_WedImage::Paint(Surface& target) {
  const int32_t index = EntryIndex();
  // A cell without a free item is locked: nothing to drag, no pop-up.
  SetEmpty(index < 0);
  if (index < 0) return;
  // CurrentPage counts from 1, while the arrays of pages count from 0.
  const WeddingGiftEntry& e = owner_->Pages[owner_->CurrentPage - 1][static_cast<size_t>(index)];
  PicId = e.ItemId;
  if (Dragging) {
    // While the icon is dragged the cell draws nothing and hands the item id to the menu handler.
    if (GameMenuHandler != nullptr) GameMenuHandler->DragIconId = e.ItemId;
    return;
  }
  const WidgetPoint p = ScreenPos();
  if (WidgetPics != nullptr) WidgetPics->DrawIcon(target, p.x, p.y, e.ItemId, e.SecondKey, true);
  GiftHoverPopup(Hovering, HoverSince, e.ItemId, e.SecondKey, e.Extra, p);
}

void TMir_WedImage::MouseEnter(int32_t x, int32_t y) {
  Tgk_Image::MouseEnter(x, y);
  // A repeated enter must not restart the 400 ms wait.
  if (Hovering != 0) return;
  HoverSince = FrameNow;
  Hovering = 1;
}

void TMir_WedImage::MouseLeave(int32_t x, int32_t y) {
  Tgk_Image::MouseLeave(x, y);
  Hovering = 0;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetPopup(nullptr);
}

void TMir_WedImage::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  // The lock is refreshed before the base class sees the press, since the page or the slots may
  // have changed after the last paint.
  SetEmpty(EntryIndex() < 0);
  Tgk_Image::MouseDown(shift, x, y);
  Hovering = 0;
}

void TMir_WedImage::MouseUp(uint8_t shift, int32_t x, int32_t y) {
  // The index is taken before the base class handles the release, so the choice concerns the entry
  // that was under the mouse at that moment.
  const int32_t index = EntryIndex();
  Tgk_Image::MouseUp(shift, x, y);
  if (index < 0) return;
  owner_->ChooseEntry(owner_->CurrentPage, index);
}

// ---- the prize slots ----

TMir_WedGiftImage::TMir_WedGiftImage(TMir_WedGift* owner, int32_t number)
    : Tgk_Image(owner), Number(number), owner_(owner) {
  // Slots number 1 to 3 start at x 94, 162 and 230.
  SetBounds(94 + 68 * (number - 1), 103, 36, 36);
  Enabled = 1;
  SetVisible(true);
}

bool TMir_WedGiftImage::Filled() const { return owner_->Slots[static_cast<size_t>(Number - 1)].ItemId != 0; }

void TMir_WedGiftImage::Paint(Surface& target) {
  const TMir_WedGift::Slot& slot = owner_->Slots[static_cast<size_t>(Number - 1)];
  SetEmpty(slot.ItemId == 0);
  if (slot.ItemId == 0) return;
  PicId = slot.ItemId;
  if (Dragging) {
    if (GameMenuHandler != nullptr) GameMenuHandler->DragIconId = slot.ItemId;
    return;
  }
  const WidgetPoint p = ScreenPos();
  if (WidgetPics != nullptr) WidgetPics->DrawIcon(target, p.x, p.y, slot.ItemId, slot.SecondKey, true);
  GiftHoverPopup(Hovering, HoverSince, slot.ItemId, slot.SecondKey, slot.Extra, p);
}

void TMir_WedGiftImage::MouseEnter(int32_t x, int32_t y) {
  Tgk_Image::MouseEnter(x, y);
  if (Hovering != 0) return;
  HoverSince = FrameNow;
  Hovering = 1;
}

void TMir_WedGiftImage::MouseLeave(int32_t x, int32_t y) {
  Tgk_Image::MouseLeave(x, y);
  Hovering = 0;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetPopup(nullptr);
}

void TMir_WedGiftImage::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  SetEmpty(!Filled());
  Tgk_Image::MouseDown(shift, x, y);
  Hovering = 0;
}

void TMir_WedGiftImage::MouseUp(uint8_t shift, int32_t x, int32_t y) {
  // Remembered before the base call for the same reason as in the grid cells: the slot's content
  // at the time of release decides whether a prize goes back.
  const bool filled = Filled();
  Tgk_Image::MouseUp(shift, x, y);
  if (filled) owner_->ReturnPrize(Number - 1);
}

// ---- the window ----

TMir_WedGift::TMir_WedGift() {
  SetBounds(210, 25, 567, 448);
  PicId = WidgetPicIndex(IsSimplifiedChinese(0) ? "mag001s" : "mag001");
  // Both buttons share size and height and differ only in x and picture.
  auto button = [this](int32_t x, const char* pic) {
    auto* b = new Tgk_Button(this);
    b->SetBounds(x, 363, 48, 20);
    b->SetPicture(pic);
    b->SetVisible(true);
    return b;
  };
  OkButton = button(112, "yes001");
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = button(208, "yes002");
  CancelButton->OnClick = [this] { CancelClick(); };
  // The first row holds the normal tab pictures, the second those for simplified characters.
  static const char* const kTabs[2][4] = {{"tab001", "tab002", "tab003", "tab004"},
                                          {"tab001s", "tab002s", "tab003s", "tab004s"}};
  const int set = IsSimplifiedChinese(0) ? 1 : 0;
  for (int32_t i = 1; i <= 4; ++i) {
    auto* tab = new Tgk_TabButton(this);
    tab->SetBounds(18 + 50 * i, 160, 56, 20);
    tab->SetPicture(kTabs[set][i - 1]);
    tab->Tag = i;
    tab->SetVisible(true);
    // The page number is captured by value, so each tab keeps its own after the loop has moved on.
    tab->OnClick = [this, i] { SelectPage(i); };
    Tabs[static_cast<size_t>(i - 1)] = tab;
  }
  // Cells are stored row by row: column 3 of row 2 is index 13.
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 5; ++c) Cells[static_cast<size_t>(r * 5 + c)] = new TMir_WedImage(this, c, r);
  for (int32_t m = 1; m <= 3; ++m) PrizeImages[static_cast<size_t>(m - 1)] = new TMir_WedGiftImage(this, m);
  ScrollBar = new Tgk_ScrollBar(this);
  ScrollBar->SetBounds(271, 180, 26, 166);
  ScrollBar->SetPictures("scr001", "scr002", "scr003");
  ScrollBar->SetVisible(true);
  // Each page remembers its own scroll position, so switching tabs and coming back keeps the
  // place.
  ScrollBar->OnChange = [this] { ScrollPositions[CurrentPage - 1] = ScrollBar->Position; };
  // The pages get their full size here because later code indexes them without checking the
  // vector's length.
  for (auto& p : Pages) p.resize(PageEntries);
  SelectPage(1);
}

// Slot numbers 1 to 3 become 0 to 2. Any other target leaves DropTarget as it was.
void TMir_WedGift::DropOnPrizeSlot(HoverObject* target) {
  for (TMir_WedGiftImage* image : PrizeImages)
    if (image != nullptr && target == image) DropTarget = static_cast<uint8_t>(image->Number - 1);
}

// Fills the window from the role's inventory. In mode 2 the payload holds up to three earlier
// prizes, which are added to the copied pages and then put into their slots. Everything is rebuilt
// on each call, so choices from an earlier opening do not remain.
void TMir_WedGift::Open(uint8_t mode, const std::string& payload) {
  Mode = mode;
  PreviousPrizes = {};
  if (mode == 2) {
    // The array has room for three records, so a longer payload must stop here. A partial record
    // at the end is skipped by the loop condition.
    if (payload.size() > 3 * PrizeRecord::Size) throw RangeError("wedding prizes: more than three records");
    const auto* p = reinterpret_cast<const uint8_t*>(payload.data());
    for (size_t i = 0; i + PrizeRecord::Size <= payload.size(); i += PrizeRecord::Size)
      PreviousPrizes[i / PrizeRecord::Size] = PrizeRecord::Read(p + i);
  }
  // Page lengths: the role's pages plus room for the previous prizes.
  int32_t extra[4] = {0, 0, 0, 0};
  for (const PrizeRecord& r : PreviousPrizes) {
    const int page = r.ItemId != 0 ? ItemPage(r.ItemId) : 0;
    if (page >= 1 && page <= 4) ++extra[page - 1];
  }
  for (int32_t pg = 0; pg < 4; ++pg) {
    const int32_t roleLength = OwnRole != nullptr ? OwnRole->Pages[pg].Length : 0;
    // The previous prizes are not taken from the role's pages, so each needs an extra entry:
    // length 7 with two prizes on that page becomes 9, with PageEntries as the upper limit.
    PageLengths[pg] = std::clamp(roleLength + extra[pg], 0, PageEntries);
    for (int32_t i = 0; i < PageEntries; ++i) {
      WeddingGiftEntry& e = Pages[pg][static_cast<size_t>(i)];
      e = WeddingGiftEntry{};
      // Entries past the role's own length stay blank; they are the room into which the previous
      // prizes go.
      if (OwnRole == nullptr || i >= std::min(roleLength, PageEntries)) continue;
      const InventoryEntry& src = OwnRole->Pages[pg].Entries[i];
      if (src.ItemId == 0) continue;
      e.ItemId = src.ItemId;
      e.SecondKey = src.SecondKey;
      e.Extra = src.Extra;
      e.State = src.State;
      // 1 means free to choose, 2 lying in a prize slot, 3 not offered. Only states 0 and 128 give
      // 1.
      e.Availability = src.State == 0 || src.State == 128 ? 1 : 3;
    }
  }
  Slots = {};
  for (int32_t m = 0; m < 3; ++m) {
    const PrizeRecord& r = PreviousPrizes[static_cast<size_t>(m)];
    if (r.ItemId == 0) continue;
    const int page = ItemPage(r.ItemId);
    if (page < 1 || page > 4) continue;
    auto& entries = Pages[page - 1];
    for (int32_t i = 0; i < PageLengths[page - 1]; ++i) {
      WeddingGiftEntry& e = entries[static_cast<size_t>(i)];
      // The first blank entry is used, which can also be a gap within the role's own items.
      if (e.ItemId != 0) continue;
      // The entry has to be marked free, because PutPrize accepts only what EntryShown lets
      // through.
      e = {r.ItemId, r.SecondKey, r.Extra, 0, 1};
      // A previous prize passes the same checks as a new one.
      PutPrize(m, page, i);
      break;
    }
  }
  // Five entries form a row, rounded up, and the last row may scroll to the top: 32 entries are 7
  // rows, so the largest position is 6.
  for (int32_t pg = 0; pg < 4; ++pg) LargestScroll[pg] = std::max(0, (PageLengths[pg] + 4) / 5 - 1);
  SelectPage(1);
  Visible = 1;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(this);
}

// Switches the tab and brings the scroll bar in line with the page. Numbers outside 1 to 4 change
// nothing, which keeps CurrentPage valid for the code that indexes with it.
void TMir_WedGift::SelectPage(int32_t page) {
  if (page < 1 || page > 4) return;
  CurrentPage = page;
  Tag = page;
  for (int32_t i = 0; i < 4; ++i)
    if (Tabs[static_cast<size_t>(i)] != nullptr) Tabs[static_cast<size_t>(i)]->SetSelected(i + 1 == page);
  for (int32_t pg = 0; pg < 4; ++pg) LargestScroll[pg] = std::max(0, (PageLengths[pg] + 4) / 5 - 1);
  // The page may have become shorter since its position was saved, so the position is clamped
  // before the bar gets it.
  ScrollPositions[page - 1] = std::clamp(ScrollPositions[page - 1], 0, LargestScroll[page - 1]);
  if (ScrollBar != nullptr) ScrollBar->SetRange(0, LargestScroll[page - 1], ScrollPositions[page - 1]);
}

int32_t TMir_WedGift::EntryIndexAt(int32_t column, int32_t row) const {
  if (column < 0 || column > 4 || row < 0 || row > 3) return -1;
  // With scroll position 2, the cell in column 3 of row 1 shows entry (2 + 1) * 5 + 3 = 18.
  const int32_t index = (ScrollPositions[CurrentPage - 1] + row) * 5 + column;
  return index < PageLengths[CurrentPage - 1] ? index : -1;
}

// Decides whether an entry may be seen and chosen. The top bit of State is masked off before the
// limit of 16 is applied, so 128 counts as 0. On page 3 the ids 47037 to 47072 are kept out.
bool TMir_WedGift::EntryShown(int32_t page, int32_t index) const {
  if (page < 1 || page > 4 || index < 0 || index >= PageLengths[page - 1]) return false;
  const WeddingGiftEntry& e = Pages[page - 1][static_cast<size_t>(index)];
  if (e.ItemId == 0 || e.Availability != 1 || (e.State & 0x7F) >= 16) return false;
  return !(page == 3 && GiftInRange(e.ItemId, 47037, 47072));
}

// Combines the item's trade class with fixed lists of ids. An item without a record is judged by
// the lists alone.
bool TMir_WedGift::RefusedAsPrize(int32_t page, uint16_t id) {
  try {
    if (const ItemRecord* r = RoleItemRecord(id)) {
      const uint8_t c = r->TradeClass();
      if (c == 4 || c == 5 || c == 8 || c == 9 || c == 12) return true;
    }
  } catch (const std::exception&) {
    // If reading the record throws, the item is refused, so a lookup error cannot let it become a
    // prize.
    return true;
  }
  if (page == 3 && id == TMir_SendInvitation::InvitationCardItem) return true;
  if (IsTournamentPrizeItem(id)) return true;
  return id == 13017 || id == 18070 || id == 18071 || GiftInRange(id, 18112, 18115) || GiftInRange(id, 24060, 24070) ||
         GiftInRange(id, 58404, 58406);
}

// Moves an entry into an empty slot. A filled slot is not replaced, and a refused item stays free
// in the grid.
void TMir_WedGift::PutPrize(int32_t slot, int32_t page, int32_t index) {
  if (slot < 0 || slot > 2 || !EntryShown(page, index)) return;
  Slot& s = Slots[static_cast<size_t>(slot)];
  if (s.ItemId != 0) return;
  WeddingGiftEntry& e = Pages[page - 1][static_cast<size_t>(index)];
  if (RefusedAsPrize(page, e.ItemId)) {
    GiftNotice("此物品不能当奖品");
    return;
  }
  s = {e.ItemId, e.SecondKey, e.Extra, static_cast<uint8_t>(page), 1};
  // This hides the entry from the grid, so the same entry cannot fill a second slot. ReturnPrize
  // looks for the mark to release it.
  e.Availability = 2;
}

void TMir_WedGift::ChooseEntry(int32_t page, int32_t index) {
  // 255 means no drop is pending, so a plain click goes on to the first empty slot. With all three
  // filled nothing happens.
  if (DropTarget <= 2) {
    const int32_t target = DropTarget;
    // Reset before the attempt, so that a refused drop does not steer the next click to the old
    // slot.
    DropTarget = 255;
    PutPrize(target, page, index);
    return;
  }
  for (int32_t m = 0; m < 3; ++m)
    if (Slots[static_cast<size_t>(m)].ItemId == 0) {
      PutPrize(m, page, index);
      return;
    }
}

void TMir_WedGift::ReturnPrize(int32_t slot) {
  if (slot < 0 || slot > 2) return;
  Slot& s = Slots[static_cast<size_t>(slot)];
  if (s.ItemId == 0) return;
  if (s.Page >= 1 && s.Page <= 4) {
    auto& entries = Pages[s.Page - 1];
    for (int32_t i = 0; i < PageLengths[s.Page - 1]; ++i) {
      WeddingGiftEntry& e = entries[static_cast<size_t>(i)];
      // Identical items differ only by this mark. The search needs an entry that is in use and
      // stops after one, so returning one of two equal prizes frees a single entry.
      if (e.ItemId == s.ItemId && e.SecondKey == s.SecondKey && e.Extra == s.Extra && e.Availability == 2) {
        e.Availability = 1;
        break;
      }
    }
  }
  // The slot is emptied even if no matching entry was found.
  s = Slot{};
}

bool TMir_WedGift::AllEmpty() const {
  return std::all_of(Slots.begin(), Slots.end(), [](const Slot& s) { return s.ItemId == 0; });
}

void TMir_WedGift::SendSlots(uint8_t sub) {
  if (GameSender == nullptr) return;
  std::string data(1, static_cast<char>(sub));
  // Three records are written each time, empty slots included, so a record's position tells its
  // slot.
  for (const Slot& s : Slots) PrizeRecord{s.ItemId, s.SecondKey, s.Extra}.Append(data);
  GameSender->SendMarriageCommand(data);
}

// With no prize chosen the player is asked first, and the window stays until the answer arrives.
// Otherwise mode 1 sends the slots, and the other mode sends them only when the set of item ids
// has changed.
void TMir_WedGift::OkClick() {
  if (AllEmpty()) {
    if (SharedConfirmBox != nullptr)
      SharedConfirmBox->AskWithTag(
          0, "确定结婚当天不送任何礼品给来宾？",
          [](DialogContext c, bool ok, int32_t) {
            // The answer comes later, when the window may have been closed or replaced, so it
            // counts only if the global pointer still holds the window that asked.
            if (WeddingGiftWindow.get() == c) WeddingGiftWindow->SendPrizes(ok);
          },
          this);
    return;
  }
  if (Mode == 1) {
    SendSlots(3);
  } else {
    std::vector<uint16_t> before;
    for (const PrizeRecord& r : PreviousPrizes) before.push_back(r.ItemId);
    for (const Slot& s : Slots) {
      // Each slot strikes out one equal id, empty slots as id 0. Both sides have three, so
      // something remains only if the ids differ: 100, 200, 0 against 200, 0, 100 leaves nothing,
      // and a mere change of order is not sent.
      auto it = std::find(before.begin(), before.end(), s.ItemId);
      if (it != before.end()) before.erase(it);
    }
    if (!before.empty()) SendSlots(8);
  }
  Close();
}

void TMir_WedGift::CancelClick() {
  // Leaving without prizes in mode 1 needs the same confirmation as OK, so the question is asked
  // from there.
  if (Mode == 1 && AllEmpty()) {
    OkClick();
    return;
  }
  Close();
}

void TMir_WedGift::SendPrizes(bool ok) {
  if (ok) {
    SendSlots(3);
    Close();
    return;
  }
  // After a no the window comes back with focus and as the modal one, and the slots are as they
  // were.
  Visible = 1;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
}

void TMir_WedGift::Close() {
  if (Mode == 1) GiftNotice("收到50封喜帖，可以利用「寄喜帖」指令发给亲朋好友");
  // The global pointer itself is handed over for closing, so callers make Close their last step
  // and touch no members after it.
  if (WeddingGiftWindow.get() == this) CloseFamilyWindow(WeddingGiftWindow);
}

void TMir_WedGift::Paint(Surface& target) {
  if (WidgetPics != nullptr && PicId >= 0) WidgetPics->DrawPic(PicId, target, Left, Top, false);
}

void TMir_WedGift::Render(Tgk_MenuHandler& h) { RenderSelfAndChildren(h); }
