/*
 * Builds the house window, lays out its buttons, thumbs and twelve slots, and draws the house's
 * figures from HouseState. Painting the window refills FurnitureList from the inventory, and the
 * house window's slots then pick their entry from that list by ScrollRow. The same slot class also
 * serves the buying stall: HouseState's SlotsOwner says whose data a slot reads, and SlotsReady
 * must be 1 for it to show or accept anything. Buttons and slots either send a request or store a
 * mode in HouseState and then open the window that reads it, so the mode has to be set first.
 */
#include "features/housing/qel_homeattform.h"

#include <algorithm>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/dov_kdraw.h"
#include "features/housing/houses/house_form_look.h"
#include "features/housing/houses/qel_inputform.h"
#include "features/housing/houses/qel_okcancelform.h"
#include "features/housing/houses/qel_regraterform.h"
#include "ui/modal_close.h"
#include "features/housing/qel_homehandle.h"
#include "features/housing/qel_pickupform.h"
#include "platform/surface.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "text/character_form.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_scrollbar.h"
#include "ui/widget_pics.h"
#include "windows/gk_iteminfoform.h"
#include "windows/gk_noteform.h"

Tqel_homeAttForm* HouseInfoWindow = nullptr;

namespace {

// Furniture items 49501..49522 and their groups.
constexpr int32_t kFurnitureGroups[22] = {1, 2, 8, 7, 22, 3, 4, 6, 5, 19, 18, 12, 11, 20, 21, 14, 13, 16, 15, 10, 9, 17};

// Ends of the two thumb tracks in the window's own coordinates: tops for the row thumb, lefts for
// the page thumb. Placing and dragging both convert with these numbers, so they must stay one set.
constexpr int32_t kRowTrackStart = 250, kRowTrackEnd = 305;
constexpr int32_t kPageTrackStart = 293, kPageTrackEnd = 448;

Tgk_Button* AttButton(Tgk_Form* form, int32_t x, int32_t y, const char* base, NotifyEvent action) {
  return AddHouseButton(form, x, y, 48, 20, HouseButtonPicture(base), std::move(action));
}

// The cell of house kind k (1..20) on the 170 x 113 picture sheet.
Rect HouseCell(int32_t k) {
  // Kinds run seven to a row. Kind 9 lies at left (9 - 8) * 170 = 170, top 113, and kind 20 at
  // left 850, top 226. A kind below 1 falls on the first cell, so the caller checks the range.
  int32_t left = 0, top = 0;
  if (k >= 1 && k <= 7) left = (k - 1) * 170;
  else if (k >= 8 && k <= 14) left = (k - 8) * 170, top = 113;
  else if (k >= 15) left = (k - 15) * 170, top = 226;
  return Rect{left, top, left + 170, top + 113};
}

}  // namespace

// ---- the slot ----

Tqel_FurnitureItemImage::Tqel_FurnitureItemImage(Tgk_GrBasic* parent, int32_t column, int32_t row)
    : Tgk_Image(parent), SlotColumn(column), SlotRow(row) {
  // A 40 pixel step for a 36 pixel picture leaves a gap of 4. Column 3 of row 2 stands at (178,
  // 305).
  SetBounds(58 + 40 * column, 225 + 40 * row, 36, 36);
  Enabled = 1;
  SetVisible(true);
}

FurnitureEntry Tqel_FurnitureItemImage::Entry() const {
  if (HouseState == nullptr || HouseState->SlotsReady != 1) return {};
  if (HouseState->SlotsOwner == 1 && HouseInfoWindow != nullptr) {
    // Scrolling moves by whole rows of four. With ScrollRow 1, the slot in row 2, column 3 shows
    // entry (1 + 2) * 4 + 3 = 15. Widening before the addition keeps the sum from overflowing.
    const int64_t i = (static_cast<int64_t>(HouseInfoWindow->ScrollRow) + SlotRow) * 4 + SlotColumn;
    const auto& list = HouseInfoWindow->FurnitureList;
    // Slots past the end of the list get an empty entry, whose item 0 makes Paint draw nothing.
    if (i < 0 || i >= static_cast<int64_t>(list.size()) || i >= 240) return {};
    return list[static_cast<size_t>(i)];
  }
  if (HouseState->SlotsOwner == 2 && BuyingStallWindow != nullptr) {
    const BuyingStallSlot* slot = StallSlot();
    if (slot == nullptr) return {};
    return {slot->ItemId, slot->SecondKey, slot->Extra, slot->ItemPrice};
  }
  // The selling stall seen by a buyer brings its entries with its window.
  return {};
}

