/*
 * Runs both sides of a house's selling stall. ShowSellingStall decodes the server's list and hands
 * it to the keeper's or the visitor's window, depending on who is looking. On the keeper's side a
 * press on an inventory cell or a stall row stores the item in HouseState and opens an input or
 * confirm form, so HouseState has to be filled before the form opens. On the visitor's side
 * presses mark entries as selected, and the basket and total are rebuilt from those marks before
 * Buy packs them for sending. HouseState's SaleCount is the list length both windows read.
 */
#include "features/housing/houses/qel_chandleryform.h"

#include <algorithm>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/housing/houses/house_form_look.h"
#include "features/housing/houses/qel_inputform.h"
#include "features/housing/houses/qel_okcancelform.h"
#include "features/housing/qel_homeattform.h"
#include "features/housing/qel_homehandle.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "text/character_form.h"
#include "ui/form_closing.h"
#include "ui/game_tick.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_scrollbar.h"
#include "ui/mir_textinputform.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "windows/gk_iteminfoform.h"
#include "windows/gk_noteform.h"

Tqel_ChandleryForm* SellingStallKeeperWindow = nullptr;
Tqel_Chandlery_BuyerForm* SellingStallBuyerWindow = nullptr;

namespace {

// The map's own character id comes first, then the role's; 0 stands for neither being loaded.
int32_t StallOwnId() {
  if (MapCharacters != nullptr) return MapCharacters->OwnId();
  return OwnRole != nullptr ? OwnRole->Id : 0;
}

uint32_t StallOwnMoney() { return OwnRole != nullptr ? OwnRole->Money : 0; }

// Pages count from 1 and indexes from 0. The index is checked against the page's capacity and not
// its length, so callers still have to test for an item id of 0.
const InventoryEntry* KeeperEntry(int32_t page, int32_t index) {
  if (OwnRole == nullptr || page < 1 || page > 4 || index < 0 || index >= InventoryPage::Capacity) return nullptr;
  return &OwnRole->Pages[page - 1].Entries[index];
}

// The clamp keeps a bad length from giving the scroll bar a range outside the page.
int32_t KeeperPageLength(int32_t page) {
  if (OwnRole == nullptr || page < 1 || page > 4) return 0;
  return std::clamp(OwnRole->Pages[page - 1].Length, 0, InventoryPage::Capacity);
}

void FillVisible(int32_t count, int32_t top, int32_t& visible) { visible = count < top + 10 ? count : 10; }

// A stall row's number, name and price; under the mouse the name and price
// are yellow on red.
void DrawStallRow(Surface& target, int32_t numberX, int32_t nameX, int32_t priceX, int32_t y, int32_t number,
                  const StallItemEntry& entry, bool hovered) {
  DrawHouseText(target, numberX, y, 0xFFFF, std::to_string(number));
  if (hovered) {
    DrawHouseTextOn(target, nameX, y, 0xFFE0, 0xF800, entry.Name);
    DrawHouseTextOn(target, priceX, y, 0xFFE0, 0xF800, std::to_string(entry.Price));
  } else {
    DrawHouseText(target, nameX, y, 0xFFFF, entry.Name);
    DrawHouseText(target, priceX, y, 0xFFFF, std::to_string(entry.Price));
  }
}

}  // namespace

// ---- the inventory cells --------------------------------------------------------------

Tqel_ItemImage::Tqel_ItemImage(Tgk_GrBasic* parent, int32_t column, int32_t row)
    : Tgk_Image(parent), Column(column), Row(row) {
  SetBounds(84 + 40 * column, 111 + 40 * row, 36, 36);
  SetVisible(true);
  Enabled = 1;
}

// The tab's top row shifts the whole grid: with top 2, the cell in row 3, column 4 shows (2 + 3) *
// 5 + 4 = 29.
int32_t Tqel_ItemImage::EntryIndex() const {
  const Tqel_ChandleryForm* w = SellingStallKeeperWindow;
  const int32_t tab = w != nullptr ? w->CurrentTab : 1;
  // The clamp keeps the array access in range even if CurrentTab is not 1..4.
  const int32_t top = w != nullptr ? w->TabTop[static_cast<size_t>(std::clamp(tab, 1, 4) - 1)] : 0;
  const int32_t i = (top + Row) * 5 + Column;
  // A full page can scroll until row 102 is on top; its last cell is 514, and the grid rows below
  // it get -1.
  return i >= 0 && i <= 514 ? i : -1;
}

void Tqel_ItemImage::Paint(Surface& target) {
  // Not while the icon is dragged: the window manager draws it at the mouse.
  if (Dragging != 0) return;
  // Reset on each paint, so a cell whose item has gone counts as empty again before the early
  // return below.
  Empty = 1;
  PicId = 0;
  const int32_t tab = SellingStallKeeperWindow != nullptr ? SellingStallKeeperWindow->CurrentTab : 1;
  const int32_t i = EntryIndex();
  const InventoryEntry* e = KeeperEntry(tab, i);
  if (e == nullptr || e->ItemId == 0 || OwnRole == nullptr || !OwnRole->IsEntryUsable(tab, i)) return;
  Empty = 0;
  PicId = e->ItemId;
  const WidgetPoint at = ScreenPos();
  if (WidgetPics != nullptr) WidgetPics->DrawIcon(target, at.x, at.y, e->ItemId, e->SecondKey, true);
  // The info shows once the mouse has rested here for more than 400 ticks. Clearing Hovered makes
  // it show once per stay instead of on each paint.
  if (Hovered != 0 && GetGameTick() - HoverStart > 400) {
    Hovered = 0;
    if (ItemInfoPopup != nullptr) ItemInfoPopup->ShowItemInfo(e->ItemId, e->SecondKey, e->Extra, at.x, at.y, -1);
  }
}

void Tqel_ItemImage::MouseEnter(int32_t x, int32_t y) {
  Tgk_Image::MouseEnter(x, y);
  // The start tick is kept if the cell is entered again while already hovered, so the wait does
  // not begin anew.
  if (Hovered == 0) {
    Hovered = 1;
    HoverStart = GetGameTick();
  }
}

void Tqel_ItemImage::MouseLeave(int32_t x, int32_t y) {
  Tgk_Image::MouseLeave(x, y);
  Hovered = 0;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetPopup(nullptr);
}

void Tqel_ItemImage::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  // SaleStallOpen is set by the keeper window's ShowForm and cleared by its CloseForm, so cells
  // refuse presses outside that time.
  if (HouseState == nullptr || HouseState->SaleStallOpen == 0) return LogNotice("你不是贩卖摊主人 无法点选此栏位");
  // The icon is picked up as from any item picture (an empty cell stays).
  Tgk_Image::MouseDown(shift, x, y);
  // Stops the pending item info from popping up over the price form.
  Hovered = 0;
  if (GameCursor != nullptr) GameCursor->QuickSlot = 255;
  const int32_t tab = SellingStallKeeperWindow != nullptr ? SellingStallKeeperWindow->CurrentTab : 1;
  const int32_t i = EntryIndex();
  if (i < 0) throw RangeError("selling stall: an inventory index beyond 514");
  const InventoryEntry* e = KeeperEntry(tab, i);
  // An empty or unusable cell has nothing to price.
  if (e == nullptr || e->ItemId == 0 || OwnRole == nullptr || !OwnRole->IsEntryUsable(tab, i)) return;
  // The item goes into HouseState before the form opens. Mode 5 is also what the keeper window's
  // Paint tests before it draws the stall list.
  HouseState->SaleItemId = e->ItemId;
  HouseState->SaleItemKey = e->SecondKey;
  HouseState->SaleItemExtra = e->Extra;
  HouseState->InputMode = 5;
  Tqel_InPutForm::Open();
}

// ---- the keeper's window -------------------------------------------------------------

