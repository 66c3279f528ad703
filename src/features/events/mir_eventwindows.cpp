/*
 * Lets the player move items between two grids and sends what has gathered in the right one to the
 * server. OpenPocketBag makes the window and hands the records to Fill; after that, items clicked
 * or dropped into the right grid go through StoreCheck or TakeCheck, chosen by BagMode. The right
 * grid itself is the list: PendingItems reads it afresh for the checks, the free-slot count and
 * OkClick. StoredList keeps the records from Fill and is not changed by moves. OkClick packs the
 * list in the same 5-byte layout that Fill unpacks.
 */
#include "features/events/mir_eventwindows.h"

#include "chars/gk_role.h"
#include "features/shops/activated_items.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/mir_grid.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"

TMir_SuperPiLi* PocketBagWindow = nullptr;

namespace {

void BagNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

int32_t BagWeight(uint16_t id) {
  uint16_t index = 0;
  return GetItemRecord(id, index).Weight();
}

// The inventory's places.
constexpr int32_t kCarryPlaces = 300;
// The grids' place in the window and size.
constexpr int32_t kGridTop = 118, kLeftGridX = 23, kRightGridX = 264, kGridWidth = 202, kGridHeight = 185;

}  // namespace

TMir_SuperPiLi::TMir_SuperPiLi(uint8_t mode) : BagMode(mode) {
  SetBounds(170, 80, 520, 361);
  PicId = WidgetPicIndex("cwugon3");
  auto* ok = new Tgk_Button(this);
  ok->SetBounds(175, 300, 48, 20);
  ok->SetPicture("yes001");
  ok->OnClick = [this] { OkClick(); };
  auto* cancel = new Tgk_Button(this);
  cancel->SetBounds(300, 300, 48, 20);
  cancel->SetPicture("yes002");
  cancel->OnClick = [this] { CancelClick(); };
  auto* close = new Tgk_CloseButton(this);
  close->SetBounds(490, 15, 16, 16);
  close->PicId = WidgetPicIndex("cls002");
  close->OnClick = [this] {
    // A press does nothing once the global no longer names this window.
    if (PocketBagWindow == this) Close();
  };
  LeftGrid = new TMir_Grid(this);
  LeftGrid->SetBounds(kLeftGridX, kGridTop, kGridWidth, kGridHeight);
  if (BagMode == 1) {
    // The inventory copy: the four tabs of the inventory pages.
    LeftGrid->SetBackgroundPicture("market03");
    LeftGrid->Build(0, 0, 0, 0);
  } else {
    BuildContentsGrid(LeftGrid);
  }
  RightGrid = new TMir_Grid(this);
  RightGrid->SetBounds(kRightGridX, kGridTop, kGridWidth, kGridHeight);
  BuildContentsGrid(RightGrid);
  // Taken once here: moving items between the grids leaves the inventory itself unchanged, so
  // TakeCheck adds the list's weight to this figure. Without an own role it stays 0.
  if (OwnRole != nullptr) CarriedWeight = OwnRole->GetCarriedWeight();

  LeftGrid->OnCellRightClick = [this](int32_t id, int32_t key, int32_t extra, int32_t, int32_t cell,
                                      const std::string&) {
    LeftItemClicked(static_cast<uint16_t>(id), static_cast<uint16_t>(key), static_cast<uint8_t>(extra), cell);
  };
  RightGrid->OnCellRightClick = [this](int32_t id, int32_t key, int32_t extra, int32_t, int32_t cell,
                                       const std::string&) {
    RightItemClicked(static_cast<uint16_t>(id), static_cast<uint16_t>(key), static_cast<uint8_t>(extra), cell);
  };
  // The check before an item is dropped into the list; what comes back to
  // the left grid is always taken.
  RightGrid->OnItemDropIn = [this](int32_t id, int32_t key, int32_t extra, int32_t, int32_t, const std::string&) {
    // The key and extra matter only to the activated-item check of store mode. Take mode passes
    // false, which selects the counting and the wording for a drop.
    return BagMode == 1 ? StoreCheck(static_cast<uint16_t>(id), static_cast<uint16_t>(key), static_cast<uint8_t>(extra))
                        : TakeCheck(static_cast<uint16_t>(id), false);
  };

  auto* sort = new Tgk_Button(this);
  sort->SetBounds(236, 100, 12, 12);
  sort->SetPicture("scr009");
  sort->SetCaption("s");
  sort->OnClick = [this] { LeftGrid->SortCells(); };
}

void TMir_SuperPiLi::BuildContentsGrid(TMir_Grid* grid) {
  grid->SetBackgroundPicture("market03");
  grid->Build(5, 4, 1, 2);
  grid->AttachScrollBar(Rect{170, 0, 27, kGridHeight}, "scr001", Rect{174, 2, 18, 20}, "scr002",
                        Rect{174, kGridHeight - 22, 18, 20}, "scr003", Rect{171, 24, 24, 20}, kGridHeight - 44, 5);
}

