/*
 * Runs two windows for pets and the item choice that goes with the second. One pages through the
 * role's boarded pets, works out fee and gains from the game clock, and asks the server to hand a
 * pet back. The other shows a trade between a pet owner (side 1) and a partner (side 2): its
 * buttons send requests, while separate methods such as AddEntry, SetMoney, Complete and Abort
 * change the offers and the role. Side 2's items leave the inventory in AddEntry, so RemoveEntry
 * and Abort have to give them back. The item choice marks inventory entries as reserved while they
 * are picked, and each way of closing it lifts those marks. At the end are the picking of a trade
 * partner with the cursor and a test for certain faction arts.
 */
#include "features/pets/vy_petforms.h"

#include <algorithm>
#include <functional>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_npc.h"
#include "chars/gk_role.h"
#include "chars/vy_pet.h"
#include "features/pets/item_sheet_tabs.h"
#include "text/character_form.h"
#include "ui/calendar_directions.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_cursor.h"
#include "ui/gk_image.h"
#include "ui/gk_label.h"
#include "ui/gk_textinputform.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_scrollbar.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "world/gk_scenectrl.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "windows/item_transfer_rules.h"
#include "windows/vrn_sellshandle.h"

Tvy_PetListForm* BoardedPetWindow = nullptr;
// Owned here. The item choice finds the trade window through this pointer and tests it for null,
// so it holds no reference back to its opener.
std::unique_ptr<Tvy_PetTradeForm> PetTradeWindow;

namespace {

// Both ends belong to the range. AddEntry uses this to decide which of the two offer lists an id
// goes to.
bool IsTradePetKind(uint16_t id) { return id >= 52001 && id <= 52019; }
}  // namespace

// ---- the boarded pets ----

uint32_t GameClockNow() { return GameScene != nullptr ? GameScene->ClockCounter() : 0; }

// Counts days in a calendar of 30-day months and 360-day years, borrowing as in written
// subtraction. Boarded on day 20 of month 3 and now day 10 of month 5 in the same year: the day
// becomes 40 and the month 4, which gives 30 + 20 = 50. If now lies before the boarding date the
// result is -1, whether the year, the month or just the day is earlier.
int32_t BoardedDays(int32_t t, uint32_t now) {
  uint8_t by = 0, bm = 0, bd = 0, ny = 0, nm = 0, nd = 0;
  // A negative boarding time lies before the calendar's start: as counter
  // 0 (the server's counters are never negative).
  SplitGameDate(static_cast<uint32_t>(std::max(t, 0)), by, bm, bd);
  SplitGameDate(now, ny, nm, nd);
  int32_t year = ny, month = nm, day = nd;
  // The days borrow first, because taking a month away can drop the month below the boarding month
  // and so force the borrow from the year.
  if (day < bd) {
    day += 30;
    --month;
  }
  if (month < bm) {
    month += 12;
    --year;
  }
  if (year < by) return -1;
  return (year - by) * 360 + (month - bm) * 30 + (day - bd);
}

// Ten per boarded day, so 12 days cost 120 and a pet fetched on the day of boarding costs nothing.
// The -1 for a boarding date in the future is passed on as it is; Retrieve tests for it.
int32_t BoardingFee(int32_t t) {
  const int32_t d = BoardedDays(t, GameClockNow());
  return d < 0 ? -1 : d * 10;
}

// The clamp turns the -1 of a future boarding date into no gain. The upper limits, 50 here and 65
// for the mood, are the same ones that ShownTameness and ShownMood stop at.
int32_t TamenessGain(int32_t t) { return std::clamp(BoardedDays(t, GameClockNow()), 0, 50); }
int32_t MoodGain(int32_t t) { return std::clamp(BoardedDays(t, GameClockNow()), 0, 65); }

namespace {

void ListText(Surface& target, int32_t x, int32_t y, uint16_t colour, const std::string& text, int32_t size = 0) {
  DrawWidgetText(target, {size, x, y, 1, colour, 0, 400, 20, text, true});
}

// Slots count from 1 to 5 while the array counts from 0. The result points into OwnRole, so fetch
// it again for each use instead of keeping it, and expect null when there is no role or the slot
// is out of range. A record that is returned may still be unused, so callers that care test Used.
const Tgk_Role::PetRecord* ShownRecord(uint8_t shown) {
  if (OwnRole == nullptr || shown < 1 || shown > 5) return nullptr;
  return &OwnRole->Pets[shown - 1];
}

}  // namespace

Tvy_PetListForm::Tvy_PetListForm() {
  SetBounds(100, 60, 599, 422);
  SetEnabled(true);
  PicId = WidgetPicIndex("alf001");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(552, 30, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->SetVisible(true);
  CloseButton->SetEnabled(true);
  RetrieveButton = PicButton(this, 165, 350, 56, 30, "saf001");
  RetrieveButton->OnClick = [this] { Retrieve(); };
  CancelButton = PicButton(this, 365, 350, 56, 30, "saf002");
  CancelButton->OnClick = [this] { Close(); };
  PreviousButton = PicButton(this, 30, 310, 25, 25, "map011");
  PreviousButton->OnClick = [this] { ShowPrevious(); };
  NextButton = PicButton(this, 545, 310, 25, 25, "map012");
  NextButton->OnClick = [this] { ShowNext(); };
  SetVisible(false);
}

// InUse counts the used records in the whole array, yet ShowNext takes it as the last slot to page
// to. The used records are therefore expected to fill the array from the front.
void Tvy_PetListForm::Reset() {
  Shown = 1;
  InUse = 0;
  Figure.Reset();
  if (const Tgk_Role::PetRecord* r = ShownRecord(1); r != nullptr && r->Used == 1)
    Figure.SpriteId = Tgk_Role::PetSpriteOfKind(r->Kind);
  if (OwnRole != nullptr)
    for (const auto& p : OwnRole->Pets)
      if (p.Used == 1) ++InUse;
}

// Reset comes first so that the window opens on slot 1 with a fresh count. Without a menu handler
// the window is merely made visible, with neither focus nor modal state.
void Tvy_PetListForm::Open() {
  Reset();
  SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

void Tvy_PetListForm::ShowPrevious() {
  if (Shown <= 1) return;
  --Shown;
  if (const Tgk_Role::PetRecord* r = ShownRecord(Shown)) Figure.SpriteId = Tgk_Role::PetSpriteOfKind(r->Kind);
}

// With no boarded pets InUse is 0 and Shown stays at 1, so the page number does not move.
void Tvy_PetListForm::ShowNext() {
  if (Shown >= InUse) return;
  ++Shown;
  if (const Tgk_Role::PetRecord* r = ShownRecord(Shown)) Figure.SpriteId = Tgk_Role::PetSpriteOfKind(r->Kind);
}

// The fee is worked out again at the press, not taken from what Paint last drew, since the clock
// may have moved to another day in between.
void Tvy_PetListForm::Retrieve() {
  const Tgk_Role::PetRecord* r = ShownRecord(Shown);
  Fee = r != nullptr ? BoardingFee(r->BoardingTime) : 0;
  const uint32_t money = OwnRole != nullptr ? OwnRole->Money : 0;
  // The negative test has to come before the cast: -1 as an unsigned number is 4294967295, which
  // would refuse nearly any purse. A fee of -1 thus goes to the server, which gets the slot number
  // counted from 1.
  if (Fee < 0 || money >= static_cast<uint32_t>(Fee)) {
    if (GameSender != nullptr) GameSender->SendCollectPet(Shown);
  } else if (MessageLog != nullptr) {
    MessageLog->ShowNotice("银两不足,无法领取Q宝", 0);
  }
  // The window closes after a refusal as well; the notice goes to the message log and does not
  // need it.
  Close();
}

// With a handler the modal state is given up first and the hiding is queued; without one there is
// no queue, so the form is hidden directly.
void Tvy_PetListForm::Close() {
  if (GameMenuHandler == nullptr) {
    SetVisible(false);
    return;
  }
  GameMenuHandler->SetModal(false, this);
  GameMenuHandler->QueueHide(this);
}

// Shows what the tameness would be with the gain of the boarding time, without writing to the
// record. A value of 30 after 12 days shows 42, and 45 after 12 days stops at 50. Values of 50 and
// more are returned unchanged, as the cap would otherwise lower them.
uint8_t Tvy_PetListForm::ShownTameness() const {
  const Tgk_Role::PetRecord* r = ShownRecord(Shown);
  if (r == nullptr) return 0;
  if (r->Tameness > 49) return r->Tameness;
  return static_cast<uint8_t>(std::min(r->Tameness + TamenessGain(r->BoardingTime), 50));
}

// Works like ShownTameness with a cap of 65: 60 after 12 days shows 65, while a stored 80 stays
// 80.
uint8_t Tvy_PetListForm::ShownMood() const {
  const Tgk_Role::PetRecord* r = ShownRecord(Shown);
  if (r == nullptr) return 0;
  if (r->Condition > 64) return r->Condition;
  return static_cast<uint8_t>(std::min(r->Condition + MoodGain(r->BoardingTime), 65));
}

void Tvy_PetListForm::Paint(Surface& target) {
  if (WidgetPics != nullptr && PicId >= 0) WidgetPics->DrawPic(PicId, target, Left, Top, true);
  const Tgk_Role::PetRecord* r = ShownRecord(Shown);
  // An unused slot leaves just the background, so no stale values appear on a page without a pet.
  if (r == nullptr || r->Used != 1) return;
  constexpr uint16_t kYellow = 0xFFE0, kWhite = 0xFFFF, kRed = 0xF800;
  const int32_t x = Left, y = Top;
  // Centres the name in a box 168 pixels wide, reckoning 14 pixels per byte. A name of 6 bytes
  // takes 84, so it starts 42 pixels into the box, at x + 332. More than 12 bytes make the offset
  // negative and the text begins left of the box.
  ListText(target, x + 290 + (168 - 14 * static_cast<int32_t>(r->Name.size())) / 2, y + 275, 0x07FF, r->Name, 2);
  ListText(target, x + 206, y + 44, 0xFD55, "请选择你要领取的Q宝");
  ListText(target, x + 488, y + 90, 0x07E0, std::to_string(Shown) + "/" + std::to_string(InUse));
  const std::pair<const char*, int32_t> rows[] = {
      {"驯服度", ShownTameness()}, {"成长值", r->Growth},   {"饱食度", r->Satiety}, {"疲劳值", r->Fatigue},
      {"学习力", r->Learning},     {"力量", r->Strength}, {"体能", r->Stamina},   {"速度", r->Speed},
  };
  // Eight rows of 20 pixels run from 95 to 235. The lines below start at the fixed height 255, so
  // a further row in the table would land on the mood line.
  int32_t rowY = 95;
  for (const auto& [label, value] : rows) {
    ListText(target, x + 80, y + rowY, kYellow, label);
    ListText(target, x + 140, y + rowY, kWhite, std::to_string(value));
    rowY += 20;
  }
  ListText(target, x + 80, y + 255, kYellow, "情绪");
  // The code is derived from the mood including the boarding gain. A code without a case leaves
  // the value blank beside its label.
  switch (MoodCode(ShownMood())) {
    case 0: ListText(target, x + 140, y + 255, kWhite, "正常"); break;
    case 2: ListText(target, x + 140, y + 255, kWhite, "高兴"); break;
    case 3: ListText(target, x + 140, y + 255, kRed, "愤怒"); break;
    case 4: ListText(target, x + 140, y + 255, kYellow, "伤心"); break;
    default: break;
  }
  ListText(target, x + 80, y + 275, kYellow, "状态");
  if (IsPetSick(r->State))
    ListText(target, x + 140, y + 275, kRed, "生病");
  else
    ListText(target, x + 140, y + 275, kWhite, "正常");
  ListText(target, x + 80, y + 295, kYellow, "成长点数");
  ListText(target, x + 160, y + 295, kWhite, std::to_string(r->GrowthPoints));
  ListText(target, x + 280, y + 95, kYellow, "寄养时间");
  // Negative times are raised to 0 exactly as in BoardedDays, so the date shown is the one the fee
  // is counted from.
  ListText(target, x + 360, y + 95, kWhite, GameTimeText(static_cast<uint32_t>(std::max(r->BoardingTime, 0)), 1));
  ListText(target, x + 280, y + 115, kYellow, "领取金额");
  ListText(target, x + 360, y + 115, kWhite, std::to_string(BoardingFee(r->BoardingTime)));
  Figure.Draw(target, x, y, PetFigureInBoardedList, r->State, r->Mood);
}

void Tvy_PetListForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  RenderSelfAndChildren(handler);
}

namespace {

// Registers a window with the window manager once, shows it, focused and
// modal.
void ShowPetWindow(Tgk_Form* form) {
  form->SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  if (GameMenuHandler->Forms.IndexOf(form) < 0) GameMenuHandler->AddForm(form);
  GameMenuHandler->SetFocus(form);
  GameMenuHandler->SetModal(true, form);
}

// The modal state is given up only if this form holds it. Hiding a window that lies under another
// modal one therefore leaves the upper one in charge.
void HidePetWindow(Tgk_Form* form) {
  form->SetVisible(false);
  if (GameMenuHandler != nullptr && GameMenuHandler->ModalForm == form) GameMenuHandler->SetModal(false, form);
}

}  // namespace

Tvy_PetTradeForm::Tvy_PetTradeForm() {
  SetBounds(150, 50, 536, 425);
  SetEnabled(true);
  PicId = WidgetPicIndex("pad012");
  TrackPic = WidgetPicIndex("scr004");
  CloseButton = PicButton(this, 477, 45, 16, 16, "cls002", [this] { RequestClose(); });
  PreviousButton = PicButton(this, 73, 329, 21, 17, "pad013", [this] { PreviousPage(); });
  NextButton = PicButton(this, 280, 329, 21, 17, "pad014", [this] { NextPage(); });
  ConfirmButton = PicButton(this, 145, 368, 76, 30, "pad015", [this] { Confirm(); });
  SecondStepButton = PicButton(this, 322, 367, 76, 30, "pad016", [this] { SecondStep(); });
  MoneyButton = PicButton(this, 417, 329, 38, 23, IsSimplifiedChinese(0) ? "sil001s" : "sil001", [this] { AskMoney(); });
  const auto thumb = [this](uint8_t orientation, int32_t x, int32_t y, int32_t start, int32_t end) {
    auto* t = new Tgk_ScrollButton(this);
    t->Orientation = orientation;
    t->SetBounds(x, y, 10, 10);
    t->PicId = WidgetPicIndex("scr003");
    t->SetTrackStart(start);
    t->SetTrackEnd(end);
    t->SetVisible(true);
    return t;
  };
  PageThumb = thumb(0, PageTrackLeft, 330, PageTrackLeft, PageTrackRight);
  PageThumb->OnMove = [this] {
    // The doubled offset divided by the track length gives 0, 1 or 2, rounded down. Page 1 covers
    // the first half of the track, page 2 starts at the middle, and page 3 is reached only at the
    // right end. A thumb 60 percent along gives 1 and so page 2.
    Page = static_cast<uint8_t>(
        std::clamp((PageThumb->Left - PageTrackLeft) * 2 / (PageTrackRight - PageTrackLeft) + 1, 1, 3));
  };
  ItemsButton = PicButton(this, 443, 74, 24, 38, "pad23", [this] { AddItems(); });
  UpButton = PicButton(this, 445, 116, 17, 20, "pad018", [this] { ScrollUp(); });
  DownButton = PicButton(this, 445, 301, 17, 20, "pad019", [this] { ScrollDown(); });
  ItemThumb = thumb(1, 443, ItemTrackTop, ItemTrackTop, ItemTrackBottom);
  ItemThumb->OnMove = [this] {
    // Turns the thumb's place back into a row, the reverse of SyncItemThumb. When all rows fit,
    // range is 0 and TopRow stays 0.
    const int32_t range = std::max(0, TotalRows - VisibleRows);
    TopRow = std::clamp((ItemThumb->Top - ItemTrackTop) * range / (ItemTrackBottom - ItemTrackTop), 0, range);
  };
  MoneyLabel = new Tgk_FixedLabel(this);
  MoneyLabel->SetBounds(313, 333, 100, 16);
  MoneyLabel->SetAlignment(2);
  MoneyLabel->SetFontColor(0x0841);
  MoneyLabel->SetBackColor(0);
  MoneyLabel->SetVisible(true);
  // Has to follow the creation of the label and the page thumb, since it clears the one and places
  // the other.
  Reset();
  for (int32_t r = 0; r < VisibleRows; ++r)
    for (int32_t c = 0; c < 2; ++c) {
      // The cells stay where they are. Each asks for TopRow and its entry through the callbacks,
      // so scrolling only has to change TopRow.
      auto* cell = new Tvy_PetItemImage(this, c, r, 2);
      cell->SetBounds(358 + 40 * c, 76 + 40 * r, 36, 36);
      cell->SetVisible(true);
      cell->OwnerTopRow = [this] { return TopRow; };
      cell->OwnerEntry = [this](int32_t i) {
        // SetRows adds blank rows after the last item, so indexes past the end are normal here and
        // give an empty cell.
        if (i < 0 || i >= static_cast<int32_t>(ItemOffers.size())) return PetCellEntry{};
        const Rvy_ItemType& e = ItemOffers[static_cast<size_t>(i)];
        return PetCellEntry{e.ItemId, static_cast<int16_t>(e.SecondKey), e.Extra, e.Value};
      };
      // Items can be taken back only by side 2, and only until Confirm clears Editable.
      cell->OwnerAcceptsRightPress = [this] { return Side == 2 && Editable != 0; };
      cell->OwnerRightPress = [this](int32_t i) { RequestRemoveItem(i); };
      Cells[static_cast<size_t>(r * 2 + c)] = cell;
    }
  SetVisible(false);
}

Tvy_PetTradeForm::~Tvy_PetTradeForm() = default;

namespace {

void PetTradeNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

constexpr const char* kPetOwnerSideRefusal = "拥有Q宝的交易方,无法使用此按钮!";

// One 6-byte record of the trade requests: item id, second key, extra byte
// and the count byte 1.
void AppendPetTradeRecord(std::string& out, uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  // Numbers go low byte first. Id 52001 (0xCB21) with key 0 and extra 5 becomes the six bytes 21
  // CB 00 00 05 01 in hexadecimal.
  out += static_cast<char>(itemId & 0xFF);
  out += static_cast<char>(itemId >> 8);
  out += static_cast<char>(secondKey & 0xFF);
  out += static_cast<char>(secondKey >> 8);
  out += static_cast<char>(extra);
  out += '\x01';
}

}  // namespace

// Empties both offer lists without returning anything to the inventory, so a trade that still
// holds side 2's items must go through Abort beforehand. Side and the two names are left as they
// were.
void Tvy_PetTradeForm::Reset() {
  PetOffers.clear();
  ItemOffers.clear();
  Money = 0;
  TopRow = 0;
  TotalRows = VisibleRows;
  Page = 1;
  PetKind = 0;
  Tameness = Satiety = Fatigue = Learning = Strength = Stamina = Speed = 0;
  Condition = SickFlag = GrowthPoints = Mood = 0;
  Growth = 0;
  PartnerConfirmed = 0;
  InProgress = 1;
  Editable = 1;
  Figure.Reset();
  if (MoneyLabel != nullptr) MoneyLabel->SetText("");
  SyncPageThumb();
  SyncItemThumb();
}

// Negative amounts become 0, so the label and the sum that Complete books are the same number.
void Tvy_PetTradeForm::SetMoney(int32_t money) {
  Money = money < 0 ? 0 : money;
  if (MoneyLabel != nullptr) MoneyLabel->SetText(std::to_string(Money));
}

// Side 1 is the pet's owner, who receives the money and items; side 2 pays and receives the pet.
// AddEntry moves inventory items according to Side, so this must run before entries arrive.
void Tvy_PetTradeForm::Begin(uint8_t side) {
  Reset();
  Side = side;
  Modal = 1;
  ShowPetWindow(this);
}

void Tvy_PetTradeForm::SetPet(int32_t kind, uint8_t tameness, int32_t growth, uint8_t satiety, uint8_t fatigue,
                              uint8_t learning, uint8_t strength, uint8_t stamina, uint8_t speed, uint8_t condition,
                              uint8_t sick, uint8_t growthPoints, const std::string& seller,
                              const std::string& buyer) {
  PetKind = kind;
  Tameness = tameness;
  Growth = growth;
  Satiety = satiety;
  Fatigue = fatigue;
  Learning = learning;
  Strength = strength;
  Stamina = stamina;
  Speed = speed;
  Condition = condition;
  SickFlag = IsPetSick(sick) ? 1 : 0;
  GrowthPoints = growthPoints;
  SellerName = seller;
  BuyerName = buyer;
  // The mood code is derived once here from the condition, so Paint and the figure use the same
  // one.
  Mood = MoodCode(condition);
  Figure.Reset();
  // The range test guards the narrowing to 16 bits: kind 65537 would otherwise turn into 1 and
  // show some other pet. Kinds outside the range get sprite 0.
  Figure.SpriteId = kind > 0 && kind <= 0xFFFF ? Tgk_Role::PetSpriteOfKind(static_cast<uint16_t>(kind)) : 0;
}

// The pet's kind doubles as its item id, and the record's FullValue goes along as the extra byte.
// This only sends the offer; PetOffers is filled by AddEntry.
void Tvy_PetTradeForm::OfferOwnPet() {
  if (OwnRole == nullptr || GameSender == nullptr) return;
  const int32_t kind = OwnRole->GetPetKind();
  if (kind <= 0 || kind > 0xFFFF) return;
  uint16_t index = 0;
  const uint8_t full = GetItemRecord(static_cast<uint16_t>(kind), index).FullValue();
  std::string data;
  AppendPetTradeRecord(data, static_cast<uint16_t>(kind), 0, full);
  GameSender->SendPetTrade(1, data);
}

void Tvy_PetTradeForm::SetRows() {
  const auto count = static_cast<int32_t>(ItemOffers.size());
  // Two items share a row, the last one may be half full, and five blank rows follow: 7 items give
  // 4 + 5 = 9 rows. The clamp on TopRow matters after a removal, when the old position may lie
  // past the new end.
  TotalRows = (count + 1) / 2 + 5;
  const int32_t last = std::max(0, TotalRows - VisibleRows);
  TopRow = std::clamp(TopRow, 0, last);
  SyncItemThumb();
}

void Tvy_PetTradeForm::AddEntry(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  const bool pet = IsTradePetKind(itemId);
  std::vector<Rvy_ItemType>& list = pet ? PetOffers : ItemOffers;
  // A full list ignores the entry and leaves the inventory alone, so an item is never taken from
  // the role without being recorded in the list that Abort returns.
  if (list.size() < MaxEntries) {
    Rvy_ItemType e;
    e.ItemId = itemId;
    e.SecondKey = secondKey;
    e.Extra = extra;
    list.push_back(std::move(e));
    if (Side == 2 && !pet && OwnRole != nullptr) OwnRole->RemoveItem(itemId, secondKey, 0, extra);
  }
  SetRows();
}

// Takes out the first item that matches in id, key and extra, and gives it back to side 2. Pets
// are not searched. Without a match only the rows are worked out again.
void Tvy_PetTradeForm::RemoveEntry(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  for (auto it = ItemOffers.begin(); it != ItemOffers.end(); ++it) {
    if (it->ItemId != itemId || it->SecondKey != secondKey || it->Extra != extra) continue;
    ItemOffers.erase(it);
    if (Side == 2 && OwnRole != nullptr) OwnRole->AddItem(itemId, secondKey, extra, 0);
    // Leaving the loop is required, because the erase has made the iterator invalid. It also keeps
    // equal items further on in the list.
    break;
  }
  SetRows();
}

// Each side books only what it receives, plus the money. Side 2's items already left its inventory
// in AddEntry and are not removed again here. Clearing the delivered list keeps a second call from
// adding the same items twice.
void Tvy_PetTradeForm::Complete() {
  if (OwnRole != nullptr) {
    const auto m = static_cast<uint32_t>(Money > 0 ? Money : 0);
    if (Side == 1) {
      // Never wraps: the server's next money value wins anyway.
      OwnRole->Money = OwnRole->Money > UINT32_MAX - m ? UINT32_MAX : OwnRole->Money + m;
      for (const Rvy_ItemType& e : ItemOffers) OwnRole->AddItem(e.ItemId, e.SecondKey, e.Extra, e.State);
      ItemOffers.clear();
    } else if (Side == 2) {
      // Stops at 0 instead of wrapping: 300 held and 500 to pay leaves 0, not a huge unsigned
      // number.
      OwnRole->Money = OwnRole->Money > m ? OwnRole->Money - m : 0;
      for (const Rvy_ItemType& e : PetOffers) OwnRole->AddItem(e.ItemId, e.SecondKey, e.Extra, e.State);
      PetOffers.clear();
    }
  }
  SetRows();
  InProgress = 1;
}

void Tvy_PetTradeForm::Abort() {
  // Only side 2 had items removed while the offer was built, so only it gets them back. For side 1
  // the entries are just a view of the partner's offer.
  if (Side == 2) {
    if (OwnRole != nullptr)
      for (const Rvy_ItemType& e : ItemOffers) OwnRole->AddItem(e.ItemId, e.SecondKey, e.Extra, 0);
    ItemOffers.clear();
    SetRows();
  }
  InProgress = 0;
}

void Tvy_PetTradeForm::Close() {
  Modal = 0;
  // The trade window must be hidden before the item choice is cancelled. Cancel ends in
  // ReleaseModal, which hands the modal state to the trade window if that is still visible; in the
  // other order a hidden window would end up modal.
  HidePetWindow(this);
  if (ItemChoice && ItemChoice->Visible != 0) ItemChoice->Cancel();
}

// Asks the server with code 0 and leaves the window open; Confirm sends 1 and SecondStep 2 through
// the same request. Hiding and returning items are the work of Close and Abort.
void Tvy_PetTradeForm::RequestClose() {
  if (GameSender != nullptr) GameSender->SendPetRequest22(0);
}

void Tvy_PetTradeForm::Confirm() {
  // Locks this side's offer: from here on AskMoney, AddItems and RequestRemoveItem do nothing for
  // side 2, until Reset sets the flag again.
  Editable = 0;
  if (GameSender != nullptr) GameSender->SendPetRequest22(1);
}

void Tvy_PetTradeForm::SecondStep() {
  if (GameSender != nullptr) GameSender->SendPetRequest22(2);
}

void Tvy_PetTradeForm::PreviousPage() {
  if (Page > 1) --Page;
  // Runs even when the page did not change, since a dragged thumb can rest between two stops and
  // this puts it back on one.
  SyncPageThumb();
}

void Tvy_PetTradeForm::NextPage() {
  if (Page < 3) ++Page;
  SyncPageThumb();
}

void Tvy_PetTradeForm::ScrollUp() {
  if (TopRow > 0) --TopRow;
  SyncItemThumb();
}

void Tvy_PetTradeForm::ScrollDown() {
  if (TopRow < TotalRows - VisibleRows) ++TopRow;
  SyncItemThumb();
}

void Tvy_PetTradeForm::SyncPageThumb() {
  if (PageThumb == nullptr) return;
  // Pages 1, 2 and 3 sit at the left end, the middle and the right end of the track.
  PageThumb->Left = PageTrackLeft + (PageTrackRight - PageTrackLeft) * (std::clamp<int32_t>(Page, 1, 3) - 1) / 2;
}

void Tvy_PetTradeForm::SyncItemThumb() {
  // Leaving when every row fits also keeps the division below from dividing by zero.
  if (ItemThumb == nullptr || TotalRows <= VisibleRows) return;
  // Multiplying before dividing keeps the fraction in whole numbers. With four rows beyond the
  // visible ones, TopRow 1 puts the thumb a quarter of the way down.
  ItemThumb->Top = ItemTrackTop + (ItemTrackBottom - ItemTrackTop) * TopRow / (TotalRows - VisibleRows);
}

void Tvy_PetTradeForm::AskMoney() {
  if (Side == 1) return PetTradeNotice(kPetOwnerSideRefusal);
  if (Editable == 0 || SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskNumber(
      "请输入交易金额", 0,
      [](DialogContext, bool ok, int32_t n) {
        // The amount goes only to the server; Money and its label change through SetMoney. Zero is
        // accepted, so an earlier sum can be withdrawn.
        if (ok && n >= 0 && GameSender != nullptr) GameSender->SendPetTradeAmount(n);
      },
      this);
}

void Tvy_PetTradeForm::AddItems() {
  if (Side == 1) return PetTradeNotice(kPetOwnerSideRefusal);
  if (Editable == 0) return;
  // Built at the first use and kept for later ones; Open clears the picks of the time before.
  if (!ItemChoice) ItemChoice = std::make_unique<Tvy_ItemSelectForm>();
  ItemChoice->Open();
}

// Sends the wish to remove with code 2, where offers use code 1. The list itself changes in
// RemoveEntry. The bounds test matters because the blank rows can be pressed too.
void Tvy_PetTradeForm::RequestRemoveItem(int32_t n) {
  if (Side != 2 || Editable == 0 || n < 0 || n >= static_cast<int32_t>(ItemOffers.size())) return;
  if (GameSender == nullptr) return;
  const Rvy_ItemType& e = ItemOffers[static_cast<size_t>(n)];
  std::string data;
  AppendPetTradeRecord(data, e.ItemId, e.SecondKey, e.Extra);
  GameSender->SendPetTrade(2, data);
}

const Rvy_ItemType* Tvy_PetTradeForm::CellEntry(int32_t column, int32_t row) const {
  if (column < 0 || column > 1 || row < 0 || row >= VisibleRows) return nullptr;
  // Row-major over two columns: TopRow 3, row 1, column 1 gives (3 + 1) * 2 + 1 = 9. The 64-bit
  // sum cannot overflow. The returned pointer is valid only until ItemOffers changes.
  const int64_t index = (static_cast<int64_t>(TopRow) + row) * 2 + column;
  if (index < 0 || index >= static_cast<int64_t>(ItemOffers.size())) return nullptr;
  return &ItemOffers[static_cast<size_t>(index)];
}

void Tvy_PetTradeForm::UnmarkReserved(uint16_t itemId, uint16_t secondKey, uint8_t, uint8_t extra) {
  UnmarkReservedItem(itemId, secondKey, extra);
}

void Tvy_PetTradeForm::Paint(Surface& target) {
  const int32_t x = Left, y = Top;
  if (WidgetPics != nullptr && PicId >= 0)
    WidgetPics->DrawPic(PicId, target, x, y, true);
  else
    target.FillRect({x, y, x + Width, y + Height}, 0x2104);
  if (WidgetPics != nullptr && TrackPic >= 0) {
    // The scroll track is drawn from two pieces of 100 pixels each, which overlap between 206 and
    // 236 and together reach from 136 to 306.
    WidgetPics->DrawPicRect(TrackPic, target, x + 449, y + 136, Rect{0, 0, 10, 100}, true);
    WidgetPics->DrawPicRect(TrackPic, target, x + 449, y + 206, Rect{0, 200, 10, 300}, true);
  }
  constexpr uint16_t kYellow = 0xFFE0, kWhite = 0xFFFF, kRed = 0xF800, kNameBlue = 0x001F;
  Figure.Draw(target, x, y, PetFigureInTrade, SickFlag, Mood);
  // The pet owner's and the partner's names, each centred in its box of the
  // frame (a 9-pixel cell per byte; truncating halves as the frame expects).
  const auto centred = [](int32_t left, int32_t box, const std::string& name) {
    // A name of 6 bytes is 54 pixels wide, so in the box of 154 it starts (154 - 54) / 2 = 50
    // pixels in.
    return left + (box - 9 * static_cast<int32_t>(name.size())) / 2;
  };
  ListText(target, x + centred(112, 154, SellerName), y + 47, kNameBlue, SellerName);
  ListText(target, x + centred(333, 119, BuyerName), y + 47, kNameBlue, BuyerName);
  const auto row = [&](int32_t n, const char* label, const std::string& value, uint16_t colour = 0xFFFF,
                       int32_t valueX = 146) {
    ListText(target, x + 86, y + 210 + 20 * n, kYellow, label);
    if (!value.empty()) ListText(target, x + valueX, y + 210 + 20 * n, colour, value);
  };
  if (Page == 1) {
    row(0, "驯服度", std::to_string(Tameness));
    row(1, "成长值", std::to_string(Growth));
    row(2, "饱食度", std::to_string(Satiety));
    row(3, "疲劳值", std::to_string(Fatigue));
    row(4, "学习力", std::to_string(Learning));
  } else if (Page == 2) {
    row(0, "力量", std::to_string(Strength));
    row(1, "体能", std::to_string(Stamina));
    row(2, "速度", std::to_string(Speed));
    switch (Mood) {
      case 0: row(3, "情绪", "正常"); break;
      case 2: row(3, "情绪", "高兴"); break;
      case 3: row(3, "情绪", "愤怒", kRed); break;
      case 4: row(3, "情绪", "伤心", kYellow); break;
      // An unknown mood code still draws the label, and the empty value makes row skip the second
      // text.
      default: row(3, "情绪", ""); break;
    }
    row(4, "状态", SickFlag != 0 ? "生病" : "正常", SickFlag != 0 ? kRed : kWhite);
  } else {
    row(0, "成长点数", std::to_string(GrowthPoints), kWhite, 166);
  }
}

void Tvy_PetTradeForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  RenderSelfAndChildren(handler);
}

// ---- the item choice ----------------------------------------------------------

Tvy_ItemSelectForm::Tvy_ItemSelectForm() {
  SetBounds(100, 30, 549, 435);
  SetEnabled(true);
  PicId = WidgetPicIndex("ivt001");
  Tag = 1;
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(484, 38, 16, 20);
  CloseButton->SetPicture("cls002");
  CloseButton->SetVisible(true);
  // The button hides the window a moment after the press; the picks go
  // back at once, and the trade window takes the presses again.
  CloseButton->OnClick = [this] {
    ReturnAll();
    ReleaseModal();
  };
  OkButton = PicButton(this, 333, 342, 56, 30, "saf001", [this] { Offer(); });
  CancelButton = PicButton(this, 405, 342, 56, 30, "saf002", [this] { Cancel(); });
  AddItemSheetTabs(this, TabButtons, [this](int32_t t) { SelectTab(t); });
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 5; ++c) {
      auto* cell = new Tvy_PetItemImage(this, c, r, 3);
      cell->SetBounds(66 + 40 * c, 210 + 40 * r, 36, 36);
      cell->SetVisible(true);
      // The cells of all four tabs are the same twenty images; only the page and its top row
      // differ. The clamp keeps the array index valid.
      cell->OwnerTopRow = [this] { return TopRows[static_cast<size_t>(std::clamp(Tag, 1, 4) - 1)]; };
      cell->OwnerPage = [this] { return Tag; };
      // The pick happens where the button is released, wherever that is.
      cell->OnDrop = [this, c, r](Tgk_Image*, HoverObject*) { DropOnInventoryCell(c, r); };
      InventoryCells[static_cast<size_t>(r * 5 + c)] = cell;
    }
  for (int32_t r = 0; r < Rows; ++r)
    for (int32_t c = 0; c < Columns; ++c) {
      auto* cell = new Tvy_PetItemImage(this, c, r, 4);
      cell->SetBounds(320 + 40 * c, 80 + 40 * r, 36, 36);
      cell->SetVisible(true);
      cell->OwnerEntry = [this](int32_t i) {
        if (i < 0 || i >= Columns * Rows) return PetCellEntry{};
        const Rvy_ItemType& e = Chosen[static_cast<size_t>(i / Rows)][static_cast<size_t>(i % Rows)];
        return PetCellEntry{e.ItemId, static_cast<int16_t>(e.SecondKey), e.Extra, e.Value};
      };
      cell->OnDrop = [this, c, r](Tgk_Image*, HoverObject*) { DropOnChosenCell(c, r); };
      ChosenCells[static_cast<size_t>(r * Columns + c)] = cell;
    }
  ScrollBar = new Tgk_ScrollBar(this);
  ScrollBar->SetBounds(269, 205, 26, 166);
  ScrollBar->SetPictures("scr001", "scr002", "scr003");
  ScrollBar->SetVisible(true);
  ScrollBar->OnChange = [this] {
    // Each tab remembers its own scroll position, so going back to a tab shows the rows left
    // there.
    if (Tag >= 1 && Tag <= 4) TopRows[static_cast<size_t>(Tag - 1)] = ScrollBar->Position;
  };
  UpdateRanges();
  SetVisible(false);
}

