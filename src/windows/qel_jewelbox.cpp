/*
 * Shows the server's treasure box beside the treasure items carried, and turns clicks into deposit
 * and withdrawal requests. OpenJewelBox builds and registers the window, then ShowContents decodes
 * the payload into OwnRole->JewelBox, the table that list, prompts and requests all read.
 * AskDeposit and AskWithdraw remember an entry in ChosenEntry and open the shared number prompt;
 * its callback comes back through JewelBoxWindow to DepositEntered or WithdrawEntered. The scroll
 * methods keep FirstRow and the thumb in step.
 */
#include "windows/qel_jewelbox.h"

#include <algorithm>

#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_scrollbar.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_grid.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"

Tqel_JewelBox* JewelBoxWindow = nullptr;

namespace {

void JewelNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

std::string JewelItemName(uint16_t itemId) {
  const ItemRecord* r = RoleItemRecord(itemId);
  return r != nullptr ? r->Name() : std::string();
}

// Callers must have checked OwnRole, as the catch does not cover a null pointer. When GetMaxLoad
// throws, 65535 serves as the limit.
int32_t JewelMaxLoad() {
  try {
    return OwnRole->GetMaxLoad();
  } catch (...) {
    return 65535;
  }
}

// The payload of both requests: the item id as two bytes, then the number as one.
std::string JewelRequest(uint16_t itemId, int32_t number) {
  return Tgk_MsgSender::WordToBytes(itemId) + std::string(1, static_cast<char>(number & 0xFF));
}

}  // namespace

bool IsTreasureItem(uint16_t itemId) {
  return (itemId >= 59201 && itemId <= 59300) || (itemId >= 61766 && itemId <= 61810);
}

Tqel_JewelBox::Tqel_JewelBox() {
  SetBounds(277, 24, 383, 460);
  UseBorderSet2();
  PicId = WidgetPicIndex("psn001");
  AdvancedPicture = WidgetPicIndex("advskl04");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(320, 30, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [this] { CloseForm(); };
  UpButton = new Tgk_Button(this);
  UpButton->SetBounds(256, 267, 12, 12);
  UpButton->SetPicture("scr007");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = new Tgk_Button(this);
  DownButton->SetBounds(256, 425, 12, 12);
  DownButton->SetPicture("scr008");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = new Tgk_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(257, 278, 10, 10);
  Thumb->PicId = WidgetPicIndex("scr005");
  Thumb->SetTrackStart(kTrackStart);
  Thumb->SetTrackEnd(kTrackEnd);
  // Dragging only changes FirstRow; on release PlaceThumb snaps the thumb to the exact spot for
  // that row.
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  Grid = new TMir_Grid(this);
  Grid->SetBounds(64, 88, 4 * TMir_Grid::kPitch, 5 * TMir_Grid::kPitch);
  Grid->Build(5, 4, 1, 0);
  Grid->SetBackgroundPicture("market03");
  Grid->AttachScrollBar(Rect{0, 0, 27, 168}, "scr001", Rect{211, 5, 18, 20}, "scr002", Rect{211, 144, 18, 20},
                        "scr003", Rect{206, 28, 24, 20}, 120, 5);
  Grid->OnCellRightClick = [this](int32_t itemId, int32_t, int32_t, int32_t, int32_t, const std::string&) {
    AskDeposit(static_cast<uint16_t>(itemId));
  };
  // An item id of 0 marks a free entry, so the table is emptied before the contents are read;
  // otherwise entries past the end of a shorter payload would survive from an earlier opening.
  if (OwnRole != nullptr) OwnRole->JewelBox.fill(Tgk_Role::JewelBoxItem{});
  FillGrid();
  SetVisible(true);
}

void Tqel_JewelBox::FillGrid() {
  if (OwnRole == nullptr) return;
  // Pages count from 0 here, so index 3 is inventory page 4.
  const InventoryPage& p = OwnRole->Pages[3];
  // The clamp keeps a bad length from reading outside Entries.
  const int32_t length = std::clamp(p.Length, 0, InventoryPage::Capacity);
  for (int32_t i = 0; i < length; ++i) {
    const InventoryEntry& e = p.Entries[i];
    if (IsTreasureItem(e.ItemId)) Grid->PutItem(1, e.ItemId, e.SecondKey, e.Extra, 0);
  }
}

int32_t Tqel_JewelBox::ReadContents(const std::string& payload) {
  if (OwnRole == nullptr) return 0;
  int32_t k = 0;
  // A tail of one or two bytes is dropped: a payload of 7 bytes yields two entries.
  for (size_t at = 0; at + 3 <= payload.size() && k < kEntries; at += 3, ++k) {
    // The cast to an unsigned byte matters, since a plain char may be negative and would spoil the
    // id when combined. The bytes 0x41, 0xE7, 3 give item 59201 with a count of 3.
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(payload[at + i]); };
    Tgk_Role::JewelBoxItem& item = OwnRole->JewelBox[static_cast<size_t>(k)];
    item.ItemId = static_cast<uint16_t>(byte(0) | (byte(1) << 8));
    item.Count = byte(2);
    item.Name = JewelItemName(item.ItemId);
    const ItemRecord* r = RoleItemRecord(item.ItemId);
    item.Weight = r != nullptr ? r->Weight() : 0;
  }
  return k;
}