void TMir_SuperPiLi::Fill(const std::string& records) {
  StoredList.clear();
  // The bound keeps each read inside the string: 12 bytes give two records and the last 2 are
  // ignored.
  for (size_t at = 0; at + 5 <= records.size(); at += 5) {
    const auto b = [&](size_t i) { return static_cast<uint8_t>(records[at + i]); };
    // Low byte first, so 0x10 0x27 is 0x2710 = 10000. The cast in b keeps bytes from 0x80 up from
    // turning negative where char is signed.
    const BagItem item{static_cast<uint16_t>(b(0) | (b(1) << 8)), static_cast<uint16_t>(b(2) | (b(3) << 8)), b(4)};
    StoredList.push_back(item);
    if (BagMode == 2) LeftGrid->PutItem(1, item.ItemId, item.SecondKey, item.Extra, 0);
  }
  RecountFreeSlots();
}

int32_t TMir_SuperPiLi::PendingCount() const { return static_cast<int32_t>(PendingItems().size()); }

// Cells[0] is the page that PutItem and RemoveItem call page 1. A cell with item id 0 is empty and
// is skipped; a missing grid or one without pages gives an empty list.
std::vector<BagItem> TMir_SuperPiLi::PendingItems() const {
  std::vector<BagItem> out;
  if (RightGrid == nullptr || RightGrid->Cells.empty()) return out;
  for (const GridCell& c : RightGrid->Cells[0])
    if (c.ItemId != 0)
      out.push_back({static_cast<uint16_t>(c.ItemId), static_cast<uint16_t>(c.SecondKey), c.Extra});
  return out;
}

void TMir_SuperPiLi::RecountFreeSlots() {
  // 30 stored and 5 listed items leave 65. Paint shows the figure in store mode, where the listed
  // items come on top of the stored ones.
  FreeSlots = kCapacity - static_cast<int32_t>(StoredList.size()) - PendingCount();
}

bool TMir_SuperPiLi::IsStorable(uint16_t id) {
  // These ids pass before the table is read, so their trade class has no say.
  if (id >= 58404 && id <= 58406) return true;
  uint16_t index = 0;
  // The trade class decides whether an item may be stored.
  const uint8_t tradeClass = GetItemRecord(id, index).TradeClass();
  return tradeClass != 4 && tradeClass != 8 && tradeClass != 12 && id != 40943;
}

bool TMir_SuperPiLi::StoreCheck(uint16_t id, uint16_t key, uint8_t extra) {
  // Listed items count as if already stored: 60 stored and 39 listed let one more in, 60 and 40
  // refuse it.
  if (static_cast<int32_t>(StoredList.size()) + PendingCount() >= kCapacity) {
    BagNotice("数量过多");
    return false;
  }
  if (!IsStorable(id)) {
    BagNotice("此物品不可存放");
    return false;
  }
  // RefuseActivatedItem answers true to refuse, hence the negation. It is asked last, once
  // capacity and class have passed.
  return !RefuseActivatedItem(id, key, extra);
}

int32_t TMir_SuperPiLi::TakeListWeight() const {
  int32_t w = 0;
  for (const BagItem& p : PendingItems()) w += BagWeight(p.ItemId);
  return w;
}

bool TMir_SuperPiLi::TakeCheck(uint16_t id, bool rightClick) {
  if (OwnRole == nullptr) return false;
  const Tgk_Role& role = *OwnRole;
  // Listed items are not in the inventory yet, so their weight is added to the carried weight
  // here. Reaching the maximum exactly is allowed: with 900 carried, 60 listed and a maximum of
  // 1000, an item of 40 passes and one of 41 is refused.
  TakeWeight = TakeListWeight();
  if (CarriedWeight + TakeWeight + BagWeight(id) > role.GetMaxLoad()) {
    BagNotice(rightClick ? "身上负重已满" : "负重不足");
    return false;
  }
  const int32_t pending = PendingCount();
  // Both forms stop at the same total: 299 places carried and listed let one more in, 300 do not.
  // What differs is the flag given to CountCarriedItems.
  const bool full = rightClick ? role.CountCarriedItems(false) + pending >= kCarryPlaces
                               : role.CountCarriedItems(true) + pending + 1 > kCarryPlaces;
  if (full) {
    BagNotice("空间不足");
    return false;
  }
  return true;
}

void TMir_SuperPiLi::LeftItemClicked(uint16_t id, uint16_t key, uint8_t extra, int32_t cellIndex) {
  const bool ok = BagMode == 1 ? StoreCheck(id, key, extra) : TakeCheck(id, true);
  if (!ok) return;
  // The clicked cell is tried first, then -1 in its place. If both fail, nothing is added on the
  // right, which keeps an item from standing in both grids. Page() counts from 0 and RemoveItem
  // from 1, hence the + 1.
  if (!LeftGrid->RemoveItem(id, key, extra, LeftGrid->Page() + 1, cellIndex) &&
      !LeftGrid->RemoveItem(id, key, extra, LeftGrid->Page() + 1, -1))
    return;
  RightGrid->PutItem(1, id, key, extra, 0);
  RecountFreeSlots();
}