void Tvy_ItemSelectForm::Paint(Surface& target) {
  if (WidgetPics != nullptr && PicId >= 0) WidgetPics->DrawPic(PicId, target, Left, Top, true);
}

void Tvy_ItemSelectForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  RenderSelfAndChildren(handler);
  // The current tab is drawn once more, on top of its neighbours.
  if (Tag >= 1 && Tag <= 4) TabButtons[static_cast<size_t>(Tag - 1)]->Render(handler);
}

void Tvy_ItemSelectForm::Open() {
  // Drops old picks without lifting their reservation. That works because every way of leaving the
  // window has done so already: Cancel and the close button through ReturnAll, Offer entry by
  // entry.
  Chosen = {};
  UpdateRanges();
  Modal = 1;
  ShowPetWindow(this);
}

void Tvy_ItemSelectForm::SelectTab(int32_t tab) {
  if (tab < 1 || tab > 4) return;
  Tag = tab;
  for (int32_t t = 1; t <= 4; ++t) TabButtons[static_cast<size_t>(t - 1)]->SetSelected(t == tab);
  // Tag must be set before this, as the ranges are applied to the scroll bar of the current tab.
  // It also clamps the saved top row, which the SetRange call then uses.
  UpdateRanges();
  const size_t p = static_cast<size_t>(tab - 1);
  ScrollBar->SetRange(0, MaxTopRows[p], TopRows[p]);
}