const BuyingStallSlot* Tqel_FurnitureItemImage::StallSlot() const {
  if (BuyingStallWindow == nullptr) return nullptr;
  // The stall has two columns, so row 1, column 1 is slot 3. The column test is needed besides the
  // range test: column 2 of row 0 would otherwise count as slot 2, which belongs to row 1.
  const int32_t s = SlotRow * 2 + SlotColumn;
  if (SlotColumn < 0 || SlotColumn > 1 || s < 0 || s >= static_cast<int32_t>(Tqel_RegraterForm::kSlots)) return nullptr;
  return &BuyingStallWindow->Slots[static_cast<size_t>(s)];
}

bool Tqel_FurnitureItemImage::CopyWantedSlot() const {
  const BuyingStallSlot* slot = StallSlot();
  if (slot == nullptr || HouseState == nullptr) return false;
  Tqel_homeHandle& s = *HouseState;
  s.WantedSlot = slot->SlotIndex;
  s.WantedItemId = slot->ItemId;
  s.WantedItemName = slot->Name;
  s.WantedCount = static_cast<uint32_t>(slot->Count);
  s.WantedTotal = static_cast<uint32_t>(slot->Amount);
  // The fields are overwritten even for an empty slot. Only the result tells whether they describe
  // an item, and both press handlers open the confirmation only on true.
  return s.WantedItemId != 0;
}

void Tqel_FurnitureItemImage::Paint(Surface& target) {
  const FurnitureEntry e = Entry();
  ShownKey = e.SecondKey;
  ShownValue = e.Value;
  if (e.ItemId == 0) return;
  const WidgetPoint p = ScreenPos();
  if (WidgetPics != nullptr) WidgetPics->DrawIcon(target, p.x, p.y, e.ItemId, e.SecondKey, true);
  // Hovering is cleared as the pop-up opens, so it opens once and not on each later frame;
  // MouseEnter arms it again. An empty slot has already returned above and opens none.
  if (Hovering && FrameNow - HoverSince > 400) {
    Hovering = false;
    if (ItemInfoPopup != nullptr) ItemInfoPopup->ShowItemInfo(e.ItemId, e.SecondKey, e.Extra, p.x, p.y, e.Value);
  }
}

void Tqel_FurnitureItemImage::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  if (handler.Target != nullptr) Paint(*handler.Target);
  const WidgetPoint p = ScreenPos();
  // The hover test runs while drawing and leaves out the right and bottom edges: a slot at x 100
  // answers to 100..135.
  if (handler.MouseX >= p.x && handler.MouseX < p.x + 36 && handler.MouseY >= p.y && handler.MouseY < p.y + 36)
    handler.SetHover(this);
}

void Tqel_FurnitureItemImage::MouseEnter(int32_t, int32_t) {
  // A repeated enter must not restart the 400 ms count.
  if (Hovering) return;
  HoverSince = FrameNow;
  Hovering = true;
}

void Tqel_FurnitureItemImage::MouseLeave(int32_t, int32_t) {
  Hovering = false;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetPopup(nullptr);
}

void Tqel_FurnitureItemImage::MouseDown(uint8_t, int32_t, int32_t) {
  if (HouseState == nullptr || HouseState->SlotsReady != 1) return;
  if (HouseState->SlotsOwner == 1) {
    // The entry is read before the window closes, because it comes from that window's list.
    // CloseForm stays last, and nothing of the slot is touched after it. An empty slot yields item
    // 0 and therefore group 0.
    const FurnitureEntry e = Entry();
    Pressed = 1;
    PressedGroup = static_cast<uint8_t>(Tqel_homeAttForm::GroupOfSlot(e.ItemId));
    TDOV_KDraw::RequestBuildMode(PressedGroup);
    Tqel_homeAttForm::CloseForm();
    return;
  }
  if (HouseState->SlotsOwner != 2) return;
  // A visitor sells the wanted item to the stall.
  if (HouseState->OwnIsKeeper()) {
    LogNotice("你是收购摊主人 无法点选此栏位左键");
    return;
  }
  // Mode 3 marks the sale to the stall and mode 4, in the right press, the withdrawal. Both
  // handlers use the same confirmation window, so the mode is what tells them apart.
  HouseState->ConfirmMode = 3;
  if (CopyWantedSlot()) Tqel_OkCancelForm::Open();
}

