// The wedding gift window: three lottery prizes chosen from a copy of the
// own inventory pages 1..4.
#include <algorithm>

#include "chars/gk_role.h"
#include "features/family/family_windows.h"
#include "features/orgs/race_windows.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "text/character_form.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/widget_pics.h"
#include "windows/gk_noteform.h"

namespace {

void GiftNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

bool GiftInRange(uint16_t id, uint16_t a, uint16_t b) { return id >= a && id <= b; }

}  // namespace

TMir_WedGift::TMir_WedGift() {
  SetBounds(210, 25, 567, 448);
  PicId = WidgetPicIndex(IsSimplifiedChinese(0) ? "mag001s" : "mag001");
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
  for (auto& p : Pages) p.resize(PageEntries);
}

void TMir_WedGift::Open(uint8_t mode, const std::string& payload) {
  Mode = mode;
  PreviousPrizes = {};
  if (mode == 2) {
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
    PageLengths[pg] = std::clamp(roleLength + extra[pg], 0, PageEntries);
    for (int32_t i = 0; i < PageEntries; ++i) {
      WeddingGiftEntry& e = Pages[pg][static_cast<size_t>(i)];
      e = WeddingGiftEntry{};
      if (OwnRole == nullptr || i >= std::min(roleLength, PageEntries)) continue;
      const InventoryEntry& src = OwnRole->Pages[pg].Entries[i];
      if (src.ItemId == 0) continue;
      e.ItemId = src.ItemId;
      e.SecondKey = src.SecondKey;
      e.Extra = src.Extra;
      e.State = src.State;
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
      if (e.ItemId != 0) continue;
      e = {r.ItemId, r.SecondKey, r.Extra, 0, 1};
      // The server holds it already: taken without the prize checks.
      Slots[static_cast<size_t>(m)] = {r.ItemId, r.SecondKey, r.Extra, static_cast<uint8_t>(page), 1};
      e.Availability = 2;
      break;
    }
  }
  for (int32_t pg = 0; pg < 4; ++pg) LargestScroll[pg] = std::max(0, (PageLengths[pg] + 4) / 5 - 1);
  SelectPage(1);
  Visible = 1;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(this);
}

void TMir_WedGift::SelectPage(int32_t page) {
  if (page < 1 || page > 4) return;
  CurrentPage = page;
  ScrollPositions[page - 1] = std::clamp(ScrollPositions[page - 1], 0, LargestScroll[page - 1]);
}

int32_t TMir_WedGift::EntryIndexAt(int32_t column, int32_t row) const {
  if (column < 0 || column > 4 || row < 0 || row > 3) return -1;
  const int32_t index = (ScrollPositions[CurrentPage - 1] + row) * 5 + column;
  return index < PageLengths[CurrentPage - 1] ? index : -1;
}

bool TMir_WedGift::EntryShown(int32_t page, int32_t index) const {
  if (page < 1 || page > 4 || index < 0 || index >= PageLengths[page - 1]) return false;
  const WeddingGiftEntry& e = Pages[page - 1][static_cast<size_t>(index)];
  if (e.ItemId == 0 || e.Availability != 1 || (e.State & 0x7F) >= 16) return false;
  return !(page == 3 && GiftInRange(e.ItemId, 47037, 47072));
}

bool TMir_WedGift::RefusedAsPrize(int32_t page, uint16_t id) {
  try {
    if (const ItemRecord* r = RoleItemRecord(id)) {
      const uint8_t c = r->TradeClass();
      if (c == 4 || c == 5 || c == 8 || c == 9 || c == 12) return true;
    }
  } catch (const std::exception&) {
    return true;
  }
  if (page == 3 && id == TMir_SendInvitation::InvitationCardItem) return true;
  if (IsTournamentPrizeItem(id)) return true;
  return id == 13017 || id == 18070 || id == 18071 || GiftInRange(id, 18112, 18115) || GiftInRange(id, 24060, 24070) ||
         GiftInRange(id, 58404, 58406);
}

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
  e.Availability = 2;
}

void TMir_WedGift::ChooseEntry(int32_t page, int32_t index) {
  if (DropTarget <= 2) {
    const int32_t target = DropTarget;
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
      if (e.ItemId == s.ItemId && e.SecondKey == s.SecondKey && e.Extra == s.Extra && e.Availability == 2) {
        e.Availability = 1;
        break;
      }
    }
  }
  s = Slot{};
}