Tqel_ChandleryForm::Tqel_ChandleryForm() {
  SetBounds(150, 30, 625, 414);
  SetVisible(true);
  static const char* const kTabs[4] = {"tab001", "tab002", "tab003", "tab004"};
  for (int32_t k = 1; k <= 4; ++k) {
    auto* t = new Tgk_TabButton(this);
    t->SetBounds(31 + 50 * k, 85, 56, 20);
    t->SetPicture(HouseButtonPicture(kTabs[k - 1]));
    t->Tag = k;
    // k is captured by value, so each tab keeps its own number after the loop has ended.
    t->OnClick = [this, k] {
      CurrentTab = k;
      TabClicked();
    };
    Tabs[static_cast<size_t>(k - 1)] = t;
  }
  Tabs[0]->SetSelected(true);
  // Cells are stored row by row, so the cell at column 2 of row 1 is number 7.
  for (int32_t j = 0; j < 4; ++j)
    for (int32_t i = 0; i < 5; ++i) Cells[static_cast<size_t>(j * 5 + i)] = new Tqel_ItemImage(this, i, j);
  ScrollBar = new Tgk_ScrollBar(this);
  ScrollBar->SetBounds(285, 101, 26, 166);
  ScrollBar->SetPictures("scr001", "scr002", "scr003");
  // The position goes into the current tab's slot, which lets each tab keep its own scroll place.
  ScrollBar->OnChange = [this] { TabTop[static_cast<size_t>(CurrentTab - 1)] = ScrollBar->Position; };
  CloseButton = AddHouseButton(this, 573, 43, 16, 16, "cls002", [] { CloseForm(); });
  AddHouseButton(this, 569, 85, 16, 20, "pad002", [this] { ListUp(); });
  AddHouseButton(this, 569, 333, 16, 20, "pad003", [this] { ListDown(); });
  Thumb = AddHouseThumb(
      this, 564, 109, 310, [this] { ThumbDragged(); }, [this] { SyncThumb(); });
}

void Tqel_ChandleryForm::ShowForm() {
  ListCount = HouseState != nullptr ? HouseState->SaleCount : 0;
  FillVisible(ListCount, TopRow, VisibleRows);
  ShowModalForm(this);
  // From here on the inventory cells accept presses.
  if (HouseState != nullptr) HouseState->SaleStallOpen = 1;
}

void Tqel_ChandleryForm::AddEntry(const std::string& name, uint16_t itemId, uint16_t key, uint8_t extra,
                                  int32_t itemPrice, int32_t price) {
  for (StallItemEntry& e : Entries) {
    if (e.Used == 1) continue;
    // The slot is reset first so that nothing from an earlier entry, such as its Selected mark,
    // stays behind.
    e = StallItemEntry{};
    e.Name = CutGbk(name, 10);
    e.ItemId = itemId;
    e.SecondKey = key;
    e.Extra = extra;
    e.ItemPrice = itemPrice;
    e.Price = price;
    e.Used = 1;
    if (HouseState != nullptr) ++HouseState->SaleCount;
    // SaleCount has already risen, so with three items on sale the new one gets position 4. This
    // equals its slot number as long as the used slots have no gaps.
    e.Position = HouseState != nullptr ? HouseState->SaleCount : 0;
    UpdateList();
    return;
  }
  throw RangeError("selling stall: more than 30 items");
}

void Tqel_ChandleryForm::RemoveEntry(int32_t k) {
  if (k >= 1 && k <= 29) {
    // Stops at p = 28, since each step reads slot p + 1. Taking out position 3 of 5 moves the old
    // 4 and 5 into positions 3 and 4.
    for (size_t p = static_cast<size_t>(k - 1); p + 1 < kEntries; ++p) {
      Entries[p] = Entries[p + 1];
      Entries[p].Position = static_cast<uint8_t>(p + 1);
    }
    // After the shift the last slot would still repeat the one before it, so it is emptied.
    Entries[kEntries - 1] = StallItemEntry{};
    Entries[kEntries - 1].Position = 30;
  }
  if (HouseState != nullptr && HouseState->SaleCount > 0) --HouseState->SaleCount;
  // The list is one shorter, so the top row moves back by one to keep a scrolled list from running
  // past its end.
  if (TopRow != 0) --TopRow;
  UpdateList();
}

void Tqel_ChandleryForm::UpdateList() {
  ListCount = HouseState != nullptr ? HouseState->SaleCount : 0;
  VisibleRows = TopRow + 10 <= ListCount ? 10 : ListCount;
}