void Tqel_FurnitureItemImage::RightMouseDown(uint8_t, int32_t, int32_t) {
  if (HouseState == nullptr || HouseState->SlotsOwner != 2 || HouseState->SlotsReady != 1) return;
  // The keeper withdraws the wanted entry.
  if (!HouseState->OwnIsKeeper()) {
    LogNotice("你不是收购摊主人 无法点选此栏位右键");
    return;
  }
  HouseState->ConfirmMode = 4;
  if (CopyWantedSlot()) Tqel_OkCancelForm::Open();
}

// ---- the window ----

Tqel_homeAttForm::Tqel_homeAttForm() {
  SetBounds(135, 58, 535, 421);
  // The handlers without a capture reach the game through globals and test these at the press, not
  // when the window is built.
  RentButton = AttButton(this, 72, 364, "home01", [] {
    if (HouseState == nullptr) return;
    HouseState->InputMode = 0;
    Tqel_InPutForm::Open();
  });
  SellButton = AttButton(this, 138, 364, "home02", [] {
    if (SharedConfirmBox == nullptr) return;
    // Nothing is sent at the press itself; the sale request goes out from the answer's callback,
    // and only on OK.
    SharedConfirmBox->AskWithTag(
        0, "你确定要卖掉此房屋吗?(注意! 售屋前请先清空屋内家俱, 否则一律没收)",
        [](DialogContext, bool ok, int32_t) {
          if (ok && GameSender != nullptr) GameSender->SendHouseSell();
        },
        nullptr);
  });
  // Makes a handler that keeps its own copy of the mode. Three buttons share the choice window
  // this way: 0 authorises, 1 withdraws and 2 picks the sign.
  const auto choice = [](uint8_t mode) {
    return [mode] {
      if (HouseState == nullptr) return;
      HouseState->ChoiceMode = mode;
      Tqel_PickUpForm::Open();
    };
  };
  AuthoriseButton = AttButton(this, 205, 364, "home03", choice(0));
  WithdrawButton = AttButton(this, 280, 364, "home04", choice(1));
  const bool simplified = IsSimplifiedChinese(0);
  LoanButton = AttButton(this, 419, simplified ? 362 : 364, "home06", [] {
    if (HouseState == nullptr) return;
    HouseState->ConfirmMode = 2;
    Tqel_OkCancelForm::Open();
  });
  SignButton = AttButton(this, 351, 362, "home08", choice(2));
  // The two door buttons send the same request and differ only in its argument, 1 to open and 2 to
  // close.
  OpenDoorButton = AddHouseButton(this, 172, 390, 48, 20, simplified ? "Market15" : "Market14", [] {
    if (GameSender != nullptr) GameSender->SendHouseDoor(1);
  });
  CloseDoorButton = AttButton(this, 314, 390, "home09", [] {
    if (GameSender != nullptr) GameSender->SendHouseDoor(2);
  });
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(463, 36, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [] { CloseForm(); };
  UpButton = AddHouseButton(this, 222, 226, 16, 20, "pad002", [this] { ScrollUp(); });
  DownButton = AddHouseButton(this, 222, 323, 16, 20, "pad003", [this] { ScrollDown(); });
  LeftButton = AddHouseButton(this, 269, 322, 21, 18, "pad004", [this] { PageLeft(); });
  RightButton = AddHouseButton(this, 465, 322, 21, 18, "pad005", [this] { PageRight(); });
  RowThumb = new Tgk_ScrollButton(this);
  RowThumb->SetBounds(218, kRowTrackStart, 10, 10);
  RowThumb->Orientation = 1;
  RowThumb->SetTrackStart(kRowTrackStart);
  RowThumb->SetTrackEnd(kRowTrackEnd);
  // While dragged, the thumb sets the scroll row; on release the scroll row sets the thumb, which
  // puts it on an exact step.
  RowThumb->OnMove = [this] { RowThumbDragged(); };
  RowThumb->OnRelease = [this] { PlaceRowThumb(); };
  PageThumb = new Tgk_ScrollButton(this);
  PageThumb->SetBounds(kPageTrackStart, 320, 10, 10);
  PageThumb->SetTrackStart(kPageTrackStart);
  PageThumb->SetTrackEnd(kPageTrackEnd);
  PageThumb->OnMove = [this] { PageThumbDragged(); };
  PageThumb->OnRelease = [this] { PlacePageThumb(); };
  // Slots are stored row by row, the same order in which Entry counts the list.
  for (int32_t j = 0; j < 3; ++j)
    for (int32_t i = 0; i < 4; ++i) Slots[static_cast<size_t>(j * 4 + i)] = new Tqel_FurnitureItemImage(this, i, j);
  // Claims the shared slot state for this window. Without both values Entry returns empty entries
  // and presses do nothing.
  if (HouseState != nullptr) {
    HouseState->SlotsOwner = 1;
    HouseState->SlotsReady = 1;
  }
}

Tqel_homeAttForm::~Tqel_homeAttForm() {
  // The ready flag is dropped only while this window still owns the slots, so closing it does not
  // blank a stall that has claimed them since.
  if (HouseState != nullptr && HouseState->SlotsOwner == 1) HouseState->SlotsReady = 0;
}

void Tqel_homeAttForm::Open() { EnsureHeldForm(HouseInfoWindow)->ShowForm(); }

void Tqel_homeAttForm::ShowForm() { ShowModalForm(this); }

void Tqel_homeAttForm::CloseForm() { CloseModalHeldForm(HouseInfoWindow); }

// Both ends are included, which gives 22 items, exactly the length of kFurnitureGroups.
// GroupOfSlot relies on this to stay inside the table: item 49503 has index 2 and group 8.
bool Tqel_homeAttForm::IsFurnitureItem(uint16_t itemId) { return itemId >= 49501 && itemId <= 49522; }

int32_t Tqel_homeAttForm::GroupOfSlot(uint16_t itemId) {
  return IsFurnitureItem(itemId) ? kFurnitureGroups[itemId - 49501] : 0;
}

void Tqel_homeAttForm::AddFurnitureEntry(const FurnitureEntry& e) {
  // Entries beyond the limit are dropped without notice.
  if (FurnitureList.size() < kMaxFurniture) FurnitureList.push_back(e);
}

void Tqel_homeAttForm::RefreshFurnitureList() {
  ClearFurnitureList();
  if (OwnRole != nullptr) {
    const InventoryPage& page = OwnRole->Pages[2];
    // The loop is bounded by the page's length and by its capacity, so a length larger than the
    // array cannot read past it.
    for (int32_t i = 0; i < page.Length && i < InventoryPage::Capacity; ++i) {
      const InventoryEntry& e = page.Entries[i];
      if (IsFurnitureItem(e.ItemId)) AddFurnitureEntry({e.ItemId, e.SecondKey, e.Extra, e.Value});
    }
  }
  VisibleRows = 3;
  // Items fill rows of four, rounded up, plus two spare rows that let the last filled row scroll
  // to the top. Thirteen items give 4 + 2 = 6 rows. An empty list gives 2, fewer than the 3
  // visible, so code using the difference must expect a negative number.
  RowCount = (static_cast<int32_t>(FurnitureList.size()) + 3) / 4 + 2;
}

void Tqel_homeAttForm::ScrollUp() {
  if (ScrollRow < 1) return;
  --ScrollRow;
  PlaceRowThumb();
}

void Tqel_homeAttForm::ScrollDown() {
  // With 6 rows the last scroll row is 3. With 2 rows the limit is -1 and the list never scrolls
  // down.
  if (ScrollRow >= RowCount - VisibleRows) return;
  ++ScrollRow;
  PlaceRowThumb();
}

void Tqel_homeAttForm::PlaceRowThumb() {
  if (RowThumb == nullptr || RowCount == VisibleRows) return;
  // A list that shrank below the shown rows keeps its scroll row: the thumb
  // then stands at the track start rather than off the track.
  const int32_t span = RowCount - VisibleRows;
  const int32_t row = std::clamp(ScrollRow, 0, std::max(span, 0));
  // Multiplying before dividing keeps the fraction: row 1 of a span of 3 stands at 250 + 55 * 1 /
  // 3 = 268. The test on span keeps a negative divisor out.
  RowThumb->SetTop(span <= 0 ? kRowTrackStart : kRowTrackStart + (kRowTrackEnd - kRowTrackStart) * row / span);
}

void Tqel_homeAttForm::RowThumbDragged() {
  if (RowThumb == nullptr || RowCount <= VisibleRows) return;
  const int32_t at = std::clamp(RowThumb->Top, kRowTrackStart, kRowTrackEnd) - kRowTrackStart;
  // The division rounds down. With three hidden rows, 19 pixels along the track give 3 * 19 / 55 =
  // 1, and row 3 is reached only at the track's very end.
  ScrollRow = (RowCount - VisibleRows) * at / (kRowTrackEnd - kRowTrackStart);
}

void Tqel_homeAttForm::PageThumbDragged() {
  if (PageThumb == nullptr || PageCount <= 1) return;
  const int32_t at = std::clamp(PageThumb->Left, kPageTrackStart, kPageTrackEnd) - kPageTrackStart;
  // Adding 1 after the division keeps the page within 1..PageCount. Of three pages, a thumb at 371
  // gives 1 + 2 * 78 / 155 = 2.
  PageNo = static_cast<uint8_t>(1 + (PageCount - 1) * at / (kPageTrackEnd - kPageTrackStart));
}

void Tqel_homeAttForm::PageLeft() {
  if (PageNo > 1) --PageNo;
  PlacePageThumb();
}

void Tqel_homeAttForm::PageRight() {
  if (PageNo < PageCount) ++PageNo;
  PlacePageThumb();
}

void Tqel_homeAttForm::PlacePageThumb() {
  if (PageThumb == nullptr) return;
  // A single page would divide by zero, so it takes the track start. Page 2 of 3 stands at 293 +
  // 155 * 1 / 2 = 370.
  const int32_t left = PageCount <= 1 ? kPageTrackStart
                                      : kPageTrackStart + (kPageTrackEnd - kPageTrackStart) * (PageNo - 1) / (PageCount - 1);
  PageThumb->SetLeft(left);
}

std::string Tqel_homeAttForm::OwnName() {
  if (MapCharacters != nullptr) return MapCharacters->OwnCharacter().GetName();
  return {};
}

void Tqel_homeAttForm::DrawHousePicture(Surface& target) const {
  const int32_t id = WidgetPicIndex("home07");
  if (id < 0 || WidgetPics == nullptr || HouseState == nullptr) return;
  const int32_t k = HouseState->CurKind;
  if (k < 1 || k > 20) return;
  // The position is given on the target and not from Left and Top: it lies (57, 62) inside a
  // window at (135, 58) and must be changed along with the window's bounds.
  WidgetPics->DrawPicRect(id, target, 192, 120, HouseCell(k), true);
}

void Tqel_homeAttForm::DrawHouseTexts(Surface& target) {
  // Refilling on each paint lets items gained or lost show up without any notice from the
  // inventory.
  RefreshFurnitureList();
  const auto at = [&](int32_t x, int32_t y, uint16_t colour, const std::string& t, int32_t width = 0) {
    DrawHouseText(target, Left + x, Top + y, colour, t, 12, width);
  };
  at(124, 22, 0x0015, "欲布置家请在家具图形上按下滑鼠左键", 408);
  // "房主" names the own character, also for a renter.
  const std::string name = OwnName();
  const std::string home = name + "的家";
  const auto l = static_cast<int32_t>(home.size());
  // Centres the title in 168 pixels, counting 14 for each byte of the string. Eight bytes give an
  // offset of (168 - 112) / 2 = 28; beyond 12 bytes the offset turns negative and the title starts
  // further left.
  if (GameFont != nullptr)
    GameFont->DrawText(Left + 79 + (168 - 14 * l) / 2, Top + 194, 1, 0x07FF, 0, 24 * l, 24, home, target, true);
  if (HouseState == nullptr) return;
  // The Cur fields are those SelectHouseOfMap filled in last; drawing does not look the house up
  // again.
  const Tqel_homeHandle& s = *HouseState;
  at(280, 75, 0xFFE0, "房主", 48);
  at(385, 75, 0xFFFF, name);
  at(280, 105, 0xFFE0, "家的种类", 96);
  at(385, 105, 0xFFFF, s.CurKindName);
  at(280, 135, 0xFFE0, "家的住址", 96);
  at(310, 155, 0xFFFF, s.CurAddress);
  at(280, 185, 0xFFE0, "房屋总价");
  at(385, 185, 0xFFFF, std::to_string(s.CurTotalPrice) + " 两");
  at(280, 215, 0xFFE0, "房屋税金", 96);
  at(385, 215, 0xFFFF, std::to_string(s.CurTax) + " 两");
  at(280, 245, 0xFFE0, "房屋贷款金额", 144);
  at(385, 245, 0xFFFF, std::to_string(s.CurLoanInstalment) + " 两");
  at(280, 275, 0xFFE0, "贷款期数剩", 120);
  at(385, 275, 0xFFFF, std::to_string(s.LoanPeriodsLeft) + "期");
}

void Tqel_homeAttForm::Paint(Surface& target) {
  // The background goes first because the picture and texts are drawn over it.
  PaintHouseBackground(target, *this, "pad001");
  DrawHousePicture(target);
  DrawHouseTexts(target);
}

void Tqel_homeAttForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }
