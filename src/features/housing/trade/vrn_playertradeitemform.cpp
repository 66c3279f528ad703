/*
 * Shows the trade window and turns its drops and clicks into requests to the server. The cells
 * store no item of their own: they look it up in OwnRole's pages or in CurrentTrade when painted,
 * so a change there shows without a call to the cell. Money, points and coins go through AskAmount
 * to a shared prompt whose answer returns to a member of the window. CurrentTab and ScrollRows
 * decide which inventory entries the cells stand for and must stay in step with the tabs and the
 * scroll bar.
 */
#include "features/housing/trade/vrn_playertradeitemform.h"

#include <algorithm>
#include <string>

#include "chars/gk_role.h"
#include "ui/modal_close.h"
#include "features/housing/trade/vrn_playertradehandle.h"
#include "features/pets/tb_devilform.h"
#include "features/pets/vy_petforms.h"
#include "features/shops/activated_items.h"
#include "platform/surface.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/item_rules.h"
#include "text/character_form.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_scrollbar.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_controlform.h"
#include "windows/gk_iteminfoform.h"
#include "windows/gk_noteform.h"
#include "windows/item_transfer_rules.h"

VRN_PlayerTradeItemForm* TradeWindow = nullptr;

namespace {

constexpr int32_t kCell = 36;

void TradeNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The picture of a pair: the second one while simplified characters show.
std::string Pair(const char* traditional, const char* simplified) {
  return IsSimplifiedChinese(0) ? simplified : traditional;
}

bool OwnIsGameMaster() { return OwnRole != nullptr && VRN_PlayerTradeHandle::IsGameMaster(OwnRole->Id); }

void MakeModalAgain() {
  if (TradeWindow != nullptr && GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, TradeWindow);
}

// The prompt's editor held a number too large for 32 bits (the prompt then
// answers -1 as for no number): it counts as too large, never as 0.
bool TypedNumberTooLarge() {
  if (SharedTextPrompt == nullptr || SharedTextPrompt->TextEditor == nullptr) return false;
  const std::string& t = SharedTextPrompt->TextEditor->Text;
  const size_t start = !t.empty() && t[0] == '+' ? 1 : 0;
  // An empty editor or a lone plus sign is no number. "+99999999999" passes the digit test below,
  // while "-1" fails it on the minus sign and stays a real negative answer.
  if (t.size() <= start) return false;
  return std::all_of(t.begin() + static_cast<std::ptrdiff_t>(start), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An OK answer as an amount: a negative one counts as 0, one too large for
// 32 bits as more than anyone holds.
int64_t AnsweredAmount(int32_t n) {
  // An answer of -1 is ambiguous, so the typed text decides: 5000000000 becomes INT64_MAX and
  // fails the balance checks, whereas a typed -1 falls through to 0.
  if (n == -1 && TypedNumberTooLarge()) return INT64_MAX;
  return std::max(n, 0);
}

// Routes the prompt's answer to the given member. The window is looked up again through
// TradeWindow when the answer comes, as it may have closed meanwhile; the answer is then dropped.
void AskAmount(const std::string& prompt, void (VRN_PlayerTradeItemForm::*answer)(bool, int32_t)) {
  if (SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskNumber(
      prompt, 0,
      [answer](DialogContext, bool ok, int32_t n) {
        if (TradeWindow != nullptr) (TradeWindow->*answer)(ok, n);
      },
      nullptr);
}

void DrawText(Surface& target, const std::string& text, int32_t x, int32_t y, uint16_t colour, int32_t back = -1) {
  DrawWidgetText(target, {0, x, y, 0, colour, back < 0 ? 0 : back, 100, 20, text, back < 0});
}

// The ids that pass from inventory page 1 without the transfer test.
bool PageOneFreeItem(uint16_t id) {
  static constexpr std::pair<uint16_t, uint16_t> kRanges[] = {{11180, 11184}, {12181, 12185}, {13105, 13109},
                                                              {14095, 14099}, {15119, 15123}, {15901, 15906},
                                                              {18120, 18124}};
  for (const auto& r : kRanges)
    if (id >= r.first && id <= r.second) return true;
  return false;
}

}  // namespace

// ---- cells ----

VRN_PlayerTradeItemImage::VRN_PlayerTradeItemImage(VRN_PlayerTradeItemForm* owner, uint8_t kind, int32_t column,
                                                   int32_t row)
    : Tgk_Image(owner), GridKind(kind), Column(column), Row(row), owner_(owner) {
  // Cells sit 40 pixels apart and are 36 wide. Inventory column 2, row 1 lands at (136, 174); own
  // offer column 1, row 5 at (335, 279).
  const int32_t x = kind == 0 ? column * 40 + 56 : column * 40 + (kind == 1 ? 295 : 404);
  const int32_t y = kind == 0 ? row * 40 + 134 : row * 40 + 79;
  SetBounds(x, y, kCell, kCell);
  OnDrop = [this](Tgk_Image*, HoverObject* target) { owner_->ItemImageDropped(this, target); };
}

VRN_PlayerTradeItemImage::Shown VRN_PlayerTradeItemImage::Item() const {
  if (GridKind != 0) {
    if (CurrentTrade == nullptr) return {};
    const auto& cells = GridKind == 1 ? CurrentTrade->OwnOffers : CurrentTrade->PartnerOffers;
    // Offer cells run down the columns: column 1, row 2 is cell 8, the same numbering that
    // WithdrawItem uses.
    const TradeOffer& c = cells[static_cast<size_t>(Column * 6 + Row)];
    return {c.ItemId, c.SecondKey, c.Extra};
  }
  const int32_t tab = owner_->CurrentTab;
  if (OwnRole == nullptr || tab < 1 || tab > 4) return {};
  // Inventory cells run along the rows, five to a row: with 2 rows scrolled away, row 1, column 3
  // shows entry 18. ItemImageDropped repeats this sum, so both must change together.
  const int32_t index = (owner_->ScrollRows[static_cast<size_t>(tab)] + Row) * 5 + Column;
  if (index < 0 || index >= InventoryPage::Capacity) return {};
  const InventoryEntry& e = OwnRole->Pages[tab - 1].Entries[index];
  // An entry that is not usable (held, sent, worn) looks empty.
  if (e.ItemId == 0 || !OwnRole->IsEntryUsable(tab, index)) return {};
  return {e.ItemId, e.SecondKey, e.Extra};
}

void VRN_PlayerTradeItemImage::Paint(Surface& target) {
  if (!Visible) return;
  const Shown s = Item();
  // The base image gets its state before the early returns, so a cell whose item has gone becomes
  // empty at the next paint.
  SetEmpty(s.ItemId == 0);
  PicId = s.ItemId;
  if (s.ItemId == 0) return;
  // While dragged, the icon is handed to the menu handler instead of being drawn in place, and the
  // return also keeps the item popup away.
  if (Dragging) {
    if (GameMenuHandler != nullptr) GameMenuHandler->DragIconId = s.ItemId;
    return;
  }
  const WidgetPoint p = ScreenPos();
  if (WidgetPics != nullptr) WidgetPics->DrawIcon(target, p.x, p.y, s.ItemId, s.SecondKey, true);
  // The popup comes after the pointer has stayed for more than 400 units of FrameNow; clearing
  // Hovering keeps later paints from asking for it again.
  if (Hovering != 0 && FrameNow - HoverStart > 400) {
    Hovering = 0;
    if (ItemInfoPopup != nullptr) ItemInfoPopup->ShowItemInfo(s.ItemId, s.SecondKey, s.Extra, p.x, p.y, -1);
  }
}

void VRN_PlayerTradeItemImage::MouseEnter(int32_t x, int32_t y) {
  Tgk_Image::MouseEnter(x, y);
  if (Hovering != 0) return;
  Hovering = 1;
  HoverStart = FrameNow;
}

void VRN_PlayerTradeItemImage::MouseLeave(int32_t x, int32_t y) {
  Tgk_Image::MouseLeave(x, y);
  Hovering = 0;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetPopup(nullptr);
}

// The cell is brought up to date before the base class handles the press, because its contents may
// have changed since the last paint.
void VRN_PlayerTradeItemImage::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  const Shown s = Item();
  SetEmpty(s.ItemId == 0);
  PicId = s.ItemId;
  Tgk_Image::MouseDown(shift, x, y);
}

// ---- buttons ----

void VRN_TradeMoneyButton::Paint(Surface& target) {
  if (ReleaseDue()) ReleaseAction();
  DrawFrame(target, Pressed);
}

void VRN_TradeMoneyButton::ShowHint(Surface& target) {
  const WidgetPoint p = ScreenPos();
  // Eight pixels are counted per byte, not per character, plus a margin of 2 on both sides: a hint
  // of 10 bytes makes a box 84 wide.
  const auto width = static_cast<int32_t>(Hint.size()) * 8 + 4;
  target.FillRect({p.x, p.y, p.x + width, p.y + 19}, 0xFFE0);
  DrawWidgetText(target, {0, p.x + 2, p.y + 2, 0, 0x0841, 0, width, 19, Hint, true});
}

// ---- window ----

VRN_PlayerTradeItemForm::VRN_PlayerTradeItemForm() {
  SetBounds(150, 30, 549, 433);
  PicId = WidgetPicIndex(Pair("frm005", "frm005s"));
  Enabled = 1;
  const auto button = [](auto* b, int32_t x, int32_t y, int32_t w, int32_t h, const std::string& pic) {
    b->SetBounds(x, y, w, h);
    b->SetPicture(pic);
    return b;
  };
  ConfirmButton = button(new Tgk_Button(this), 325, 361, 56, 30, "saf001");
  ConfirmButton->OnClick = [this] { ConfirmClick(); };
  CancelButton = button(new Tgk_Button(this), 398, 361, 56, 30, "saf002");
  CancelButton->OnClick = [this] { CancelClick(); };
  MoneyButton = button(new VRN_TradeMoneyButton(this), 370, 330, 38, 23, Pair("sil001", "sil001s"));
  MoneyButton->OnClick = [this] { MoneyClick(); };
  MoneyButton->SetHint("请按钮输入交易金额");
  TrainingPointsButton = button(new VRN_TradeMoneyButton(this), 120, 370, 76, 23, Pair("TrainP", "TrainP_s"));
  TrainingPointsButton->OnClick = [this] { TrainingPointsClick(); };
  TrainingPointsButton->SetHint("请按钮输入交易点数");
  CoinsButton = button(new VRN_TradeMoneyButton(this), 120, 305, 76, 23, Pair("Wyl_Coin", "Wyl_Coins"));
  CoinsButton->OnClick = [this] { CoinsClick(); };
  CoinsButton->SetHint("请按钮输入交易金额");
  for (VRN_TradeMoneyButton* b : {MoneyButton, TrainingPointsButton, CoinsButton}) b->SetShowHint(true);
  static const char* const kTabs[4][2] = {
      {"tab001", "tab001s"}, {"tab002", "tab002s"}, {"tab003", "tab003s"}, {"tab004", "tab004s"}};
  for (int32_t i = 1; i <= 4; ++i) {
    Tgk_TabButton* t = button(new Tgk_TabButton(this), i * 50 + 4, 111, 56, 20, Pair(kTabs[i - 1][0], kTabs[i - 1][1]));
    t->Tag = i;
    // The pressed tab has written its tag into the window's tag already.
    t->OnClick = [this] {
      // CurrentTab indexes ScrollRows and LastScrollRows and picks the page, so it is held within
      // 1..4 before TabClick uses it.
      CurrentTab = std::clamp(Tag, 1, 4);
      TabClick();
    };
    Tabs[static_cast<size_t>(i - 1)] = t;
  }
  Tabs[0]->SetSelected(true);
  for (int32_t r = 0; r < Rows; ++r)
    for (int32_t c = 0; c < Columns; ++c)
      InventoryCells[static_cast<size_t>(r * Columns + c)] = new VRN_PlayerTradeItemImage(this, 0, c, r);
  for (int32_t c = 0; c < 2; ++c)
    for (int32_t r = 0; r < 6; ++r) {
      OwnCells[static_cast<size_t>(c * 6 + r)] = new VRN_PlayerTradeItemImage(this, 1, c, r);
      PartnerCells[static_cast<size_t>(c * 6 + r)] = new VRN_PlayerTradeItemImage(this, 2, c, r);
    }
  ScrollBar = new Tgk_ScrollBar(this);
  ScrollBar->SetBounds(257, 130, 26, 166);
  ScrollBar->SetPictures("scr001", "scr002", "scr003");
  ScrollBar->OnChange = [this] { ScrollChange(); };
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetPicture("cls002");
  CloseButton->SetBounds(510, 17, 16, 16);
  CloseButton->OnClick = [this] { CloseClick(); };
}

// A byte from 0x80 up takes the next byte with it. So in B0 A1 40 the pair B0 A1 is copied and 40
// stays a character of its own, where a plain search for A1 40 would damage both. A high byte at
// the very end is copied alone.
std::string VRN_PlayerTradeItemForm::FixNameText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<uint8_t>(text[i]);
    if (b < 0x80 || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    const auto t = static_cast<uint8_t>(text[i + 1]);
    out += text[i];
    out += b == 0xA1 && t == 0x40 ? static_cast<char>(0xB7) : text[i + 1];
    ++i;
  }
  return out;
}

std::string VRN_PlayerTradeItemForm::RangeText(uint64_t amount, std::string_view unit) {
  std::string range = "0~" + std::to_string(amount) + std::string(unit);
  size_t spaces = 0;
  // An added space counts twice, in the string's size and in spaces. A range of 6 bytes ends with
  // 5 spaces in front, as 11 / 2 + 5 is 10; one of 20 bytes or more gets none.
  while (range.size() / 2 + spaces < 10) {
    range.insert(range.begin(), ' ');
    ++spaces;
  }
  return range;
}

// Fits the scroll limits of all four pages to the inventory and pulls stored positions back inside
// them, so a page that has shrunk is not left scrolled past its end. Index 0 of both arrays stays
// unused.
void VRN_PlayerTradeItemForm::RefreshScrollRanges() {
  for (int32_t page = 1; page <= 4; ++page) {
    const int32_t length = OwnRole != nullptr ? std::clamp(OwnRole->Pages[page - 1].Length, 0, InventoryPage::Capacity) : 0;
    // The last filled row may become the top one: 23 entries fill 5 rows, so the limit is 27 / 5 -
    // 1 = 4. An empty page would give -1 and is raised to 0.
    LastScrollRows[static_cast<size_t>(page)] = std::max((length + 4) / 5 - 1, 0);
    ScrollRows[static_cast<size_t>(page)] =
        std::clamp(ScrollRows[static_cast<size_t>(page)], 0, LastScrollRows[static_cast<size_t>(page)]);
  }
  ScrollBar->SetMax(LastScrollRows[static_cast<size_t>(CurrentTab)]);
  ScrollBar->SetPosition(ScrollRows[static_cast<size_t>(CurrentTab)]);
}

// Expects CurrentTab to be set already. The limits are refreshed before SetRange reads them, and a
// page keeps its own position, so switching back returns to the same rows.
void VRN_PlayerTradeItemForm::TabClick() {
  for (Tgk_TabButton* t : Tabs) t->SetSelected(t->Tag == CurrentTab);
  RefreshScrollRanges();
  ScrollBar->SetRange(0, LastScrollRows[static_cast<size_t>(CurrentTab)], ScrollRows[static_cast<size_t>(CurrentTab)]);
}

void VRN_PlayerTradeItemForm::ScrollChange() {
  ScrollRows[static_cast<size_t>(CurrentTab)] =
      std::clamp(ScrollBar->Position, 0, LastScrollRows[static_cast<size_t>(CurrentTab)]);
}

// An own offer cell withdraws, a partner cell does nothing, an inventory cell offers. The item is
// read from the inventory again rather than from the cell's picture, and the page decides which
// rules it must pass.
void VRN_PlayerTradeItemForm::ItemImageDropped(VRN_PlayerTradeItemImage* cell, HoverObject* target) {
  if (cell == nullptr || OwnIsGameMaster()) return;
  if (cell->GridKind == 1) return WithdrawItem(cell->Column, cell->Row);
  if (cell->GridKind != 0) return;
  // Releasing a dragged inventory cell offers its item wherever the mouse
  // is let go: the target is not looked at.
  (void)target;
  if (OwnRole == nullptr || CurrentTab < 1 || CurrentTab > 4) return;
  const int32_t index = (ScrollRows[static_cast<size_t>(CurrentTab)] + cell->Row) * 5 + cell->Column;
  if (index < 0 || index >= InventoryPage::Capacity || !OwnRole->IsEntryUsable(CurrentTab, index)) return;
  const InventoryEntry& e = OwnRole->Pages[CurrentTab - 1].Entries[index];
  const uint16_t id = e.ItemId;
  if (id == 0) return;
  switch (CurrentTab) {
    case 1:
      if (!PageOneFreeItem(id) && !IsItemTransferable(id, 0) && ItemSpecialKind(id) != 2)
        return TradeNotice("此物品不可交易");
      break;
    case 2:
    case 4:
      if (!IsItemTransferable(id, 0)) return TradeNotice("此物品不可交易");
      break;
    default: {
      // These two checks come before the free list because 58276 is on that list and would
      // otherwise pass while BagHoldsItems is set.
      if (id == 40943 && OwnRole->HasWaistPackItems()) return TradeNotice("请先卸下霹雳腰包上的东西");
      if (id == 58276 && OwnRole->BagHoldsItems != 0) return TradeNotice("请先取出百纳袋所有物品");
      const bool free = id == 37122 || id == 37123 || id == 37124 || id == 37148 || id == 40840 || id == 58276;
      if (!free && !IsItemTransferable(id, 0)) return TradeNotice("此物品不可交易");
      if (id == 37148 && ControlBar != nullptr && ControlBar->StallTimeFrozen == 1)
        return TradeNotice("摆摊时间冻结中，无法交易");
      break;
    }
  }
  if (CurrentTrade == nullptr || CurrentTrade->OwnOfferCount >= 12) return;
  OfferItem(id, e.SecondKey, e.Extra);
}

void VRN_PlayerTradeItemForm::WithdrawItem(int32_t column, int32_t row) {
  if (CurrentTrade == nullptr || column < 0 || column > 1 || row < 0 || row > 5) return;
  const TradeOffer& c = CurrentTrade->OwnOffers[static_cast<size_t>(column * 6 + row)];
  // The cell keeps its item for now: kind 2 asks for the withdrawal, as kind 1 in OfferItem asks
  // for the offer, and RemoveOwnOffer empties the cell.
  if (c.ItemId != 0 && GameSender != nullptr) GameSender->SendTradeItem(2, c.ItemId, c.SecondKey, c.Extra, 1);
}

void VRN_PlayerTradeItemForm::OfferItem(uint16_t item, uint16_t key, uint8_t extra) {
  if (RefuseActivatedItem(item, key, extra)) return;
  if (GameSender != nullptr) GameSender->SendTradeItem(1, item, key, extra, 1);
}

void VRN_PlayerTradeItemForm::MoneyClick() {
  if (OwnIsGameMaster() || CurrentTrade == nullptr || OwnRole == nullptr) return;
  // The earlier amount comes back first, so the range shows all the money.
  OwnRole->Money += CurrentTrade->OwnOfferedMoney;
  CurrentTrade->OwnOfferedMoney = 0;
  AskAmount("     请输入金额     " + RangeText(OwnRole->Money, "两"), &VRN_PlayerTradeItemForm::MoneyAnswered);
}

// Cancelling sends 0, because MoneyClick has already taken the earlier offer back. An OK adds to
// the OwnOfferedMoney that MoneyClick set to 0, so the sum sent equals the typed amount.
void VRN_PlayerTradeItemForm::MoneyAnswered(bool ok, int32_t n) {
  if (CurrentTrade != nullptr && OwnRole != nullptr) {
    if (!ok) {
      CurrentTrade->OwnOfferedMoney = 0;
      if (GameSender != nullptr) GameSender->SendTradeMoney(0);
    } else {
      const int64_t amount = AnsweredAmount(n);
      if (OwnRole->Money >= amount) {
        CurrentTrade->OwnOfferedMoney += static_cast<uint32_t>(amount);
        if (GameSender != nullptr) GameSender->SendTradeMoney(CurrentTrade->OwnOfferedMoney);
      }
    }
  }
  MakeModalAgain();
}

void VRN_PlayerTradeItemForm::TrainingPointsClick() {
  if (OwnRole == nullptr) return;
  AskAmount("     请输入点数     " + RangeText(OwnRole->TrainingPoints, "点"),
            &VRN_PlayerTradeItemForm::TrainingPointsAnswered);
}

// The balance is read again here, as it may have changed while the prompt was open. Offering
// exactly the balance is allowed; a cancel sends nothing, unlike the money prompt.
void VRN_PlayerTradeItemForm::TrainingPointsAnswered(bool ok, int32_t n) {
  if (OwnRole != nullptr) {
    if (ok) {
      const int64_t amount = AnsweredAmount(n);
      // Compared in 64 bits before the cast below, so an overlong number is refused instead of
      // being cut down to 32 bits.
      if (amount > OwnRole->TrainingPoints)
        TradeNotice("你没这么多点数喔!");
      else if (GameSender != nullptr)
        GameSender->SendTradeTrainingPoints(static_cast<uint32_t>(amount));
    }
  }
  MakeModalAgain();
}

void VRN_PlayerTradeItemForm::CoinsClick() {
  if (OwnIsGameMaster() || OwnRole == nullptr) return;
  AskAmount("     请输入金额     " + RangeText(OwnRole->EntertainmentCoins, "两"),
            &VRN_PlayerTradeItemForm::CoinsAnswered);
}

void VRN_PlayerTradeItemForm::CoinsAnswered(bool ok, int32_t n) {
  if (OwnRole != nullptr) {
    if (ok) {
      // As with the points, INT64_MAX for an overlong number ends in the notice and is never cast.
      const int64_t amount = AnsweredAmount(n);
      if (amount > OwnRole->EntertainmentCoins)
        TradeNotice("你没这么多娱乐币喔!");
      else if (GameSender != nullptr)
        GameSender->SendTradeCoins(static_cast<uint32_t>(amount));
    }
  }
  MakeModalAgain();
}

void VRN_PlayerTradeItemForm::ConfirmClick() {
  // The confirm is sent first, so the checks after it do not hold it back; they decide just
  // whether a release request follows.
  if (GameSender != nullptr) GameSender->SendTradeAction(1);
  if (OwnRole == nullptr || !OwnRole->CompareItemCount(45030, 1, 1)) return;
  if (PetImpWindow != nullptr && PetImpWindow->MaxHp > 0) {
    TradeNotice("小鬼离开了");
    if (GameSender != nullptr) GameSender->SendImpRelease(41);
  }
}

void VRN_PlayerTradeItemForm::CancelClick() {
  if (GameSender != nullptr) GameSender->SendTradeAction(2);
}

void VRN_PlayerTradeItemForm::CloseClick() {
  // The window stays open after this request. Close sends 0, confirm 1, cancel 2, and the final
  // question 3 or 4.
  if (GameSender != nullptr) GameSender->SendTradeAction(0);
}

void VRN_PlayerTradeItemForm::SetPartyPoints(int32_t id, uint16_t points) {
  // IsParty lets through the two ids of the trade, so below an id that is not the own one must be
  // the partner's.
  if (CurrentTrade == nullptr || !CurrentTrade->IsParty(id)) return;
  (id == CurrentTrade->OwnId ? OwnTrainingPoints : PartnerTrainingPoints) = points;
}

void VRN_PlayerTradeItemForm::SetPartyCoins(int32_t id, uint32_t coins) {
  if (CurrentTrade == nullptr || !CurrentTrade->IsParty(id)) return;
  (id == CurrentTrade->OwnId ? OwnCoins : PartnerCoins) = coins;
}

void VRN_PlayerTradeItemForm::Paint(Surface& target) {
  if (PicId >= 0 && WidgetPics != nullptr)
    WidgetPics->DrawPic(PicId, target, Left, Top, false);
  else
    target.FillRect({Left, Top, Left + Width, Top + Height}, 0x4208);
  const int32_t box = WidgetPicIndex("NumBx");
  if (box >= 0 && WidgetPics != nullptr)
    for (const auto& p : {std::pair{49, 371}, std::pair{199, 371}, std::pair{49, 306}, std::pair{199, 306}})
      WidgetPics->DrawPic(box, target, Left + p.first, Top + p.second, true);
  const VRN_PlayerTradeHandle* t = CurrentTrade;
  // The frame and number boxes are drawn even without a trade; the texts below need one.
  if (t == nullptr) return;
  DrawWidgetText(target, {0, Left + 58, Top + 366, 0, 0xFFE0, 0, 300, 20, t->StatusText, true});
  // From here x and y are absolute screen positions that fit the window at (150, 30). The box at
  // offset (49, 371) stands at (199, 401), and its number is written at (200, 405). A new window
  // position means changing these numbers too.
  DrawText(target, FixNameText(t->OwnName), 434, 80, 0xFFFF, 0xF800);
  DrawText(target, FixNameText(t->PartnerName), 550, 80, 0xFFFF, 0xF800);
  DrawText(target, std::to_string(OwnRole != nullptr ? OwnRole->Money : 0), 312, 371, 0xF800);
  DrawText(target, std::to_string(t->OwnOfferedMoney), 455, 365, 0xF800);
  DrawText(target, std::to_string(t->PartnerMoney), 565, 365, 0xF800);
  DrawText(target, std::to_string(OwnTrainingPoints), 200, 405, 0xF800);
  DrawText(target, std::to_string(PartnerTrainingPoints), 350, 405, 0xF800);
  DrawText(target, std::to_string(OwnCoins), 200, 340, 0xF800);
  DrawText(target, std::to_string(PartnerCoins), 350, 340, 0xF800);
}

void VRN_PlayerTradeItemForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }
