/*
 * Runs the auction house: a main window with four channels to bid on or sell through, a chooser
 * that gathers inventory entries into a batch, and a pop listing the player's own sales.
 * AuctionHandle holds the channels, the batch and the chosen channel, and the windows reach it and
 * each other through the three globals. A sale goes from OpenChooser through AddEntry, which
 * reserves each entry, to AskPrice and PriceEntered, which sends the offer. Prompt answers arrive
 * later, so their callbacks look the globals up again and do nothing if the auction has closed.
 * OpenAuction and CloseAuction bracket all of this.
 */
#include "windows/vrn_sellshandle.h"

#include <algorithm>
#include <cstdio>

#include "chars/gk_role.h"
#include "features/shops/activated_items.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "ui/game_tick.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_scrollbar.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_iteminfoform.h"
#include "windows/gk_noteform.h"
#include "windows/item_transfer_rules.h"

VRN_SellsHandle* AuctionHandle = nullptr;
VRN_SellsMainForm* AuctionWindow = nullptr;
VRN_SellsSelectObjForm* AuctionChooser = nullptr;

namespace {

void AuctionNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

std::string AuctionItemName(uint16_t itemId) {
  const ItemRecord* r = RoleItemRecord(itemId);
  return r != nullptr ? r->Name() : std::string();
}

// Pages are numbered 1 to 4 in this code, while OwnRole->Pages counts from 0. A missing role or a
// bad page gives 0, so loops over the page simply don't run.
int32_t AuctionPageLength(int32_t page) {
  if (OwnRole == nullptr || page < 1 || page > 4) return 0;
  return std::clamp(OwnRole->Pages[page - 1].Length, 0, InventoryPage::Capacity);
}

// The pointer leads into the player's own inventory, so a write through it, such as AddEntry's new
// State, changes the real entry. The index is checked against Capacity and not against the page's
// Length.
InventoryEntry* AuctionEntry(int32_t page, int32_t index) {
  if (OwnRole == nullptr || page < 1 || page > 4 || index < 0 || index >= InventoryPage::Capacity) return nullptr;
  return &OwnRole->Pages[page - 1].Entries[index];
}

bool IsSimplified() { return true; }

void AuctionText(Surface& target, int32_t x, int32_t y, uint16_t colour, const std::string& s, int32_t width,
                 int32_t back = 0, bool transparent = true) {
  DrawWidgetText(target, {0, x, y, 0, colour, back, width, 20, s, transparent});
}

// Render draws the rank text here and MouseDown tests the same rectangle, so the two must stay in
// step. The numbers are not offset by Left and Top; the constructor puts the window at 0, 0.
constexpr int32_t kRankLeft = 113, kRankTop = 460, kRankRight = 257, kRankBottom = 476;

}  // namespace

// ---- item cells ----

VRN_SellsItemImage::VRN_SellsItemImage(Tgk_GrBasic* parent) : Tgk_Image(parent) {}

// Turns the cell's place in the grid into an index on the current page, five entries to a row.
// With FirstRow 2, Row 1 and Column 3 the index is (2 + 1) * 5 + 3 = 18. Without a chooser the
// page counts as unscrolled.
int32_t VRN_SellsItemImage::InventoryIndex() const {
  if (AuctionChooser == nullptr) return Row * 5 + Column;
  const int32_t tab = AuctionChooser->CurrentTab;
  return (AuctionChooser->FirstRow[static_cast<size_t>(tab - 1)] + Row) * 5 + Column;
}

// Mode picks the source: 0 is the inventory page, 1 the batch, and the remaining case a channel,
// with Row as the channel's index. The output arguments are written just before a true result; on
// false they keep the caller's values.
bool VRN_SellsItemImage::ShownItem(uint16_t& itemId, uint16_t& secondKey, uint8_t& extra) const {
  if (AuctionHandle == nullptr) return false;
  if (Mode == 0) {
    const int32_t page = AuctionChooser != nullptr ? AuctionChooser->CurrentTab : 1;
    const int32_t index = InventoryIndex();
    // This makes the same role, page and index checks as AuctionEntry, which is why the pointer
    // below is used without a null test.
    if (!VRN_SellsHandle::IsEntryShown(page, index)) return false;
    const InventoryEntry* e = AuctionEntry(page, index);
    itemId = e->ItemId;
    secondKey = e->SecondKey;
    extra = e->Extra;
    return true;
  }
  if (Mode == 1) {
    if (Row < 0 || Row > 3 || Column < 0 || Column > 5) return false;
    // Six slots to a row: Row 2, Column 4 is slot 16.
    const AuctionBatchSlot& s = AuctionHandle->Batch[static_cast<size_t>(Row * 6 + Column)];
    if (s.ItemId == 0) return false;
    itemId = s.ItemId;
    secondKey = s.SecondKey;
    extra = s.Extra;
    return true;
  }
  if (Row < 0 || Row > 3) return false;
  const AuctionChannel& c = AuctionHandle->Channels[static_cast<size_t>(Row)];
  if (c.ItemId == 0) return false;
  itemId = c.ItemId;
  secondKey = c.SecondKey;
  extra = c.Extra;
  return true;
}

void VRN_SellsItemImage::Paint(Surface& target) {
  Empty = 1;
  uint16_t id = 0, key = 0;
  uint8_t extra = 0;
  if (!ShownItem(id, key, extra)) return;
  Empty = 0;
  const WidgetPoint at = ScreenPos();
  if (WidgetPics != nullptr) WidgetPics->DrawIcon(target, at.x, at.y, id, key, true);
  if (Hovering != 0 && GetGameTick() - HoverStart > 400) {
    // Clearing the flag makes one hover ask for the popup once and not on each later paint. The
    // delay is measured here, so the popup depends on the cell being painted while the mouse rests
    // on it.
    Hovering = 0;
    if (ItemInfoPopup != nullptr) ItemInfoPopup->ShowItemInfo(id, key, extra, at.x, at.y, -1);
  }
}

void VRN_SellsItemImage::MouseEnter(int32_t x, int32_t y) {
  Tgk_Image::MouseEnter(x, y);
  // A repeated enter while the delay is running must not restart it.
  if (Hovering == 0) {
    Hovering = 1;
    HoverStart = GetGameTick();
  }
}

void VRN_SellsItemImage::MouseLeave(int32_t x, int32_t y) {
  Tgk_Image::MouseLeave(x, y);
  Hovering = 0;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetPopup(nullptr);
}

void VRN_SellsItemImage::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  Hovering = 0;
  Tgk_Image::MouseDown(shift, x, y);
  // In this code the chooser's cells get this callback; the channel images are made without one,
  // so a press on them goes no further.
  if (OnCellClick) OnCellClick(this);
}

void VRN_SellsItemImage::RightMouseDown(uint8_t shift, int32_t x, int32_t y) {
  Tgk_Image::RightMouseDown(shift, x, y);
  Hovering = 0;
  if (Enabled == 0 || !OnCellRightPress) return;
  // Set for inventory cells, where it leads to AskQuantity. The page and the index are worked out
  // at the time of the press, so they follow the current tab and scroll position.
  OnCellRightPress(AuctionChooser != nullptr ? AuctionChooser->CurrentTab : 1, InventoryIndex());
}

// ---- the ranking pop ----

TMir_MySellPop::TMir_MySellPop() {
  SetBounds(327, 253, 250, 180);
  BuildScrollButtons();
  SetVisible(false);
}

void TMir_MySellPop::BuildScrollButtons() {
  // The base version has to run first, since the lines below move and dress the buttons and the
  // thumb it works with. With a height of 180 the thumb's track runs from 27 to 144.
  TMir_PopForm::BuildScrollButtons();
  TrackPicture = WidgetPicIndex("cwugon21");
  UpButton->SetBounds(Width - 23, 10, 15, 15);
  UpButton->SetPicture("cwugon22");
  DownButton->SetBounds(Width - 23, Height - 21, 15, 15);
  DownButton->SetPicture("cwugon23");
  Thumb->SetBounds(Width - 22, 27, 13, 13);
  Thumb->PicId = WidgetPicIndex("cwugon24");
  Thumb->SetTrackStart(27);
  Thumb->SetTrackEnd(Height - 36);
}

void TMir_MySellPop::Paint(Surface& target) {
  const int32_t pic = WidgetPicIndex("add012");
  if (WidgetPics != nullptr) {
    // The background is put together from two slices of one picture: 180 pixels from its left,
    // then the 70 from x 130 to 200, which fills the width of 250.
    WidgetPics->DrawPicRect(pic, target, Left, Top, Rect{0, 0, 180, 180}, true);
    WidgetPics->DrawPicRect(pic, target, Left + 180, Top, Rect{130, 0, 200, 180}, true);
    const int32_t x = Left + Width - 23;
    WidgetPics->DrawPicRect(TrackPicture, target, x, Top + 27, Rect{0, 0, 15, std::max(0, Height - 60)}, true);
    // The track's end piece joins on where the long piece stops: at height 180 the first covers 27
    // to 147, and this one starts at 180 - 33 = 147.
    WidgetPics->DrawPicRect(TrackPicture, target, x, Top + Height - 33, Rect{0, 190, 15, 200}, true);
  }
  if (AuctionWindow == nullptr) return;
  const std::vector<std::string>& lines = AuctionWindow->DisplayList;
  for (int32_t row = 0; row < 8; ++row) {
    const int32_t line = row + TopRow;
    if (line < 0 || line >= static_cast<int32_t>(lines.size())) break;
    // HeaderLine holds -1 for a channel without sales, which can't match because line is at least
    // 0 here.
    const bool header = std::find(AuctionWindow->HeaderLine.begin(), AuctionWindow->HeaderLine.end(), line) !=
                        AuctionWindow->HeaderLine.end();
    DrawWidgetText(target, {0, Left + 12, Top + 26 + 20 * row, 0, header ? 0x07FF : 0xFFFF, 0, 200, 15,
                            lines[static_cast<size_t>(line)], true});
  }
}

void TMir_MySellPop::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }

void TMir_MySellPop::MouseDown(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {
  // The arrows and the thumb take their own presses; a press on the rows
  // closes the pop.
  SetVisible(false);
}

// ---- the auction window ----

VRN_SellsMainForm::VRN_SellsMainForm() {
  SetBounds(0, 0, 800, 548);
  PicId = WidgetPicIndex(IsSimplified() ? "Frm008s" : "Frm008");
  CloseButton = new Tgk_Button(this);
  CloseButton->SetBounds(760, 17, 16, 20);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [] { CloseAuction(); };
  static constexpr int32_t kBidX[4] = {116, 283, 449, 616};
  static constexpr int32_t kSellX[4] = {193, 361, 526, 694};
  for (int32_t i = 0; i < 4; ++i) {
    auto* bid = new Tgk_Button(this);
    bid->SetBounds(kBidX[i], 422, 60, 24);
    bid->SetPicture(IsSimplified() ? "saf003s" : "saf003");
    // The channel number is captured by value, counting from 0; BidEntered and PriceEntered add 1
    // when they send it.
    bid->OnClick = [i] {
      if (AuctionHandle != nullptr) AuctionHandle->AskBid(i);
    };
    BidButtons[static_cast<size_t>(i)] = bid;
    auto* sell = new Tgk_Button(this);
    sell->SetBounds(kSellX[i], 422, 60, 24);
    sell->SetPicture(IsSimplified() ? "saf004s" : "saf004");
    sell->OnClick = [i] {
      if (AuctionHandle != nullptr) AuctionHandle->OpenChooser(i);
    };
    SellButtons[static_cast<size_t>(i)] = sell;
  }
  // Made without this window as its parent, so the destructor takes it out of the menu handler and
  // deletes it itself.
  RankPop = new TMir_MySellPop();
}

VRN_SellsMainForm::~VRN_SellsMainForm() {
  if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(RankPop);
  delete RankPop;
}

// Also called by the chooser's close button, to make this window modal again after OpenChooser
// took that away.
void VRN_SellsMainForm::ShowAuction() {
  SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetModal(true, this);
  GameMenuHandler->SetFocus(this);
}

void VRN_SellsMainForm::BidEntered(bool ok, int32_t amount) {
  if (!ok || AuctionHandle == nullptr) return;
  const int64_t bid = std::max<int64_t>(amount, 0);
  const AuctionChannel& c = AuctionHandle->Channels[AuctionHandle->ChosenChannel & 3];
  // A bid has to beat the price by more than 100: at a price of 1000, 1100 is refused and 1101 is
  // sent. The sum is done in 64 bits so that adding 100 to a large price can't overflow.
  if (bid > static_cast<int64_t>(c.Price) + 100) {
    if (GameSender != nullptr) GameSender->SendAuctionBid(static_cast<uint8_t>((AuctionHandle->ChosenChannel & 3) + 1), bid);
  } else {
    AuctionNotice("您的喊价太低了");
  }
}

void VRN_SellsMainForm::QueryRanks(uint32_t now) {
  // RankQueried lets the first query through whatever the tick is. After that, presses within
  // kRankQuerySpacing ticks of the last query are dropped without a notice.
  if (RankQueried != 0 && now - LastRankQuery <= kRankQuerySpacing) return;
  if (GameSender != nullptr) GameSender->SendNpcCommand(19, 0, std::string(), 0);
  LastRankQuery = now;
  RankQueried = 1;
}

// Name and position share one string: the name padded to 22 bytes, then the position right-aligned
// in 3. SplitOwnSale cuts at the same column, so a change to the layout must be made in both.
// Cutting the name at 60 bytes keeps the result inside the buffer.
std::string VRN_SellsMainForm::OwnSaleLine(const std::string& name, int32_t position) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%-22s%3d", name.substr(0, 60).c_str(), position);
  return buf;
}

namespace {

// The trimmed name (first 22 characters) and the position of an own-sale
// line.
void SplitOwnSale(const std::string& line, std::string& name, int32_t& position) {
  name = line.substr(0, std::min<size_t>(22, line.size()));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(name.begin());
  position = 0;
  if (line.size() > 22) {
    std::string p = line.substr(22);
    try {
      // stoi skips the padding blanks in front of the number. It throws on text without a number
      // or on one out of range, and the position then becomes 0.
      position = std::stoi(p);
    } catch (...) {
      position = 0;
    }
  }
}

}  // namespace

// Replaces the lists of all four channels with the new answer and opens the pop. Records with a
// channel outside 1 to 4 are skipped, since the channel is used as an index.
void VRN_SellsMainForm::RanksArrived(const std::vector<RankRecord>& records) {
  for (auto& list : OwnSales) list.clear();
  DisplayList.clear();
  for (const RankRecord& r : records) {
    if (r.Channel < 1 || r.Channel > 4) continue;
    OwnSales[r.Channel - 1].push_back(OwnSaleLine(AuctionItemName(r.ItemId), r.Position));
  }
  ShowRankList();
}

void VRN_SellsMainForm::ShowRankList() {
  // Must run before SetItemCount, which takes the size of the list built here.
  BuildRankList();
  RankPop->SetItemCount(static_cast<int32_t>(DisplayList.size()));
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(RankPop);
  RankPop->SetVisible(true);
  RankPop->PopupAt(270, 410);
}

void VRN_SellsMainForm::BuildRankList() {
  static const char* const kNumerals[4] = {"一", "二", "三", "四"};
  DisplayList.clear();
  HeaderLine.fill(-1);
  for (int32_t c = 0; c < 4; ++c) {
    if (OwnSales[static_cast<size_t>(c)].empty()) continue;
    HeaderLine[static_cast<size_t>(c)] = static_cast<int32_t>(DisplayList.size());
    char head[64];
    std::snprintf(head, sizeof head, "%-21s", (std::string("第") + kNumerals[c] + "频道").c_str());
    DisplayList.push_back(std::string(head) + "顺位");
    for (const std::string& line : OwnSales[static_cast<size_t>(c)]) DisplayList.push_back(line);
  }
}

// Gives the index of the queue slot holding the name, provided exactly one slot has it: a name
// found just in slot 3 gives 3. Zero stands for not found, found more than once, or slot 0, and
// UpdateOwnRanks then falls back to counting down.
int32_t VRN_SellsMainForm::FindQueuedName(int32_t channel, const std::string& name) const {
  if (AuctionHandle == nullptr || channel < 1 || channel > 4) return 0;
  const AuctionChannel& c = AuctionHandle->Channels[static_cast<size_t>(channel - 1)];
  int32_t found = 0, hits = 0;
  for (int32_t k = 0; k < 5; ++k)
    if (c.Queued[static_cast<size_t>(k)].Name == name) {
      found = k;
      ++hits;
    }
  return hits == 1 ? found : 0;
}

// Keeps the player's own positions current without a new query. With a name, the first sale of
// that name moves to position 1 unless it is already at 0. Without one, the channel's sales each
// move up a place. A channel with no heading in the last built list is left alone.
void VRN_SellsMainForm::UpdateOwnRanks(int32_t channel, const std::string* name) {
  if (channel < 1 || channel > 4 || HeaderLine[static_cast<size_t>(channel - 1)] < 0) return;
  std::vector<std::string>& lines = OwnSales[static_cast<size_t>(channel - 1)];
  if (name != nullptr) {
    for (std::string& line : lines) {
      std::string n;
      int32_t p = 0;
      SplitOwnSale(line, n, p);
      if (n != *name) continue;
      if (p != 0) {
        line = OwnSaleLine(n, 1);
        BuildRankList();
      }
      return;
    }
    return;
  }
  const bool had = !lines.empty();
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    std::string n;
    int32_t p = 0;
    SplitOwnSale(line, n, p);
    int32_t next = p - 1;
    // For positions 2 to 6 the place found in the queue is preferred to simple counting. Without a
    // match, sales at 0, 1 and 4 turn into one dropped, 0 and 3.
    if (p >= 2 && p <= 6) {
      const int32_t place = FindQueuedName(channel, n);
      if (place != 0) next = place;
    }
    // A sale that was at position 0 comes out as -1 and leaves the list.
    if (next < 0) continue;
    kept.push_back(OwnSaleLine(n, next));
  }
  lines = kept;
  if (had) BuildRankList();
}

void VRN_SellsMainForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(PicId, target, Left, Top, true);
  if (AuctionHandle == nullptr) return;
  for (int32_t i = 0; i < 4; ++i) {
    const AuctionChannel& c = AuctionHandle->Channels[static_cast<size_t>(i)];
    AuctionText(target, 113 + 167 * i, 162, 0xFFFF, c.ItemName, 182);
    AuctionText(target, 132 + 168 * i, 187, 0x001F, std::to_string(c.Number), 150);
    AuctionText(target, 123 + 170 * i, 213, 0xFFFF, c.BidderName, 150);
    AuctionText(target, 150 + 165 * i, 238, 0xF800, std::to_string(c.Countdown), 150);
    const std::string price = std::to_string(c.Price);
    // Right-aligns the price at 8 pixels a digit: "1500" on the first channel starts at 258 - 32 =
    // 226.
    AuctionText(target, 258 + 167 * i - 8 * static_cast<int32_t>(price.size()), 262, 0xFFE0, price, 150);
    for (int32_t k = 0; k < 5; ++k)
      AuctionText(target, 113 + 167 * i, 287 + 25 * k, 0xFFFF, c.Queued[static_cast<size_t>(k)].Name, 182);
  }
}

void VRN_SellsMainForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  RenderSelfAndChildren(handler);
  if (handler.Target == nullptr) return;
  const bool on = handler.MouseX >= kRankLeft && handler.MouseX < kRankRight && handler.MouseY >= kRankTop &&
                  handler.MouseY < kRankBottom;
  if (on)
    AuctionText(*handler.Target, kRankLeft, kRankTop, 0xF800, "查询自拍物品的顺位", 250, 0x07E0, false);
  else
    AuctionText(*handler.Target, kRankLeft, kRankTop, 0xFFE0, "查询自拍物品的顺位", 182);
  // The channel images have no parent window, so RenderSelfAndChildren doesn't reach them and they
  // are painted here, on top of the rest.
  if (AuctionHandle != nullptr)
    for (VRN_SellsItemImage* image : AuctionHandle->ChannelImages)
      if (image != nullptr) image->Paint(*handler.Target);
}