void Tvy_ItemSelectForm::UpdateRanges() {
  for (int p = 0; p < 4; ++p) {
    const int32_t length = OwnRole != nullptr ? std::clamp(OwnRole->Pages[p].Length, 0, InventoryPage::Capacity) : 0;
    // Five entries make a row, and the last row may be scrolled up to the top: 12 entries fill 3
    // rows, so the highest top row is 2. Empty pages and a missing role give 0.
    MaxTopRows[static_cast<size_t>(p)] = std::max(0, (length + 4) / 5 - 1);
    int32_t& top = TopRows[static_cast<size_t>(p)];
    top = std::clamp(top, 0, MaxTopRows[static_cast<size_t>(p)]);
  }
  if (ScrollBar == nullptr || Tag < 1 || Tag > 4) return;
  const size_t current = static_cast<size_t>(Tag - 1);
  ScrollBar->SetMax(MaxTopRows[current]);
  ScrollBar->SetPosition(TopRows[current]);
}

void Tvy_ItemSelectForm::DropOnInventoryCell(int32_t column, int32_t row) {
  if (column < 0 || column > 4 || row < 0 || row > 3 || Tag < 1 || Tag > 4) return;
  // With top row 2, row 1 and column 3 the entry is (2 + 1) * 5 + 3 = 18. Pages count from 1 and
  // entries from 0.
  Pick(Tag, (TopRows[static_cast<size_t>(Tag - 1)] + row) * 5 + column);
}