void Tqel_ChandleryForm::CloseForm() {
  // Without a window nothing is closed and no leave message goes out.
  if (SellingStallKeeperWindow == nullptr) return;
  CloseModalHeldForm(SellingStallKeeperWindow);
  if (HouseState != nullptr) HouseState->SaleStallOpen = 0;
  if (GameSender != nullptr) GameSender->SendSellingStallLeave();
}

void Tqel_ChandleryForm::TabClicked() {
  // Comparing each tab with CurrentTab leaves exactly one selected; CurrentTab must therefore be
  // set before this runs, as the tab's OnClick does.
  for (int32_t k = 1; k <= 4; ++k) Tabs[static_cast<size_t>(k - 1)]->SetSelected(k == CurrentTab);
  UpdateTabRanges();
}

void Tqel_ChandleryForm::UpdateTabRanges() {
  for (int32_t k = 1; k <= 4; ++k) {
    const size_t t = static_cast<size_t>(k - 1);
    // The highest top row is the last row holding entries: 23 entries give (23 + 4) / 5 - 1 = 4.
    // An empty page would give -1, which max raises to 0.
    TabHighest[t] = std::max(0, (KeeperPageLength(k) + 4) / 5 - 1);
    // A page that has become shorter pulls its stored top row back into range.
    TabTop[t] = std::min(TabTop[t], TabHighest[t]);
  }
  const size_t c = static_cast<size_t>(std::clamp(CurrentTab, 1, 4) - 1);
  if (ScrollBar != nullptr) ScrollBar->SetRange(0, TabHighest[c], TabTop[c]);
}

void Tqel_ChandleryForm::ListUp() {
  if (TopRow >= 1) --TopRow;
  SyncThumb();
}

void Tqel_ChandleryForm::ListDown() {
  // With ten rows or fewer the limit is 0 or below, so the list stays at the top.
  if (TopRow < ListCount - 10) ++TopRow;
  SyncThumb();
}

void Tqel_ChandleryForm::ThumbDragged() {
  if (Thumb != nullptr) TopRow = HouseThumbTopRow(*Thumb, ListCount, kRowsShown, TopRow);
}

void Tqel_ChandleryForm::SyncThumb() {
  if (Thumb != nullptr) PlaceHouseThumb(*Thumb, ListCount, kRowsShown, TopRow);
}

Rect Tqel_ChandleryForm::RowRect(int32_t i) const {
  // Screen coordinates of a row's name. Rows are 27 apart but 16 high, so a press in the gap
  // between two rows hits neither; row 2 spans Top + 141 to Top + 157.
  return Rect{Left + 395, Top + 87 + 27 * i, Left + 500, Top + 103 + 27 * i};
}

void Tqel_ChandleryForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (HouseState == nullptr) return;
  // Set before the row test, so it changes even when the press hits no row.
  HouseState->ConfirmMode = 5;
  for (int32_t i = 0; i < VisibleRows; ++i) {
    if (!RowRect(i).Contains(x, y)) continue;
    const int32_t e = TopRow + i;
    if (e < 0 || e >= static_cast<int32_t>(kEntries) || Entries[static_cast<size_t>(e)].Used == 0) return;
    SelectedEntry = e;
    HouseState->SaleItemName = Entries[static_cast<size_t>(e)].Name;
    HouseState->SaleItemId = Entries[static_cast<size_t>(e)].ItemId;
    // Slots count from 1 while entry indexes count from 0: with TopRow 4, a press on the second
    // visible row picks entry 5 and stores slot 6.
    HouseState->SaleSlot = static_cast<uint8_t>(e + 1);
    Tqel_OkCancelForm::Open();
    return;
  }
}

void Tqel_ChandleryForm::Paint(Surface& target) {
  PaintHouseBackground(target, *this, "home11");
  DrawHousePicture(target, "home20", Left + 500, Top + 82);
  DrawHouseTitle(target, Left + 256, Top + 20, 0x001F, "贩卖摊");
  DrawHouseText(target, Left + 350, Top + 62, 0xFFE0, "项目");
  DrawHouseText(target, Left + 410, Top + 62, 0xFFE0, "品    名");
  DrawHouseText(target, Left + 498, Top + 62, 0xFFE0, "金额");
  // The list shows while the keeper prices the stall's goods.
  if (HouseState == nullptr || HouseState->InputMode != 5) return;
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const int32_t e = TopRow + i;
    if (e < 0 || e >= static_cast<int32_t>(kEntries)) break;
    const StallItemEntry& entry = Entries[static_cast<size_t>(e)];
    const int32_t y = Top + 87 + 27 * i;
    DrawStallRow(target, Left + 350, Left + 395, Left + 498, y, e + 1, entry, HouseMouseIn(RowRect(i)));
  }
}

