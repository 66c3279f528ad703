// The safe-trade window: the own inventory by page (four tabs, 5 x 4 cells
// and a scroll bar), the own and the partner's twelve offer cells, money,
// training points and coins of both sides, confirm, cancel and close. A drop
// of an inventory cell onto the own offer cells offers the item; a drop of
// an own offer cell withdraws it. Everything waits for the server's echo.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/gk_button.h"
#include "ui/gk_form.h"
#include "ui/gk_image.h"

class Tgk_CloseButton;
class Tgk_ScrollBar;
class VRN_PlayerTradeItemForm;

// One item cell: grid kind 0 inventory, 1 own offer, 2 partner offer.
class VRN_PlayerTradeItemImage : public Tgk_Image {
 public:
  VRN_PlayerTradeItemImage(VRN_PlayerTradeItemForm* owner, uint8_t kind, int32_t column, int32_t row);
  uint8_t GridKind = 0;
  int32_t Column = 0, Row = 0;
  uint32_t HoverStart = 0;
  uint8_t Hovering = 0;
  // The item the cell shows now (item id 0: none or not usable).
  struct Shown {
    uint16_t ItemId = 0, SecondKey = 0;
    uint8_t Extra = 0;
  };
  Shown Item() const;
  void Paint(Surface& target) override;
  void MouseEnter(int32_t x, int32_t y) override;
  void MouseLeave(int32_t x, int32_t y) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  VRN_PlayerTradeItemForm* owner_;
};

// The money, training-point and coin buttons: a strip of press frames and a
// yellow hint box.
class VRN_TradeMoneyButton : public Tgk_Button {
 public:
  using Tgk_Button::Tgk_Button;
  void Paint(Surface& target) override;
  void ShowHint(Surface& target) override;
};

class VRN_PlayerTradeItemForm : public Tgk_Form {
 public:
  static constexpr int32_t Columns = 5, Rows = 4;
  // At (150, 30), 549 x 433, with every child.
  VRN_PlayerTradeItemForm();

  int32_t CurrentTab = 1;
  // Per tab 1..4: the first shown row and the last row the bar reaches.
  std::array<int32_t, 5> ScrollRows{};
  std::array<int32_t, 5> LastScrollRows{};
  std::array<Tgk_TabButton*, 4> Tabs{};
  std::array<VRN_PlayerTradeItemImage*, Columns * Rows> InventoryCells{};
  std::array<VRN_PlayerTradeItemImage*, 12> OwnCells{};
  std::array<VRN_PlayerTradeItemImage*, 12> PartnerCells{};
  Tgk_ScrollBar* ScrollBar = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_Button* ConfirmButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  VRN_TradeMoneyButton* MoneyButton = nullptr;
  VRN_TradeMoneyButton* TrainingPointsButton = nullptr;
  VRN_TradeMoneyButton* CoinsButton = nullptr;
  uint16_t OwnTrainingPoints = 0, PartnerTrainingPoints = 0;
  uint32_t OwnCoins = 0, PartnerCoins = 0;

  // Double-byte characters stay whole; the full-width dot 0xA1 0x40 becomes
  // 0xA1 0xB7.
  static std::string FixNameText(std::string_view text);
  // "0~" + amount + unit, padded in front to ten character places.
  static std::string RangeText(uint64_t amount, std::string_view unit);

  void RefreshScrollRanges();
  void TabClick();
  void ScrollChange();
  // The drop of a dragged cell; where it lands (target) is not looked at.
  void ItemImageDropped(VRN_PlayerTradeItemImage* cell, HoverObject* target);
  void WithdrawItem(int32_t column, int32_t row);
  void OfferItem(uint16_t item, uint16_t key, uint8_t extra);
  void MoneyClick();
  void MoneyAnswered(bool ok, int32_t n);
  void TrainingPointsClick();
  void TrainingPointsAnswered(bool ok, int32_t n);
  void CoinsClick();
  void CoinsAnswered(bool ok, int32_t n);
  void ConfirmClick();
  void CancelClick();
  void CloseClick();
  // 188/93 and 172/51: the points or coins of a party of the open trade.
  void SetPartyPoints(int32_t id, uint16_t points);
  void SetPartyCoins(int32_t id, uint32_t coins);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

extern VRN_PlayerTradeItemForm* TradeWindow;