void Tvy_ItemSelectForm::DropOnChosenCell(int32_t column, int32_t row) {
  if (column < 0 || column >= Columns || row < 0 || row >= Rows) return;
  Rvy_ItemType& e = Chosen[static_cast<size_t>(column)][static_cast<size_t>(row)];
  if (e.ItemId == 0) return;
  // The mark has to be lifted before the slot is blanked, since the id, key and extra in it are
  // what finds the inventory entry.
  UnmarkReservedItem(e.ItemId, e.SecondKey, e.Extra);
  e = Rvy_ItemType{};
}

void Tvy_ItemSelectForm::Pick(int32_t page, int32_t index) {
  if (OwnRole == nullptr || page < 1 || page > 4 || index < 0 || index >= InventoryPage::Capacity) return;
  if (!VRN_SellsHandle::IsEntryShown(page, index)) return;
  InventoryEntry& entry = OwnRole->Pages[page - 1].Entries[index];
  if (entry.ItemId == 0) return;
  if (!IsItemTransferable(entry.ItemId, 0)) {
    if (MessageLog != nullptr) MessageLog->ShowNotice("此物品不可拍卖", 0);
    return;
  }
  const ItemRecord* record = RoleItemRecord(entry.ItemId);
  // A negative price refuses the item without a notice. An item with no record passes this test.
  if (record != nullptr && record->Price() < 0) return;
  // Fills the first free slot from left to right, row by row, although Chosen is stored column
  // first. If all slots are taken the loops run out and the entry stays unreserved.
  for (size_t r = 0; r < Rows; ++r)
    for (size_t c = 0; c < Columns; ++c) {
      Rvy_ItemType& slot = Chosen[c][r];
      if (slot.ItemId != 0) continue;
      slot.ItemId = entry.ItemId;
      slot.SecondKey = entry.SecondKey;
      slot.Extra = entry.Extra;
      // Reserved only once a slot holds the copy. The entry stays in the inventory until AddEntry
      // removes it for an accepted offer.
      entry.State = kReservedEntryState;
      return;
    }
}

void Tvy_ItemSelectForm::ReturnAll() {
  for (auto& column : Chosen)
    for (Rvy_ItemType& e : column) {
      if (e.ItemId == 0) continue;
      UnmarkReservedItem(e.ItemId, e.SecondKey, e.Extra);
      e = Rvy_ItemType{};
    }
}

void Tvy_ItemSelectForm::Cancel() {
  ReturnAll();
  Close();
}

// Sends every slot, also the empty ones, which become records with item id 0, so the data has the
// same length for any number of picks. The marks are lifted here and Chosen stays filled until the
// next Open. Without a trade window nothing happens and the picks remain.
void Tvy_ItemSelectForm::Offer() {
  if (!PetTradeWindow) return;
  std::string data;
  for (size_t r = 0; r < Rows; ++r)
    for (size_t c = 0; c < Columns; ++c) {
      const Rvy_ItemType& e = Chosen[c][r];
      AppendPetTradeRecord(data, e.ItemId, e.SecondKey, e.Extra);
      if (e.ItemId != 0) PetTradeWindow->UnmarkReserved(e.ItemId, e.SecondKey, e.State, e.Extra);
    }
  if (GameSender != nullptr) GameSender->SendPetTrade(1, data);
  Close();
}

// HidePetWindow alone would leave no window modal; ReleaseModal then passes that state on to the
// trade window.
void Tvy_ItemSelectForm::Close() {
  HidePetWindow(this);
  ReleaseModal();
}

void Tvy_ItemSelectForm::ReleaseModal() {
  Modal = 0;
  if (GameMenuHandler != nullptr && GameMenuHandler->ModalForm == this) GameMenuHandler->SetModal(false, this);
  // The trade window below takes the presses again.
  if (PetTradeWindow && PetTradeWindow->Visible != 0 && GameMenuHandler != nullptr)
    GameMenuHandler->SetModal(true, PetTradeWindow.get());
}

// ---- the trade partner and the faction art test ---------------------------------

void PickPetTradePartner(HoverObject* hit) {
  if (hit == nullptr) return;
  if (auto* man = dynamic_cast<Tgk_Man*>(hit)) {
    const int32_t id = man->GetClickId();
    // A figure without an id or no longer among the map's characters is ignored, and the held
    // cursor is not cancelled.
    if (id == -1 || MapCharacters == nullptr || MapCharacters->IndexOfId(id) < 0) return;
    // A player who already carries a pet cannot be a partner, so only the notice appears. The held
    // cursor is cancelled after the notice as well as after the request.
    if (man->Pet && man->Pet->Kind > 0) {
      PetTradeNotice("无法与身上已有Q宝的玩家进行交易");
    } else if (GameSender != nullptr) {
      GameSender->SendPetRequest21(id);
    }
    if (GameCursor != nullptr) GameCursor->CancelHeld();
    return;
  }
  if (dynamic_cast<Tgk_NPC*>(hit) != nullptr) PetTradeNotice("欲进行Q宝交易请点选玩家");
}

bool HasFactionArtQualification() {
  // Both conditions are needed: faction 36, and at least one of the two arts at level 50 or more.
  // Level 49 in both is not enough.
  if (OwnRole == nullptr || OwnRole->GetFactionId() != 36) return false;
  for (const MartialArtSlot& a : OwnRole->MartialArts)
    if ((a.ArtId == 3607 || a.ArtId == 3616) && a.Level >= 50) return true;
  return false;
}

void ArmPetTradePicker() {
  if (GameCursor == nullptr) return;
  GameCursor->SetMode(6);
  GameCursor->TargetPicking = 1;
  // PressedObject is read when the click happens, not when the picker is armed, so the partner is
  // whatever lies under the cursor at that moment.
  GameCursor->ArmClickAction([](uint8_t, uint8_t) { PickPetTradePartner(PressedObject()); });
}
