// The NPC shop window: a buy tab and a sell tab over three item grids (the
// sell page's offered entries, the goods, and the active tab's basket), the
// trade, clear and close buttons and the total and money labels. It shows
// ShopModel; the offer message makes it, the close button frees it together
// with the model.
#pragma once

#include <array>
#include <cstdint>

#include "ui/gk_form.h"
#include "ui/gk_image.h"

class Tgk_Button;
class Tgk_TabButton;
class Tgk_CloseButton;
class Tgk_ScrollButton;
class Tgk_FixedLabel;
class TTev_Store_Form;

// One cell of a shop grid. Grid 0 the sell page, 1 the goods, 2 the buy
// basket, 3 the sell basket. A press picks the item into or out of a basket,
// a right press asks for a quantity; resting on an inventory or goods cell
// more than 400 ms opens the item pop-up once.
class TTev_ItemImage : public Tgk_Image {
 public:
  TTev_ItemImage(TTev_Store_Form* form, uint8_t grid, int32_t column, int32_t row);

  uint8_t Grid = 0;
  int32_t Column = 0;
  int32_t Row = 0;
  uint8_t Hovering = 0;
  uint32_t EnterTick = 0;

  // The 0-based goods or entry index (grids 0, 1) or basket position (2, 3)
  // the cell shows now.
  int32_t ShownIndex() const;
  // The item the cell shows (id 0: nothing), its second key, its price and
  // (when asked) its extra byte.
  bool ShownItem(uint16_t& itemId, uint16_t& key, int32_t& price, uint8_t* extra = nullptr) const;

  void PickItem();
  void AskQuantity();

  void Paint(Surface& target) override;
  void MouseEnter(int32_t x, int32_t y) override;
  void MouseLeave(int32_t x, int32_t y) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  TTev_Store_Form* form_;
};

class TTev_Store_Form : public Tgk_Form {
 public:
  static constexpr int32_t kVisibleRows = 4;
  static constexpr int32_t kTrackTop = 152;
  static constexpr int32_t kTrackBottom = 244;

  // At (50, 60), 737 x 408; compacts the inventory, takes the sell page from
  // the first goods item and counts the rows of both grids.
  TTev_Store_Form();

  int32_t Background = -1;
  // Scroll positions (rows) and row counts of the inventory and goods grids.
  int32_t InventoryScroll = 0;
  int32_t GoodsScroll = 0;
  int32_t InventoryRows = kVisibleRows;
  int32_t GoodsRows = kVisibleRows;

  std::array<TTev_ItemImage*, 20> InventoryCells{};
  std::array<TTev_ItemImage*, 20> GoodsCells{};
  std::array<TTev_ItemImage*, 12> BuyCells{};
  std::array<TTev_ItemImage*, 12> SellCells{};
  Tgk_Button* InventoryUp = nullptr;
  Tgk_Button* InventoryDown = nullptr;
  Tgk_Button* GoodsUp = nullptr;
  Tgk_Button* GoodsDown = nullptr;
  Tgk_ScrollButton* InventoryThumb = nullptr;
  Tgk_ScrollButton* GoodsThumb = nullptr;
  Tgk_TabButton* BuyTab = nullptr;
  Tgk_TabButton* SellTab = nullptr;
  Tgk_Button* TradeButton = nullptr;
  Tgk_Button* ClearButton = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_FixedLabel* TotalLabel = nullptr;
  Tgk_FixedLabel* MoneyLabel = nullptr;

  void ShowBuyTab();
  void ShowSellTab();
  void TradeClick();
  void ClearClick();
  void CloseClick();
  // Rows of the inventory grid: ceil(sell page length / 5) + 3.
  void UpdateInventoryRows();
  // Rows of the goods grid: ceil(goods / 5) + 3.
  void UpdateGoodsRows();
  // Moves a grid (0 inventory, 1 goods) by delta rows within its range.
  void ScrollGrid(int grid, int32_t delta);
  // A thumb was dragged: its place sets the grid's position.
  void ThumbMoved(int grid);
  void PlaceThumbs();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDrag(uint8_t shift, int32_t x, int32_t y) override;
};

// The shop window; null while none is open.
extern TTev_Store_Form* ShopWindow;

// The offer arrived: makes, registers, shows, focuses and makes modal the
// window when it is absent (nothing without an open model).
TTev_Store_Form* OpenShopWindow();
// Turns the modal state off, queues the window for freeing and clears the
// global (nothing when absent).
void CloseShopWindow();
