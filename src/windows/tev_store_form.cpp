/*
 * Draws the NPC shop and turns presses on its cells, tabs and buttons into calls on ShopModel,
 * which holds the goods, baskets, totals and request flags. Cells keep no item data of their own:
 * each paint works out the index from the scroll row and reads the model again, so a changed
 * basket shows without a refresh call. The window itself keeps scroll positions and row counts,
 * which must be recounted through the Update functions when a list changes length. The close
 * button is refused while a request is outstanding; otherwise it frees the model first and then
 * the window.
 */
#include "windows/tev_store_form.h"

#include <algorithm>
#include <string>

#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "text/character_form.h"
#include "ui/game_tick.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_label.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_scrollbar.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_commandform.h"
#include "windows/gk_iteminfoform.h"
#include "windows/tev_store.h"
#include "world/gk_scenectrl.h"

TTev_Store_Form* ShopWindow = nullptr;

namespace {

// The pending value the command bar keeps while an organisation NPC's shop
// is open.
constexpr int32_t kOrganisationShop = 58204;

// Rounds up to full rows of five and adds three blank ones, so the last filled row can scroll to
// the top of the four visible rows. 12 entries give 16 / 5 + 3 = 6 rows and a furthest scroll of 6
// - 4 = 2, which puts entries 10 to 14 on top.
int32_t GridRows(int32_t n) { return (n + 4) / 5 + 3; }

Tgk_Button* ShopButton(Tgk_Form* parent, int32_t l, int32_t t, int32_t w, int32_t h, const char* pic) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(l, t, w, h);
  b->SetPicture(pic);
  return b;
}

Tgk_ScrollButton* ShopThumb(Tgk_Form* parent, int32_t left) {
  auto* s = new Tgk_ScrollButton(parent);
  s->SetBounds(left, TTev_Store_Form::kTrackTop, 26, 23);
  s->PicId = WidgetPicIndex("Scr003");
  s->Orientation = 1;
  s->SetTrackStart(TTev_Store_Form::kTrackTop);
  s->SetTrackEnd(TTev_Store_Form::kTrackBottom);
  return s;
}

Tgk_FixedLabel* ShopLabel(Tgk_Form* parent, int32_t l, int32_t t) {
  auto* label = new Tgk_FixedLabel(parent);
  label->SetBounds(l, t, 100, 16);
  label->SetFontColor(0xFFFF);
  // The back colour outlines the white digits.
  label->SetBackColor(0);
  label->SetAlignment(2);
  return label;
}

// Takes the pop-up down only when it is the item pop-up; one that belongs to something else stays.
void HideShopPopup() {
  if (GameMenuHandler != nullptr && ItemInfoPopup != nullptr && GameMenuHandler->Popup == ItemInfoPopup)
    GameMenuHandler->SetPopup(nullptr);
}

}  // namespace

// ---- cells ----

TTev_ItemImage::TTev_ItemImage(TTev_Store_Form* form, uint8_t grid, int32_t column, int32_t row)
    : Tgk_Image(form), Grid(grid), Column(column), Row(row), form_(form) {
  PicId = 0;
  SetEmpty(true);
}

// Lists run row by row, five to a row, offset by the scroll: column 3 of row 1 at scroll 2 is (2 +
// 1) * 5 + 3 = 18. Baskets are two wide and do not scroll, so their positions are 0 to 11.
int32_t TTev_ItemImage::ShownIndex() const {
  switch (Grid) {
    case 0: return (form_->InventoryScroll + Row) * 5 + Column;
    case 1: return (form_->GoodsScroll + Row) * 5 + Column;
    default: return Row * 2 + Column;
  }
}

// Clears the outputs first, so a cell without an item reports id 0 and price 0 even when it
// returns early.
bool TTev_ItemImage::ShownItem(uint16_t& itemId, uint16_t& key, int32_t& price, uint8_t* extra) const {
  itemId = 0;
  key = 0;
  price = 0;
  uint8_t shownExtra = 0;
  const TTev_Store* s = ShopModel;
  if (s == nullptr || OwnRole == nullptr) return false;
  const int32_t i = ShownIndex();
  auto goods = [&](int32_t index) {
    // The blank rows at the end of a full list lead past the array: 200 goods allow scroll 39,
    // whose bottom row ends at index 42 * 5 + 4 = 214.
    if (index < 0 || index >= TTev_Store::kMaxGoods) return;
    const ShopGoodsEntry& g = s->Goods[static_cast<size_t>(index)];
    itemId = g.ItemId, key = g.SecondKey, price = g.Price, shownExtra = g.Extra;
  };
  auto entry = [&](int32_t index) {
    const InventoryEntry* e = s->SellEntry(index);
    if (e == nullptr || e->ItemId == 0) return;
    itemId = e->ItemId, key = e->SecondKey, price = e->Value, shownExtra = e->Extra;
  };
  switch (Grid) {
    case 0:
      // SellPage counts from 0 while the role's check takes the page counted from 1. Entries
      // failing that check show as empty cells but keep their place in the grid.
      if (s->SellEntry(i) != nullptr && OwnRole->IsValuedEntryUsable(s->SellPage + 1, i)) entry(i);
      break;
    case 1:
      goods(i);
      break;
    case 2:
      // Basket slots hold numbers counted from 1, with 0 for a free slot, hence the test and the
      // step back to an index.
      if (s->BuyBasket[static_cast<size_t>(i)] != 0) goods(s->BuyBasket[static_cast<size_t>(i)] - 1);
      break;
    default:
      if (s->SellBasket[static_cast<size_t>(i)] != 0) entry(s->SellBasket[static_cast<size_t>(i)] - 1);
      break;
  }
  if (extra != nullptr) *extra = shownExtra;
  return itemId != 0;
}

// A press acts only when the grid belongs to the active tab, so pressing goods on the sell tab
// changes nothing. List indices go to the model counted from 1, basket positions from 0.
void TTev_ItemImage::PickItem() {
  TTev_Store* s = ShopModel;
  // The baskets stay frozen while a sell request waits for its answer.
  if (s == nullptr || s->Ready == 0) return;
  const int32_t i = ShownIndex();
  if (Grid == 0 && s->Tab == 1) s->AddToSellBasket(i + 1);
  if (Grid == 1 && s->Tab == 0) s->AddToBuyBasket(i + 1);
  if (Grid == 2 && s->Tab == 0) s->RemoveFromBuyBasket(i);
  if (Grid == 3 && s->Tab == 1) s->RemoveFromSellBasket(i);
  // The add and remove calls are followed by a new sum here, whether or not the basket accepted
  // the change.
  if (s->Tab == 1)
    s->SumSellBasket();
  else
    s->SumBuyBasket();
}

void TTev_ItemImage::AskQuantity() {
  TTev_Store* s = ShopModel;
  if (s == nullptr) return;
  if (Grid == 1 && s->Tab == 0) s->AskBuyQuantity(ShownIndex());
  if (Grid == 0 && s->Tab == 1) s->AskSellQuantity(ShownIndex());
}

void TTev_ItemImage::Paint(Surface& target) {
  uint16_t itemId = 0, key = 0;
  int32_t price = 0;
  uint8_t extra = 0;
  ShownItem(itemId, key, price, &extra);
  PicId = itemId;
  SetEmpty(itemId == 0);
  // An empty cell leaves before the hover test and its timer keeps running, so an item that
  // appears under a long-resting pointer opens its pop-up at once.
  if (itemId == 0) return;
  const WidgetPoint p = ScreenPos();
  if (WidgetPics != nullptr) WidgetPics->DrawIcon(target, p.x, p.y, itemId, key, true);
  if (Grid <= 1 && Hovering && TicksSince(EnterTick) > 400) {
    // Cleared so the pop-up opens once per stay; MouseEnter arms it again.
    Hovering = 0;
    if (ItemInfoPopup != nullptr) ItemInfoPopup->ShowItemInfo(itemId, key, extra, p.x, p.y, price);
  }
}

void TTev_ItemImage::MouseEnter(int32_t x, int32_t y) {
  Tgk_Image::MouseEnter(x, y);
  // A repeated enter must not restart the 400 ms wait.
  if (Hovering) return;
  Hovering = 1;
  EnterTick = FrameNow;
}

void TTev_ItemImage::MouseLeave(int32_t x, int32_t y) {
  Tgk_Image::MouseLeave(x, y);
  Hovering = 0;
  HideShopPopup();
}

void TTev_ItemImage::MouseDown(uint8_t, int32_t, int32_t) { PickItem(); }

void TTev_ItemImage::RightMouseDown(uint8_t, int32_t, int32_t) { AskQuantity(); }

// ---- the window ----

TTev_Store_Form::TTev_Store_Form() {
  SetBounds(50, 60, 737, 408);
  Enabled = 1;
  Background = WidgetPicIndex(ByScript("buy001", "buy001s"));
  // Compaction comes before the rows are counted and before a press can put entries in the sell
  // basket, because the basket stores positions on the page.
  if (OwnRole != nullptr) OwnRole->CompactInventory();
  if (ShopModel != nullptr) {
    // The page has to be known before UpdateInventoryRows below, which reads that page's length.
    ShopModel->SetSellPageFromGoods();
    GoodsRows = GridRows(ShopModel->GoodsCount);
  }
  UpdateInventoryRows();
  for (int32_t r = 0; r < kVisibleRows; ++r)
    for (int32_t c = 0; c < 5; ++c) {
      auto* inv = new TTev_ItemImage(this, 0, c, r);
      inv->SetBounds(72 + 40 * c, 128 + 40 * r, 36, 36);
      InventoryCells[static_cast<size_t>(r * 5 + c)] = inv;
      auto* goods = new TTev_ItemImage(this, 1, c, r);
      goods->SetBounds(320 + 40 * c, 128 + 40 * r, 36, 36);
      GoodsCells[static_cast<size_t>(r * 5 + c)] = goods;
    }
  // Buy and sell cells share the same rectangles; Render shows one set at a time, and the sell set
  // starts hidden because a new model begins on the buy tab.
  for (int32_t r = 0; r < 6; ++r)
    for (int32_t c = 0; c < 2; ++c) {
      auto* buy = new TTev_ItemImage(this, 2, c, r);
      buy->SetBounds(572 + 40 * c, 71 + 40 * r, 36, 36);
      BuyCells[static_cast<size_t>(r * 2 + c)] = buy;
      auto* sell = new TTev_ItemImage(this, 3, c, r);
      sell->SetBounds(572 + 40 * c, 71 + 40 * r, 36, 36);
      sell->SetVisible(false);
      SellCells[static_cast<size_t>(r * 2 + c)] = sell;
    }
  InventoryUp = ShopButton(this, 277, 129, 18, 20, "Scr001");
  InventoryUp->OnClick = [this] { ScrollGrid(0, -1); };
  GoodsUp = ShopButton(this, 525, 129, 18, 20, "Scr001");
  GoodsUp->OnClick = [this] { ScrollGrid(1, -1); };
  InventoryDown = ShopButton(this, 277, 268, 18, 20, "Scr002");
  InventoryDown->OnClick = [this] { ScrollGrid(0, 1); };
  GoodsDown = ShopButton(this, 525, 268, 18, 20, "Scr002");
  GoodsDown->OnClick = [this] { ScrollGrid(1, 1); };
  InventoryThumb = ShopThumb(this, 273);
  InventoryThumb->OnMove = [this] { ThumbMoved(0); };
  GoodsThumb = ShopThumb(this, 522);
  GoodsThumb->OnMove = [this] { ThumbMoved(1); };
  BuyTab = new Tgk_TabButton(this);
  BuyTab->SetBounds(77, 67, 56, 30);
  BuyTab->SetPicture(ByScript("Buy004", "Buy004s"));
  BuyTab->SetSelected(true);
  BuyTab->OnClick = [this] { ShowBuyTab(); };
  SellTab = new Tgk_TabButton(this);
  SellTab->SetBounds(150, 67, 56, 30);
  SellTab->SetPicture(ByScript("Buy005", "Buy005s"));
  SellTab->OnClick = [this] { ShowSellTab(); };
  TradeButton = ShopButton(this, 546, 327, 56, 30, "Buy002");
  TradeButton->OnClick = [this] { TradeClick(); };
  ClearButton = ShopButton(this, 619, 327, 56, 30, "Buy003");
  ClearButton->OnClick = [this] { ClearClick(); };
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(666, 46, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [this] { CloseClick(); };
  TotalLabel = ShopLabel(this, 343, 74);
  MoneyLabel = ShopLabel(this, 154, 324);
  PlaceThumbs();
}

// Switching tabs leaves both baskets filled. Trade looks at both, so goods picked here still count
// when the button is pressed on the sell tab.
void TTev_Store_Form::ShowBuyTab() {
  if (ShopModel != nullptr) ShopModel->Tab = 0;
  BuyTab->SetSelected(true);
  SellTab->SetSelected(false);
  if (ShopModel != nullptr) TotalLabel->SetText(std::to_string(ShopModel->BuyTotal));
}

void TTev_Store_Form::ShowSellTab() {
  if (ShopModel != nullptr) ShopModel->Tab = 1;
  SellTab->SetSelected(true);
  BuyTab->SetSelected(false);
  if (ShopModel != nullptr) TotalLabel->SetText(std::to_string(ShopModel->SellTotal));
}

void TTev_Store_Form::TradeClick() {
  if (ShopModel != nullptr) ShopModel->Trade();
}

void TTev_Store_Form::ClearClick() {
  if (ShopModel == nullptr) return;
  if (ShopModel->Tab == 0)
    ShopModel->ClearBuyBasket();
  else
    ShopModel->ClearSellBasket();
}

void TTev_Store_Form::CloseClick() {
  TTev_Store* s = ShopModel;
  if (s != nullptr) {
    // Both answers must be in: Ready for a sale, Refreshed for a purchase. Until then the press is
    // ignored and the window stays open.
    if (s->Ready != 1 || s->Refreshed != 1) return;
    if (s->Tab == 0)
      s->ClearBuyBasket();
    else
      s->ClearSellBasket();
  }
  if (GameSender != nullptr) GameSender->SendStateFlag(5, 1);
  // An organisation NPC's shop needs one more command to the server, and the pending value is
  // reset so that it is sent once.
  if (CommandBar != nullptr && CommandBar->PendingValue == kOrganisationShop) {
    if (GameSender != nullptr) GameSender->SendRoleCommand(15, std::string(1, '\x02'));
    CommandBar->PendingValue = 0;
  }
  // The window may outlive the model until its queued freeing, which is why its methods test
  // ShopModel for null. After CloseShopWindow only globals are used, since without a menu handler
  // that call deletes this window.
  FreeShopModel();
  CloseShopWindow();
  if (GameScene != nullptr) GameScene->EffectDone();
}

void TTev_Store_Form::UpdateInventoryRows() {
  int32_t length = 0;
  // SellPage indexes the role's pages directly, so it is checked against 0 to 3 first.
  if (ShopModel != nullptr && OwnRole != nullptr && ShopModel->SellPage >= 0 && ShopModel->SellPage <= 3)
    length = OwnRole->Pages[ShopModel->SellPage].Length;
  InventoryRows = GridRows(length);
  InventoryScroll = std::min(InventoryScroll, InventoryRows - kVisibleRows);
  // The constructor calls this before the thumbs exist and places them itself at the end.
  if (InventoryThumb != nullptr) PlaceThumbs();
}

void TTev_Store_Form::UpdateGoodsRows() {
  GoodsRows = GridRows(ShopModel != nullptr ? ShopModel->GoodsCount : 0);
  // An empty offer has 3 rows, one fewer than are visible. The inner max keeps the upper bound at
  // 0, as std::clamp requires a bound not below the lower one.
  GoodsScroll = std::clamp(GoodsScroll, 0, std::max(0, GoodsRows - kVisibleRows));
  if (GoodsThumb != nullptr) PlaceThumbs();
}

void TTev_Store_Form::ScrollGrid(int grid, int32_t delta) {
  int32_t& pos = grid == 0 ? InventoryScroll : GoodsScroll;
  const int32_t rows = grid == 0 ? InventoryRows : GoodsRows;
  pos = std::clamp(pos + delta, 0, std::max(0, rows - kVisibleRows));
  PlaceThumbs();
}

void TTev_Store_Form::ThumbMoved(int grid) {
  const Tgk_ScrollButton* thumb = grid == 0 ? InventoryThumb : GoodsThumb;
  const int32_t rows = grid == 0 ? InventoryRows : GoodsRows;
  int32_t& pos = grid == 0 ? InventoryScroll : GoodsScroll;
  // Maps the thumb's travel of 92 pixels onto the scroll range, rounding down. With 6 rows, Top
  // 198 gives 46 * 2 / 92 = 1, and row 2 is reached only at the very end, Top 244.
  pos = std::clamp((thumb->Top - kTrackTop) * (rows - kVisibleRows) / (kTrackBottom - kTrackTop), 0,
                   std::max(0, rows - kVisibleRows));
}

void TTev_Store_Form::PlaceThumbs() {
  // The reverse of ThumbMoved: with 6 rows, scroll 1 puts the thumb at 152 + 92 * 1 / 2 = 198. A
  // grid of exactly 4 rows (1 to 5 entries) would divide by zero, so its thumb stays where it is.
  if (InventoryRows != kVisibleRows)
    InventoryThumb->Top = kTrackTop + (kTrackBottom - kTrackTop) * InventoryScroll / (InventoryRows - kVisibleRows);
  if (GoodsRows != kVisibleRows)
    GoodsThumb->Top = kTrackTop + (kTrackBottom - kTrackTop) * GoodsScroll / (GoodsRows - kVisibleRows);
}

void TTev_Store_Form::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(Background, target, Left, Top, true);
  if (OwnRole != nullptr) MoneyLabel->SetText(std::to_string(OwnRole->Money));
  if (ShopModel == nullptr) return;
  // Read on each paint, so sums changed by a quantity prompt or a server answer reach the label
  // too.
  TotalLabel->SetText(std::to_string(ShopModel->ActiveTotal()));
  // Drawn only on even ticks, which makes the sold-out notice flicker.
  if (ShopModel->GoodsCount == 0 && FrameNow % 2 == 0)
    DrawWidgetText(target, {0, Left + 235, Top + 45, 1, 0xFFE0, 0, 300, 16, " 目前东西都已卖光,明日请早 ", true});
}