void Tqel_ChandleryForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }

// ---- the visitor's window ------------------------------------------------------------

Tqel_Chandlery_BuyerForm::Tqel_Chandlery_BuyerForm() {
  SetBounds(135, 58, 629, 417);
  SetVisible(true);
  // This button also frees the keeper's window that ShowForm may have made, while the leave button
  // closes just this one.
  CloseButton = AddHouseButton(this, 515, 36, 16, 16, "cls002", [] { CloseAll(); });
  BuyButton = AddHouseButton(this, 339, 359, 76, 30, "pad015", [this] { Buy(); });
  LeaveButton = AddHouseButton(this, 451, 359, 76, 30, "pad016", [] { Leave(); });
  AddHouseButton(this, 318, 71, 16, 20, "pad002", [this] { ListUp(); });
  AddHouseButton(this, 318, 317, 16, 20, "pad003", [this] { ListDown(); });
  Thumb = AddHouseThumb(
      this, 312, 95, 295, [this] { ThumbDragged(); }, [this] { SyncThumb(); });
  for (size_t k = 0; k < kMaxPicks; ++k) {
    // Two columns filled left to right: image 5 lands in column 1, row 2, at 488, 188.
    const auto i = static_cast<int32_t>(k % 2), j = static_cast<int32_t>(k / 2);
    auto* image = new Tqel_FurnitureItemImage(this, i, j);
    image->SetBounds(448 + 40 * i, 108 + 40 * j, 36, 36);
    PurchaseImages[k] = image;
  }
  // Claims the slots for this window; Leave sets SlotsOwner to 1 when it closes.
  if (HouseState != nullptr) {
    HouseState->SlotsOwner = 3;
    HouseState->SlotsReady = 1;
  }
}

void Tqel_Chandlery_BuyerForm::ShowForm() {
  // The handlers of the keeper's answers write into the keeper's window.
  if (SellingStallKeeperWindow == nullptr) SellingStallKeeperWindow = new Tqel_ChandleryForm();
  ListCount = HouseState != nullptr ? HouseState->SaleCount : 0;
  FillVisible(ListCount, TopRow, VisibleRows);
  ShowModalForm(this);
}

void Tqel_Chandlery_BuyerForm::RebuildPurchases() {
  Purchases.clear();
  PurchaseTotal = 0;
  // Walking the entries gives the basket in stall order, whatever order they were picked in. A
  // negative price adds nothing to the total.
  for (const StallItemEntry& e : Entries)
    if (e.Used != 0 && e.Selected != 0 && Purchases.size() < kMaxPicks) {
      Purchases.push_back(e);
      PurchaseTotal += static_cast<uint32_t>(std::max(0, e.Price));
    }
}

void Tqel_Chandlery_BuyerForm::PickEntry(int32_t e) {
  if (e < 0 || e >= static_cast<int32_t>(kEntries)) return;
  // Set before the checks, so Paint marks the pressed row even if the pick is refused.
  LastClicked = e;
  StallItemEntry& entry = Entries[static_cast<size_t>(e)];
  // A press on an entry already picked does not drop it; it goes straight to the rebuild.
  if (entry.Selected == 0) {
    size_t picked = 0;
    for (const StallItemEntry& x : Entries) picked += x.Selected != 0 ? 1 : 0;
    // Summed in 64 bits, since a price near the 32-bit limit could wrap round and slip under the
    // checks. With 5,900,000 picked, a price of 100,000 still fits and 200,000 is refused.
    const uint64_t total = static_cast<uint64_t>(PurchaseTotal) + static_cast<uint64_t>(std::max(0, entry.Price));
    if (picked >= kMaxPicks) return LogNotice("你已经超过收购数量");
    if (total > StallOwnMoney() || total > kMaxTotal) {
      LogNotice("你的金钱不足或购买金额超过6百万  此物品将不被列入");
    } else {
      entry.Selected = 1;
    }
  }
  // Every press but the thirteenth pick rebuilds the list from the picks,
  // so a basket emptied by the buy button holds the picks again.
  RebuildPurchases();
}