void Tqel_JewelBox::ShowContents(const std::string& payload) {
  EntryCount = ReadContents(payload);
  // A new window has FirstRow 0, so 4 entries show 4 rows and 9 entries show 6.
  ShownRows = EntryCount < FirstRow + kShownRows ? EntryCount : kShownRows;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
}

void Tqel_JewelBox::AskDeposit(uint16_t itemId) {
  if (OwnRole == nullptr) return;
  ChosenCount = 0;
  ChosenEntry = 0;
  bool found = false;
  // The scan ends at the first entry that is free or already holds this kind. It relies on the
  // contents being packed from index 0, as ReadContents writes them.
  for (int32_t i = 0; i < kEntries; ++i) {
    Tgk_Role::JewelBoxItem& item = OwnRole->JewelBox[static_cast<size_t>(i)];
    if (item.ItemId == 0) {
      // The free entry takes the id with a count of 0 so that DepositEntered can find the item
      // through ChosenEntry. EntryCount stays as it was, so the list does not show this entry.
      item = Tgk_Role::JewelBoxItem{itemId, 0, JewelItemName(itemId), 0};
      const ItemRecord* r = RoleItemRecord(itemId);
      item.Weight = r != nullptr ? r->Weight() : 0;
      ChosenEntry = static_cast<uint8_t>(i);
      found = true;
      break;
    }
    if (item.ItemId == itemId) {
      ChosenEntry = static_cast<uint8_t>(i);
      ChosenCount = item.Count;
      found = true;
      break;
    }
  }
  if (!found) {
    JewelNotice("聚宝盒空间已满");
    return;
  }
  // With 3 units stored the prompt offers 1..2; with 5 there is no room and no prompt.
  if (ChosenCount >= kUnitLimit) {
    JewelNotice("已超过存放上限");
    return;
  }
  if (SharedTextPrompt == nullptr) return;
  // The callback captures nothing and looks the window up again, because the window may have
  // closed by the time the player answers.
  SharedTextPrompt->AskNumber(
      "您将存入" + JewelItemName(itemId) + "  请输入数量 1.." + std::to_string(kUnitLimit - ChosenCount), 0,
      [](DialogContext, bool ok, int32_t n) {
        if (JewelBoxWindow != nullptr) JewelBoxWindow->DepositEntered(ok, n);
      },
      this);
}

void Tqel_JewelBox::DepositEntered(bool ok, int32_t number) {
  // A cancelled prompt, -1 and 0 end quietly; other numbers below 1 get the notice further down.
  if (!ok || number == -1 || number == 0 || OwnRole == nullptr) return;
  // The remainder keeps the index inside the table whatever ChosenEntry holds.
  const Tgk_Role::JewelBoxItem& item = OwnRole->JewelBox[ChosenEntry % kEntries];
  // The server judges a number above the room left; the client only asks
  // that the player carries that many.
  if (number < 1 || OwnRole->CountItem(item.ItemId) < number) {
    JewelNotice("输入数量不符");
    return;
  }
  // The local table is left alone after a request; fresh contents come with the payload of the
  // next opening.
  if (GameSender != nullptr) GameSender->SendJewelBoxRequest65(JewelRequest(item.ItemId, number));
}