void TTev_Store_Form::Render(Tgk_MenuHandler& handler) {
  // Visibility is settled before the children are rendered, so a tab change takes effect in the
  // same pass. Without a model the buy cells are shown.
  const bool buying = ShopModel == nullptr || ShopModel->Tab == 0;
  for (size_t i = 0; i < BuyCells.size(); ++i) {
    BuyCells[i]->SetVisible(buying);
    SellCells[i]->SetVisible(!buying);
  }
  RenderSelfAndChildren(handler);
}

void TTev_Store_Form::MouseDrag(uint8_t shift, int32_t x, int32_t y) {
  Tgk_Form::MouseDrag(shift, x, y);
  // Puts the thumbs back on the spots that match whole rows after the drag has been handled.
  PlaceThumbs();
}

TTev_Store_Form* OpenShopWindow() {
  // An open window is returned as it is, with its scroll positions and row counts untouched.
  if (ShopWindow != nullptr) return ShopWindow;
  ShopWindow = new TTev_Store_Form();
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->AddForm(ShopWindow);
    GameMenuHandler->ShowForm(ShopWindow, true);
    GameMenuHandler->SetFocus(ShopWindow);
    GameMenuHandler->SetModal(true, ShopWindow);
  }
  ShopWindow->SetVisible(true);
  return ShopWindow;
}

void CloseShopWindow() {
  TTev_Store_Form* w = ShopWindow;
  if (w == nullptr) return;
  // Cleared before the teardown, so a further call finds no window and returns.
  ShopWindow = nullptr;
  HideShopPopup();
  if (GameMenuHandler == nullptr) {
    delete w;
    return;
  }
  GameMenuHandler->SetModal(false, w);
  w->SetVisible(false);
  // Freed between frames: the pressed close button is still in its handler.
  GameMenuHandler->QueueFree(w);
}