void Tqel_Chandlery_BuyerForm::PurchaseFailed(const std::vector<uint8_t>& positions) {
  for (uint8_t p : positions) {
    // Positions count from 1, so 0 is as invalid as 31.
    if (p < 1 || p > kEntries) throw RangeError("selling stall: a stall position outside 1..30");
    for (StallItemEntry& e : Entries)
      if (e.Position == p) e.Selected = 0;
  }
  // The total follows what is still picked; the basket is empty.
  RebuildPurchases();
  // Buy then has nothing to send until a press in the window rebuilds the basket from the
  // remaining picks.
  Purchases.clear();
}

void Tqel_Chandlery_BuyerForm::Buy() {
  if (Purchases.empty()) return;
  std::string data;
  for (const StallItemEntry& e : Purchases) {
    // Six bytes per item, the two-byte values low byte first, so item 0x0102 goes out as 02 01.
    // Twelve picks make 72 bytes.
    data += static_cast<char>(e.Position);
    data += static_cast<char>(e.ItemId & 0xFF);
    data += static_cast<char>(e.ItemId >> 8);
    data += static_cast<char>(e.SecondKey & 0xFF);
    data += static_cast<char>(e.SecondKey >> 8);
    data += static_cast<char>(e.Extra);
  }
  // Emptied before sending, so a second click on the button sends nothing. The Selected marks and
  // the total stay.
  Purchases.clear();
  if (GameSender != nullptr) GameSender->SendSellingStallBuy(data);
}

void Tqel_Chandlery_BuyerForm::Leave() {
  if (SellingStallBuyerWindow == nullptr) return;
  if (HouseState != nullptr) HouseState->SlotsOwner = 1;
  CloseModalHeldForm(SellingStallBuyerWindow);
  if (GameSender != nullptr) GameSender->SendSellingStallLeave();
}

void Tqel_Chandlery_BuyerForm::CloseAll() {
  Leave();
  // The keeper's window held unseen for the visitor goes with it.
  FreeHeldForms(SellingStallKeeperWindow);
}

void Tqel_Chandlery_BuyerForm::ListUp() {
  if (TopRow >= 1) --TopRow;
  SyncThumb();
}

void Tqel_Chandlery_BuyerForm::ListDown() {
  if (TopRow < ListCount - 10) ++TopRow;
  SyncThumb();
}

void Tqel_Chandlery_BuyerForm::ThumbDragged() {
  if (Thumb != nullptr) TopRow = HouseThumbTopRow(*Thumb, ListCount, kRowsShown, TopRow);
}

void Tqel_Chandlery_BuyerForm::SyncThumb() {
  if (Thumb != nullptr) PlaceHouseThumb(*Thumb, ListCount, kRowsShown, TopRow);
}

Rect Tqel_Chandlery_BuyerForm::RowRect(int32_t i) const {
  return Rect{Left + 135, Top + 79 + 27 * i, Left + 224, Top + 95 + 27 * i};
}

void Tqel_Chandlery_BuyerForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  // The house owner can look at the stall but not pick from it.
  if (HouseState != nullptr && StallOwnId() == HouseState->CurOwnerId)
    return LogNotice("你是贩卖摊主人 无法点选此栏位");
  for (int32_t i = 0; i < VisibleRows; ++i)
    if (RowRect(i).Contains(x, y)) return PickEntry(TopRow + i);
  // A press outside the rows still rebuilds the basket, which refills it after Buy or
  // PurchaseFailed has emptied it.
  RebuildPurchases();
}