void Tqel_JewelBox::AskWithdraw(int32_t row) {
  // Rows count from the top of the visible part, so FirstRow is added to reach the table entry:
  // row 2 with FirstRow 4 is entry 6.
  if (row < 0 || row >= ShownRows || OwnRole == nullptr) return;
  const int32_t entry = FirstRow + row;
  if (entry < 0 || entry >= kEntries) return;
  ChosenEntry = static_cast<uint8_t>(entry);
  const Tgk_Role::JewelBoxItem& item = OwnRole->JewelBox[static_cast<size_t>(entry)];
  if (SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskNumber(
      "您将存入" + item.Name + "  请输入数量 1.." + std::to_string(item.Count), 0,
      [](DialogContext, bool ok, int32_t n) {
        if (JewelBoxWindow != nullptr) JewelBoxWindow->WithdrawEntered(ok, n);
      },
      this);
}

void Tqel_JewelBox::WithdrawEntered(bool ok, int32_t number) {
  if (!ok || number == -1 || number == 0 || OwnRole == nullptr) return;
  const Tgk_Role::JewelBoxItem& item = OwnRole->JewelBox[ChosenEntry % kEntries];
  if (number < 1 || number > item.Count) {
    JewelNotice("输入数量不符");
    return;
  }
  // The whole stored count is weighed, whatever number is asked.
  const int64_t load =
      static_cast<int64_t>(OwnRole->GetCarriedWeight()) + static_cast<int64_t>(item.Count) * item.Weight;
  // With 1000 carried and 4 stored units of weight 50, the load compared is 1200 even if one unit
  // is asked for. A load equal to the limit is accepted. The sum is made in 64 bits so that it
  // cannot overflow.
  if (JewelMaxLoad() < load) {
    JewelNotice("负重不足");
    return;
  }
  if (GameSender != nullptr) GameSender->SendJewelBoxRequest66(JewelRequest(item.ItemId, number));
}

void Tqel_JewelBox::ScrollUp() {
  if (FirstRow >= 1) --FirstRow;
  PlaceThumb();
}

void Tqel_JewelBox::ScrollDown() {
  // With 10 entries the last FirstRow is 4. With 6 or fewer the bound is 0 or negative and the
  // list stays put.
  if (FirstRow < EntryCount - kShownRows) ++FirstRow;
  PlaceThumb();
}

void Tqel_JewelBox::ThumbMoved() {
  if (EntryCount <= kShownRows) return;
  // Multiplying before dividing keeps the integer result exact enough: 10 entries and a thumb at
  // 346 give 4 * 66 / 132, which is row 2. The clamp below covers a thumb outside the track.
  FirstRow = (EntryCount - kShownRows) * (Thumb->Top - kTrackStart) / (kTrackEnd - kTrackStart);
  FirstRow = std::clamp(FirstRow, 0, EntryCount - kShownRows);
}

void Tqel_JewelBox::PlaceThumb() {
  // A list that fits has nothing to scroll, and with exactly 6 entries the division below would be
  // by zero.
  if (EntryCount <= kShownRows) {
    Thumb->SetTop(kTrackStart);
    return;
  }
  // The inverse of ThumbMoved: FirstRow 1 of 4 puts the thumb at 280 + 132 / 4 = 313.
  Thumb->SetTop(kTrackStart + (kTrackEnd - kTrackStart) * FirstRow / (EntryCount - kShownRows));
}

void Tqel_JewelBox::CloseForm() {
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(false, this);
    GameMenuHandler->RemoveForm(this);
    // The close button, a child of this window, calls CloseForm from its own click handler, so the
    // window is queued for freeing rather than deleted on the spot.
    GameMenuHandler->QueueFree(this);
  } else {
    delete this;
  }
  // Clearing the global makes a late prompt answer do nothing and lets OpenJewelBox create a
  // window again.
  if (JewelBoxWindow == this) JewelBoxWindow = nullptr;
}

int32_t Tqel_JewelBox::RowAt(int32_t x, int32_t y) const {
  const WidgetPoint at = ScreenPos();
  for (int32_t i = 0; i < ShownRows; ++i) {
    const int32_t top = at.y + 292 + 21 * i;
    // Each row takes 17 of its 21 pixels, both edges included: row 2 spans 334 to 350 below the
    // window's top. The offsets must match the text positions in Render.
    if (x >= at.x + 110 && x <= at.x + 294 && y >= top && y <= top + 16) return i;
  }
  return -1;
}

void Tqel_JewelBox::Paint(Surface& target) {
  if (WidgetPics != nullptr) {
    WidgetPics->DrawPic(PicId, target, Left, Top, true);
    WidgetPics->DrawPicRect(PicId, target, Left + 64, Top + 250, Rect{50, 72, 285, 130}, true);
    WidgetPics->DrawPic(AdvancedPicture, target, Left + 96, Top + 267, true);
  }
  DrawWidgetText(target, {1, Left + 118, Top + 58, 0, 0xFE04, 0, 180, 18, "使用聚宝盒", true});
}

void Tqel_JewelBox::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  // The list goes on after the window and its children, as their pictures would otherwise cover
  // it.
  RenderSelfAndChildren(handler);
  if (handler.Target == nullptr || OwnRole == nullptr) return;
  const int32_t hovered = RowAt(handler.MouseX, handler.MouseY);
  for (int32_t i = 0; i < ShownRows; ++i) {
    const int32_t entry = FirstRow + i;
    if (entry < 0 || entry >= kEntries) break;
    const Tgk_Role::JewelBoxItem& item = OwnRole->JewelBox[static_cast<size_t>(entry)];
    const std::string text = item.Name + " " + std::to_string(item.Count);
    const bool on = i == hovered;
    DrawWidgetText(*handler.Target, {0, Left + 110, Top + 292 + 21 * i, 0, on ? 0xFFE0 : 0xFFFF, on ? 0xF800 : 0,
                                     128, 20, text, !on});
  }
}

void Tqel_JewelBox::MouseDown(uint8_t /*shift*/, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  if (row >= 0) AskWithdraw(row);
}

void OpenJewelBox(const std::string& payload) {
  if (JewelBoxWindow != nullptr) return;
  JewelBoxWindow = new Tqel_JewelBox();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(JewelBoxWindow);
  // This comes last because the constructor empties the table it fills, and because focus and the
  // modal hold are requested for a form already registered.
  JewelBoxWindow->ShowContents(payload);
}

void CloseJewelBox() {
  if (JewelBoxWindow != nullptr) JewelBoxWindow->CloseForm();
}