bool TMir_WedGift::AllEmpty() const {
  return std::all_of(Slots.begin(), Slots.end(), [](const Slot& s) { return s.ItemId == 0; });
}

void TMir_WedGift::SendSlots(uint8_t sub) {
  if (GameSender == nullptr) return;
  std::string data(1, static_cast<char>(sub));
  for (const Slot& s : Slots) PrizeRecord{s.ItemId, s.SecondKey, s.Extra}.Append(data);
  GameSender->SendMarriageCommand(data);
}

void TMir_WedGift::OkClick() {
  if (AllEmpty()) {
    if (SharedConfirmBox != nullptr)
      SharedConfirmBox->AskWithTag(
          0, "确定结婚当天不送任何礼品给来宾？",
          [](DialogContext c, bool ok, int32_t) {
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
      auto it = std::find(before.begin(), before.end(), s.ItemId);
      if (it != before.end()) before.erase(it);
    }
    if (!before.empty()) SendSlots(8);
  }
  Close();
}

void TMir_WedGift::CancelClick() {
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
  Visible = 1;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
}

void TMir_WedGift::Close() {
  if (Mode == 1) GiftNotice("收到50封喜帖，可以利用「寄喜帖」指令发给亲朋好友");
  if (WeddingGiftWindow.get() == this) CloseFamilyWindow(WeddingGiftWindow);
}

void TMir_WedGift::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t wx = x - Left, wy = y - Top;
  for (int32_t i = 1; i <= 4; ++i)
    if (wx >= 18 + 50 * i && wx < 74 + 50 * i && wy >= 160 && wy < 180) {
      SelectPage(i);
      return;
    }
  for (int32_t m = 0; m < 3; ++m)
    if (wx >= 94 + 68 * m && wx < 130 + 68 * m && wy >= 103 && wy < 139) {
      ReturnPrize(m);
      return;
    }
  if (wx >= 271 && wx < 297 && wy >= 180 && wy < 346) {
    int32_t& pos = ScrollPositions[CurrentPage - 1];
    pos = std::clamp(pos + (wy < 263 ? -1 : 1), 0, LargestScroll[CurrentPage - 1]);
    return;
  }
  if (wx < 70 || wy < 184) return;
  const int32_t c = (wx - 70) / 40, r = (wy - 184) / 40;
  if ((wx - 70) % 40 >= 36 || (wy - 184) % 40 >= 36) return;
  const int32_t index = EntryIndexAt(c, r);
  if (index >= 0 && EntryShown(CurrentPage, index)) ChooseEntry(CurrentPage, index);
}

void TMir_WedGift::Paint(Surface& target) {
  if (WidgetPics == nullptr) return;
  if (PicId >= 0) WidgetPics->DrawPic(PicId, target, Left, Top, false);
  static const char* const kTabs[2][4] = {{"tab001", "tab002", "tab003", "tab004"},
                                          {"tab001s", "tab002s", "tab003s", "tab004s"}};
  const int set = IsSimplifiedChinese(0) ? 1 : 0;
  for (int32_t i = 1; i <= 4; ++i) {
    const int32_t pic = WidgetPics->IndexOfPic(kTabs[set][i - 1]);
    if (pic >= 0) WidgetPics->DrawPic(pic, target, Left + 18 + 50 * i, Top + 160, true);
  }
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 5; ++c) {
      const int32_t index = EntryIndexAt(c, r);
      if (index < 0 || !EntryShown(CurrentPage, index)) continue;
      const WeddingGiftEntry& e = Pages[CurrentPage - 1][static_cast<size_t>(index)];
      WidgetPics->DrawIcon(target, Left + 70 + 40 * c, Top + 184 + 40 * r, e.ItemId, e.SecondKey, true);
    }
  for (int32_t m = 0; m < 3; ++m)
    if (Slots[static_cast<size_t>(m)].ItemId != 0)
      WidgetPics->DrawIcon(target, Left + 94 + 68 * m, Top + 103, Slots[static_cast<size_t>(m)].ItemId,
                           Slots[static_cast<size_t>(m)].SecondKey, true);
}

void TMir_WedGift::Render(Tgk_MenuHandler& h) { RenderSelfAndChildren(h); }