void Tqel_Chandlery_BuyerForm::Paint(Surface& target) {
  PaintHouseBackground(target, *this, "home12");
  DrawHousePicture(target, "home19", Left + 330, Top + 59);
  DrawHousePicture(target, "home20", Left + 248, Top + 66);
  DrawHouseTitle(target, Left + 256, Top + 20, 0x001F, "贩卖摊");
  DrawHouseText(target, Left + 90, Top + 50, 0xFFE0, "项目");
  DrawHouseText(target, Left + 158, Top + 50, 0xFFE0, "品    名");
  DrawHouseText(target, Left + 248, Top + 50, 0xFFE0, "金额");
  DrawHouseText(target, Left + 98, Top + 362, 0x0015, "身上金额");
  DrawHouseText(target, Left + 178, Top + 362, 0x0015, std::to_string(StallOwnMoney()));
  DrawHouseText(target, Left + 354, Top + 79, 0x0015, "购买金额");
  DrawHouseText(target, Left + 434, Top + 79, 0x0015, std::to_string(PurchaseTotal));
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const int32_t e = TopRow + i;
    if (e < 0 || e >= static_cast<int32_t>(kEntries)) break;
    const StallItemEntry& entry = Entries[static_cast<size_t>(e)];
    const int32_t y = Top + 79 + 27 * i;
    DrawStallRow(target, Left + 92, Left + 135, Left + 243, y, e + 1, entry, HouseMouseIn(RowRect(i)));
    // Drawn after the row, or the row's own white name would cover the yellow one.
    if (e == LastClicked || entry.Selected != 0) DrawHouseText(target, Left + 135, y, 0xFFE0, entry.Name);
  }
}

void Tqel_Chandlery_BuyerForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }

// ---- the stall list ---------------------------------------------------------------------

void ShowSellingStall(const std::string& records) {
  // Both length checks come before anything is changed, so a bad message leaves the open window
  // and SaleCount as they were. An empty string passes and opens an empty stall.
  if (records.size() % 9 != 0) throw RangeError("selling stall: a record cut short");
  if (records.size() / 9 > Tqel_ChandleryForm::kEntries) throw RangeError("selling stall: more than 30 items");
  const bool keeper = HouseState != nullptr && HouseState->OwnIsKeeper();
  std::array<StallItemEntry, Tqel_ChandleryForm::kEntries> entries{};
  const auto* p = reinterpret_cast<const uint8_t*>(records.data());
  uint8_t count = 0;
  for (size_t at = 0; at < records.size(); at += 9, ++count) {
    StallItemEntry& e = entries[count];
    e.ItemId = static_cast<uint16_t>(p[at] | p[at + 1] << 8);
    e.SecondKey = static_cast<uint16_t>(p[at + 2] | p[at + 3] << 8);
    e.Extra = p[at + 4];
    // Each byte is widened to unsigned before shifting, so a top byte of 0x80 or more does not
    // overflow an int. Such a price turns negative and counts as 0 in the visitor's total.
    e.Price = static_cast<int32_t>(static_cast<uint32_t>(p[at + 5]) | static_cast<uint32_t>(p[at + 6]) << 8 |
                                   static_cast<uint32_t>(p[at + 7]) << 16 | static_cast<uint32_t>(p[at + 8]) << 24);
    // An item missing from the table keeps an empty name and an ItemPrice of 0 but still takes its
    // row, so later positions stay right.
    if (const ItemRecord* item = RoleItemRecord(e.ItemId)) {
      e.Name = CutGbk(item->Name(), 10);
      e.ItemPrice = item->Price();
    }
    e.Used = 1;
    e.Position = static_cast<uint8_t>(count + 1);
  }
  // Must come before ShowForm, which reads the list length from SaleCount.
  if (HouseState != nullptr) HouseState->SaleCount = count;
  if (keeper) {
    Tqel_ChandleryForm* w = EnsureHeldForm(SellingStallKeeperWindow);
    // The index test keeps a window already in the handler from being added twice.
    if (GameMenuHandler != nullptr && GameMenuHandler->Forms.IndexOf(w) < 0) GameMenuHandler->AddForm(w);
    w->Entries = entries;
    w->ShowForm();
  } else {
    Tqel_Chandlery_BuyerForm* w = EnsureHeldForm(SellingStallBuyerWindow);
    w->Entries = entries;
    // The fresh entries carry no picks, so this empties the basket and sets the total to 0.
    w->RebuildPurchases();
    w->ShowForm();
  }
}