void VRN_SellsMainForm::MouseDown(uint8_t /*shift*/, int32_t x, int32_t y) {
  if (x >= kRankLeft && x < kRankRight && y >= kRankTop && y < kRankBottom) QueryRanks(GetGameTick());
}

// ---- the item chooser ----

VRN_SellsSelectObjForm::VRN_SellsSelectObjForm() {
  SetBounds(100, 30, 549, 435);
  PicId = WidgetPicIndex("ivt001");
  for (int32_t i = 0; i < 4; ++i) {
    auto* tab = new Tgk_TabButton(this);
    tab->SetBounds(16 + 50 * (i + 1), 187, 56, 20);
    const std::string pic = "tab00" + std::to_string(i + 1) + (IsSimplified() ? "s" : "");
    tab->SetPicture(pic);
    tab->OnClick = [this, i] { SelectTab(i + 1); };
    Tabs[static_cast<size_t>(i)] = tab;
  }
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 5; ++c) {
      auto* cell = new VRN_SellsItemImage(this);
      cell->SetBounds(66 + 40 * c, 210 + 40 * r, 36, 36);
      cell->Column = c;
      cell->Row = r;
      cell->Mode = 0;
      cell->OnCellClick = [this](VRN_SellsItemImage* pressed) { ImageClicked(pressed); };
      cell->OnCellRightPress = [this](int32_t page, int32_t index) { AskQuantity(page, index); };
      InventoryCells[static_cast<size_t>(r * 5 + c)] = cell;
    }
  for (int32_t g = 0; g < 4; ++g)
    for (int32_t e = 0; e < 6; ++e) {
      auto* cell = new VRN_SellsItemImage(this);
      // The batch grid lies on its side: Row runs across the screen and Column runs down. Slot 16
      // is Row 2, Column 4, and sits at x 400, y 240. AddToBatch takes the first free slot, so the
      // batch fills downwards, six at a time.
      cell->SetBounds(320 + 40 * g, 80 + 40 * e, 36, 36);
      cell->Column = e;
      cell->Row = g;
      cell->Mode = 1;
      cell->OnCellClick = [this](VRN_SellsItemImage* pressed) { ImageClicked(pressed); };
      BatchCells[static_cast<size_t>(g * 6 + e)] = cell;
    }
  ScrollBar = new Tgk_ScrollBar(this);
  ScrollBar->SetBounds(269, 205, 26, 166);
  ScrollBar->SetPictures("scr001", "scr002", "scr003");
  // The position is stored for the current tab, so each page keeps its own scroll when the player
  // switches between them.
  ScrollBar->OnChange = [this] { FirstRow[static_cast<size_t>(CurrentTab - 1)] = ScrollBar->Position; };
  OkButton = new Tgk_Button(this);
  OkButton->SetBounds(333, 342, 56, 30);
  OkButton->SetPicture("saf001");
  OkButton->OnClick = [this] { AskPrice(); };
  CancelButton = new Tgk_Button(this);
  CancelButton->SetBounds(405, 342, 56, 30);
  CancelButton->SetPicture("saf002");
  CancelButton->OnClick = [] {
    // Gives the reserved entries back but leaves the chooser open for a new selection.
    if (AuctionHandle != nullptr) AuctionHandle->ReleaseBatch();
  };
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(484, 38, 16, 20);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [this] {
    // Modality is given up before the auction window is shown again, because ShowAuction claims it
    // for that window.
    if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, this);
    SetVisible(false);
    if (AuctionWindow != nullptr) AuctionWindow->ShowAuction();
    if (AuctionHandle != nullptr) AuctionHandle->ReleaseBatch();
  };
  ComputeHighestRows();
  // Comes last because SelectTab uses the tabs and the scroll bar made above.
  SelectTab(1);
}

void VRN_SellsSelectObjForm::ComputeHighestRows() {
  // Rounds the page up to whole rows and takes off one, so that the last row can be scrolled to
  // the top. A length of 23 makes 5 rows and a highest first row of 4; an empty page gives 0.
  for (int32_t p = 1; p <= 4; ++p)
    HighestFirstRow[static_cast<size_t>(p - 1)] = std::max(0, (AuctionPageLength(p) + 4) / 5 - 1);
}

void VRN_SellsSelectObjForm::SelectTab(int32_t page) {
  if (page < 1 || page > 4) return;
  CurrentTab = page;
  for (int32_t i = 0; i < 4; ++i) Tabs[static_cast<size_t>(i)]->SetSelected(i + 1 == page);
  // Worked out afresh because the page's length may have changed since the last call. FirstRow is
  // then clamped, so a shortened page doesn't stay scrolled past its end. OpenChooser calls this
  // with the current tab for the same effect.
  ComputeHighestRows();
  const size_t at = static_cast<size_t>(page - 1);
  FirstRow[at] = std::clamp(FirstRow[at], 0, HighestFirstRow[at]);
  ScrollBar->SetRange(0, HighestFirstRow[at], FirstRow[at]);
}

// A press on an inventory cell offers that one entry; a press on a filled batch cell takes its
// item back out.
void VRN_SellsSelectObjForm::ImageClicked(VRN_SellsItemImage* cell) {
  VRN_SellsHandle* h = AuctionHandle;
  if (cell == nullptr || h == nullptr) return;
  if (cell->Mode == 0) {
    if (h->BatchCount < VRN_SellsHandle::kBatchSlots) AddEntry(CurrentTab, cell->InventoryIndex());
    return;
  }
  if (cell->Mode != 1 || cell->Row < 0 || cell->Row > 3 || cell->Column < 0 || cell->Column > 5) return;
  AuctionBatchSlot& s = h->Batch[static_cast<size_t>(cell->Row * 6 + cell->Column)];
  if (s.ItemId == 0) return;
  --h->BatchCount;
  // The item is looked up by its id, key and extra, so this must happen before the slot is wiped
  // on the next line.
  UnmarkReservedItem(s.ItemId, s.SecondKey, s.Extra);
  s = AuctionBatchSlot{};
}

void VRN_SellsSelectObjForm::AskQuantity(int32_t page, int32_t index) {
  VRN_SellsHandle* h = AuctionHandle;
  const InventoryEntry* e = AuctionEntry(page, index);
  if (h == nullptr || e == nullptr || e->ItemId == 0) return;
  // Stored first because CollectMatches compares entries with these three values, and the prompt's
  // text names the item.
  ChosenItemId = e->ItemId;
  ChosenSecondKey = e->SecondKey;
  ChosenExtra = e->Extra;
  if (page == 3 && e->ItemId == 40943 && OwnRole->HasWaistPackItems()) {
    AuctionNotice("请先卸下霹雳腰包上的东西");
    return;
  }
  if (!IsItemTransferable(e->ItemId, 0)) {
    AuctionNotice("此物品不可拍卖");
    return;
  }
  ChosenPage = static_cast<uint8_t>(page);
  CollectMatches(page);
  int32_t filled = 0;
  for (const AuctionBatchSlot& s : h->Batch)
    if (s.ItemId != 0) ++filled;
  if (filled >= VRN_SellsHandle::kBatchSlots) return;
  // The offer is limited by both the matching entries and the free slots: five matches with three
  // slots free give a limit of 3.
  QuantityLimit = std::min(static_cast<int32_t>(Candidates.size()), VRN_SellsHandle::kBatchSlots - filled);
  if (SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskNumber(
      "请输入要拍卖" + AuctionItemName(ChosenItemId) + "的数量" + "(1.." + std::to_string(QuantityLimit) + ")", 0,
      [](DialogContext, bool ok, int32_t n) {
        if (AuctionChooser != nullptr) AuctionChooser->QuantityEntered(ok, n);
      },
      this);
}

// Gathers the indexes of entries equal to the chosen one in id, key and extra. Entries that are
// reserved or on the quick bar are passed over, so the number promised in the prompt doesn't count
// them.
void VRN_SellsSelectObjForm::CollectMatches(int32_t page) {
  Candidates.clear();
  const int32_t length = AuctionPageLength(page);
  for (int32_t i = 0; i < length && Candidates.size() < VRN_SellsHandle::kBatchSlots; ++i) {
    const InventoryEntry* e = AuctionEntry(page, i);
    if (e->ItemId == ChosenItemId && e->SecondKey == ChosenSecondKey && e->Extra == ChosenExtra &&
        e->State != kReservedEntryState && e->State != kQuickBarEntryState)
      Candidates.push_back(i);
  }
}

void VRN_SellsSelectObjForm::QuantityEntered(bool ok, int32_t n) {
  if (!ok) return;
  // A number above the limit is cut down and not refused: 10 with a limit of 3 adds three entries.
  // Less than 1 adds none.
  n = std::min(n, QuantityLimit);
  if (n < 1) return;
  const std::vector<int32_t> chosen(Candidates.begin(),
                                    Candidates.begin() + std::min<size_t>(static_cast<size_t>(n), Candidates.size()));
  for (int32_t index : chosen) AddEntry(ChosenPage, index);
}

// Moves one inventory entry into the batch and marks it reserved. Returns false, with the entry
// unchanged, if a check refuses it or the batch is full.
bool VRN_SellsSelectObjForm::AddEntry(int32_t page, int32_t index) {
  VRN_SellsHandle* h = AuctionHandle;
  InventoryEntry* e = AuctionEntry(page, index);
  if (h == nullptr || e == nullptr || e->ItemId == 0) return false;
  // An entry already reserved (or on the quick bar, or otherwise not
  // offered) never goes into the batch twice.
  if (!VRN_SellsHandle::IsEntryShown(page, index)) return false;
  const ItemRecord* r = RoleItemRecord(e->ItemId);
  // An item without a record does not count as negatively priced. This refusal shows no notice,
  // and it is applied on pages 1, 2 and 4 but not on page 3.
  const bool negativePrice = r != nullptr && r->Price() < 0;
  const auto transferable = [&] {
    if (IsItemTransferable(e->ItemId, 0)) return true;
    AuctionNotice("此物品不可拍卖");
    return false;
  };
  const auto same = [&] {
    // An empty batch accepts any item here; from then on the first one decides what the others
    // must match.
    if (h->IsSameBatchItem(e->ItemId, e->SecondKey, e->Extra)) return true;
    AuctionNotice("同一批之拍卖物品必须完全相同");
    return false;
  };
  const auto activated = [&] { return RefuseActivatedItem(e->ItemId, e->SecondKey, e->Extra); };
  if (page == 1 || page == 2) {
    // The checks stop at the first refusal, so their order decides which notice the player gets
    // when several would apply.
    if (!transferable() || negativePrice || !same() || activated()) return false;
  } else if (page == 3) {
    if (e->ItemId == 40943 && OwnRole->HasWaistPackItems()) {
      AuctionNotice("请先卸下霹雳腰包上的东西");
      return false;
    }
    if (!transferable() || activated() || !same()) return false;
  } else {
    if (!transferable() || activated() || negativePrice || !same()) return false;
  }
  if (!AddToBatch(e->ItemId, e->SecondKey, e->Extra)) return false;
  // Set after the slot has been taken, so a full batch can't leave an entry reserved with no slot
  // to release it from.
  e->State = kReservedEntryState;
  return true;
}

bool VRN_SellsSelectObjForm::AddToBatch(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  VRN_SellsHandle* h = AuctionHandle;
  if (h == nullptr || h->BatchCount > 23) return false;
  // Takes the first free slot and not the one after the last, so gaps left by items taken back out
  // are filled again.
  for (AuctionBatchSlot& s : h->Batch)
    if (s.ItemId == 0) {
      s = AuctionBatchSlot{itemId, secondKey, extra};
      ++h->BatchCount;
      return true;
    }
  return false;
}

void VRN_SellsSelectObjForm::AskPrice() {
  if (SharedTextPrompt != nullptr)
    SharedTextPrompt->AskNumber(
        "请输入拍卖金额", 0,
        [](DialogContext, bool ok, int32_t price) {
          if (AuctionChooser != nullptr) AuctionChooser->PriceEntered(ok, price);
        },
        this);
  // The chooser is hidden but not freed, so the callback above can still find it when the price
  // comes in.
  SetVisible(false);
}

void VRN_SellsSelectObjForm::PriceEntered(bool ok, int32_t price) {
  VRN_SellsHandle* h = AuctionHandle;
  if (h == nullptr) return;
  // Cancelling the price, or entering one out of range, gives the whole batch back. Accepted
  // prices run from 1 to kPriceLimit - 1; a negative one is raised to 0 and refused with it.
  if (!ok) {
    h->ReleaseBatch();
    return;
  }
  price = std::max(price, 0);
  if (price == 0 || price >= VRN_SellsHandle::kPriceLimit) {
    AuctionNotice("数目不能太大或零");
    h->ReleaseBatch();
    return;
  }
  int32_t count = 0;
  for (AuctionBatchSlot& s : h->Batch) {
    if (s.ItemId == 0) continue;
    // AddEntry lets just identical items into a batch, so one id, key and extra together with a
    // count describe the whole offer. Three filled slots give a SaleCount of 3.
    h->SaleItemId = s.ItemId;
    h->SaleSecondKey = s.SecondKey;
    h->SaleExtra = s.Extra;
    // The slots are emptied without UnmarkReservedItem, so the entries stay reserved once the
    // offer has gone out. ReleaseBatch would make them available again.
    s = AuctionBatchSlot{};
    ++count;
  }
  if (count == 0) return;
  h->SaleCount = static_cast<uint8_t>(count);
  h->BatchCount = 0;
  if (GameSender != nullptr)
    GameSender->SendAuctionOffer(static_cast<uint8_t>(h->ChosenChannel + 1), h->SaleItemId, h->SaleSecondKey,
                                 h->SaleExtra, h->SaleCount, price);
}

void VRN_SellsSelectObjForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(PicId, target, Left, Top, true);
}