void TMir_SuperPiLi::ReturnToLeft(uint16_t id, uint16_t key, uint8_t extra) {
  // The inventory copy takes it on the tab of its class; the bag's contents
  // have one page.
  if (BagMode == 1)
    LeftGrid->AddItemByClass(id, key, extra, 0, 1);
  else
    LeftGrid->PutItem(1, id, key, extra, 0);
}

void TMir_SuperPiLi::RightItemClicked(uint16_t id, uint16_t key, uint8_t extra, int32_t cellIndex) {
  // The removal has to succeed before the item is put back, or the left grid would gain an item
  // that the list never gave up.
  if (!RightGrid->RemoveItem(id, key, extra, 1, cellIndex) && !RightGrid->RemoveItem(id, key, extra, 1, -1)) return;
  ReturnToLeft(id, key, extra);
  RecountFreeSlots();
}

void TMir_SuperPiLi::OkClick() {
  if (BagMode != 1 && BagMode != 2) return;
  const std::vector<BagItem> pending = PendingItems();
  if (!pending.empty()) {
    std::string data;
    for (const BagItem& p : pending) {
      data += static_cast<char>(p.ItemId & 0xFF);
      data += static_cast<char>(p.ItemId >> 8);
      data += static_cast<char>(p.SecondKey & 0xFF);
      data += static_cast<char>(p.SecondKey >> 8);
      data += static_cast<char>(p.Extra);
    }
    if (GameSender != nullptr) GameSender->SendGameTableCommand(BagMode == 1 ? 173 : 174, data);
    // The flag is set at once from what stays in the left grid, without waiting for the server's
    // answer; one filled cell is enough for 1. Store mode leaves it alone.
    if (BagMode == 2 && OwnRole != nullptr) {
      bool left = false;
      if (!LeftGrid->Cells.empty())
        for (const GridCell& c : LeftGrid->Cells[0]) left = left || c.ItemId != 0;
      OwnRole->BagHoldsItems = left ? 1 : 0;
    }
  }
  if (PocketBagWindow == this) Close();
}

void TMir_SuperPiLi::CancelClick() {
  // Item by item rather than by class: the bag's contents have one page,
  // where a move by class would lose the items of the other classes.
  for (const BagItem& p : PendingItems()) {
    // The loop walks the copy made by PendingItems, so emptying the grid does not disturb it. The
    // copy holds no cell numbers, hence the -1.
    RightGrid->RemoveItem(p.ItemId, p.SecondKey, p.Extra, 1, -1);
    ReturnToLeft(p.ItemId, p.SecondKey, p.Extra);
  }
  RecountFreeSlots();
}

void TMir_SuperPiLi::Close() { CloseModalHeldForm(PocketBagWindow); }

void TMir_SuperPiLi::Paint(Surface& t) {
  if (WidgetPics != nullptr && PicId >= 0) {
    WidgetPics->DrawPic(PicId, t, Left, Top, true);
    // The panel strips under the grids, copied from the background.
    struct Strip {
      int32_t top, bottom, at;
    };
    // Each entry gives the source rows and the height they are drawn at. Rows 125 to 150 are used
    // twice, at 85 and at 110, which makes one unbroken band from 85 to 135.
    static constexpr Strip kStrips[] = {{125, 150, 85}, {125, 150, 110}, {195, 230, 157}, {271, 311, 225}};
    for (const Strip& s : kStrips) {
      WidgetPics->DrawPicRect(PicId, t, Left + 27, Top + s.at, Rect{27, s.top, 247, s.bottom}, true);
      WidgetPics->DrawPicRect(PicId, t, Left + 270, Top + s.at, Rect{270, s.top, 487, s.bottom}, true);
    }
  }
  const auto title = [&](int32_t x, const char* text) {
    DrawWidgetText(t, {2, Left + x, Top + 50, 0, 0x0000, 0x001F, 244, 20, text, false});
  };
  if (BagMode == 1) {
    title(330, "存放物品");
    DrawWidgetText(t, {0, Left + 330, Top + 101, 0, 0x0841, 0, 200, 16, "剩余空间：" + std::to_string(FreeSlots), true});
  } else {
    title(106, "百纳袋");
    title(330, "取出物品");
  }
}

void TMir_SuperPiLi::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  RenderSelfAndChildren(h);
}

void OpenPocketBag(uint8_t mode, const std::string& records) {
  // The open window has to close before the global is overwritten, because its own Close works
  // through that global.
  if (PocketBagWindow != nullptr) PocketBagWindow->Close();
  PocketBagWindow = new TMir_SuperPiLi(mode);
  PopupModalForm(PocketBagWindow);
  // Fill comes after the constructor because in take mode it puts the items into the left grid
  // made there.
  PocketBagWindow->Fill(records);
}