void VRN_SellsSelectObjForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  RenderSelfAndChildren(handler);
}

// ---- the handler ----

VRN_SellsHandle::VRN_SellsHandle() {
  // OpenAuction assigns AuctionHandle after this constructor returns, so anything called from here
  // still sees it as null.
  if (GameSender != nullptr) GameSender->SendOpenAuction();
  BatchCount = 0;
  if (AuctionWindow == nullptr) {
    AuctionWindow = new VRN_SellsMainForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(AuctionWindow);
  }
  AuctionWindow->ShowAuction();
  for (int32_t i = 0; i < 4; ++i) {
    // These images have no parent, so this object owns them and the destructor deletes them. Row
    // doubles as the channel's index.
    auto* image = new VRN_SellsItemImage();
    image->SetBounds(168 + 167 * i, 98, 36, 36);
    image->Mode = 2;
    image->Row = i;
    ChannelImages[static_cast<size_t>(i)] = image;
  }
}

VRN_SellsHandle::~VRN_SellsHandle() {
  for (VRN_SellsItemImage*& image : ChannelImages) {
    // The menu handler is told to forget each image before it is deleted, so it isn't left holding
    // a pointer to a freed one.
    if (GameMenuHandler != nullptr) GameMenuHandler->Forget(image);
    delete image;
    image = nullptr;
  }
  // Entries still waiting in an unfinished batch would otherwise stay reserved after the auction
  // closes.
  ReleaseBatch();
}

void VRN_SellsHandle::AskBid(int32_t channel) {
  if (channel < 0 || channel > 3) return;
  // Remembered because the prompt's answer carries no channel; BidEntered reads it back from here.
  ChosenChannel = static_cast<uint8_t>(channel);
  if (Channels[static_cast<size_t>(channel)].ItemId == 0 || SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskNumber(
      "请输入金额", 0,
      [](DialogContext, bool ok, int32_t amount) {
        if (AuctionWindow != nullptr) AuctionWindow->BidEntered(ok, amount);
      },
      this);
}

void VRN_SellsHandle::OpenChooser(int32_t channel) {
  if (channel < 0 || channel > 3) return;
  // Modality passes from the auction window to the chooser, so it is dropped here and claimed
  // again at the end.
  if (GameMenuHandler != nullptr && AuctionWindow != nullptr) GameMenuHandler->SetModal(false, AuctionWindow);
  if (AuctionChooser == nullptr) {
    // Made on first use and kept until the auction closes, so the tab and the scroll positions
    // last from one sale to the next.
    AuctionChooser = new VRN_SellsSelectObjForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(AuctionChooser);
  }
  ChosenChannel = static_cast<uint8_t>(channel);
  AuctionChooser->SelectTab(AuctionChooser->CurrentTab);
  AuctionChooser->SetVisible(true);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(AuctionChooser);
    GameMenuHandler->SetModal(true, AuctionChooser);
  }
}

// Gives back the reserved entries and empties the batch. With an empty batch it just sets the
// count to 0, so the closing paths can call it at any time.
void VRN_SellsHandle::ReleaseBatch() {
  for (AuctionBatchSlot& s : Batch) {
    if (s.ItemId == 0) continue;
    UnmarkReservedItem(s.ItemId, s.SecondKey, s.Extra);
    s = AuctionBatchSlot{};
  }
  BatchCount = 0;
}

// Empty slots match any item, so an empty batch gives true.
bool VRN_SellsHandle::IsSameBatchItem(uint16_t itemId, uint16_t secondKey, uint8_t extra) const {
  return std::all_of(Batch.begin(), Batch.end(), [&](const AuctionBatchSlot& s) {
    return s.ItemId == 0 || (s.ItemId == itemId && s.SecondKey == secondKey && s.Extra == extra);
  });
}

bool VRN_SellsHandle::IsEntryShown(int32_t page, int32_t index) {
  if (OwnRole == nullptr || page < 1 || page > 4 || index < 0 || index >= InventoryPage::Capacity) return false;
  return OwnRole->IsEntryUsable(page, index);
}

VRN_SellsHandle* OpenAuction() {
  if (AuctionHandle == nullptr) {
    AuctionHandle = new VRN_SellsHandle();
    // A closing that freed the last auction model is over: the new house's
    // entry updates count again.
    if (GameStage != nullptr) GameStage->AuctionClosing = 0;
  }
  return AuctionHandle;
}

void CloseAuction() {
  if (GameMenuHandler != nullptr) {
    if (AuctionWindow != nullptr) GameMenuHandler->SetModal(false, AuctionWindow);
    // Takes down a prompt that may still be waiting for a number belonging to this auction.
    if (SharedTextPrompt != nullptr) GameMenuHandler->ShowForm(SharedTextPrompt, false);
  }
  if (GameSender != nullptr) GameSender->SendCloseAuction();
  if (AuctionChooser != nullptr) {
    if (GameMenuHandler != nullptr) {
      GameMenuHandler->RemoveForm(AuctionChooser);
      // CloseAuction runs from the auction window's own close button, so the windows are taken out
      // of the handler and queued. Deleting one here would free it while its click is still being
      // handled.
      GameMenuHandler->QueueFree(AuctionChooser);
    } else {
      delete AuctionChooser;
    }
    AuctionChooser = nullptr;
  }
  if (AuctionWindow != nullptr) {
    AuctionWindow->SetVisible(false);
    if (GameMenuHandler != nullptr) {
      GameMenuHandler->RemoveForm(AuctionWindow);
      GameMenuHandler->QueueFree(AuctionWindow);
    } else {
      delete AuctionWindow;
    }
    AuctionWindow = nullptr;
  }
  // The destructor releases any unfinished batch. With nothing open this deletes null, which does
  // nothing, though the closing message above is still sent.
  delete AuctionHandle;
  AuctionHandle = nullptr;
}

// Frees the model and both windows at once and sends nothing to the server. Unlike CloseAuction it
// doesn't queue the windows, so it must not be called from a callback of one of them. They leave
// the menu handler first, so that it keeps no form that is about to be deleted.
void FreeAuctionWindows() {
  delete AuctionHandle;
  AuctionHandle = nullptr;
  if (GameMenuHandler != nullptr) {
    if (AuctionChooser != nullptr) GameMenuHandler->RemoveForm(AuctionChooser);
    if (AuctionWindow != nullptr) GameMenuHandler->RemoveForm(AuctionWindow);
  }
  delete AuctionChooser;
  AuctionChooser = nullptr;
  delete AuctionWindow;
  AuctionWindow = nullptr;
}
