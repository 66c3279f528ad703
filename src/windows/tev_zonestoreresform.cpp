/*
 * Lets the player set amounts of four resources with plus and minus buttons and sends them as one
 * purchase request. A row number from 0 to 3 ties everything together: the button handlers,
 * Quantity, the names, the unit prices and the request codes all use the same order. Each step
 * recomputes the total, which the buy button compares with the role's money before sending. Buying
 * and closing both end in CloseClick, which finishes the map effect and queues the window for
 * freeing.
 */
#include "windows/tev_zonestoreresform.h"

#include <algorithm>
#include <string>

#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

TTev_ZoneStoreResForm* ResourceStoreWindow = nullptr;

namespace {

// The resource code of each row in the purchase request.
constexpr uint8_t kResourceCodes[4] = {2, 4, 3, 1};
// Must keep the row order of kResourceCodes, Quantity and ResourceUnitPrices.
const char* const kResourceNames[4] = {"石头", "炭火", "钢铁", "木材"};

void StoreText(Surface& target, int32_t x, int32_t y, uint16_t colour, const std::string& s) {
  DrawWidgetText(target, {0, x, y, 1, colour, 0, 240, 16, s, true});
}

}  // namespace

TTev_ZoneStoreResForm::TTev_ZoneStoreResForm() {
  SetBounds(290, 85, 260, 350);
  SetBorderWidth(8);
  UseBorderSet2();
  Enabled = 1;
  Background = WidgetPicIndex("add010");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(223, 5, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [this] { CloseClick(); };
  BuyButton = new Tgk_Button(this);
  BuyButton->SetBounds(95, 280, 56, 30);
  BuyButton->SetPicture("Buy002");
  BuyButton->OnClick = [this] { BuyClick(); };
  for (int row = 0; row < 4; ++row) {
    auto* plus = new Tgk_Button(this);
    plus->SetBounds(120, 33 + 20 * row, 12, 12);
    plus->SetPicture("scr007");
    // The row is captured by value, because the loop variable is gone by the time the button is
    // pressed.
    plus->OnClick = [this, row] { StepQuantity(row, true); };
    PlusButtons[static_cast<size_t>(row)] = plus;
    auto* minus = new Tgk_Button(this);
    minus->SetBounds(200, 33 + 20 * row, 12, 12);
    minus->SetPicture("scr008");
    minus->OnClick = [this, row] { StepQuantity(row, false); };
    MinusButtons[static_cast<size_t>(row)] = minus;
  }
}

// Returns a reference, so StepQuantity changes the field itself. Any row outside 0 to 2 lands on
// wood, so callers check the range.
int32_t& TTev_ZoneStoreResForm::Quantity(int row) {
  switch (row) {
    case 0: return StoneQuantity;
    case 1: return CharcoalQuantity;
    case 2: return SteelQuantity;
    default: return WoodQuantity;
  }
}

void TTev_ZoneStoreResForm::StepQuantity(int row, bool up) {
  if (row < 0 || row > 3) return;
  int32_t& q = Quantity(row);
  // A step below 0 or past the cap stops at the limit: minus at 0 leaves 0.
  q = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(q) + (up ? kStep : -kStep), 0, kMaxQuantity));
  // Summed afresh from all four rows rather than adjusted by the step, so a step cut short by the
  // limits cannot skew it. Four rows at the cap make 4,000,000,000, more than a signed 32-bit
  // value holds.
  TotalPrice = 0;
  for (int r = 0; r < 4; ++r) TotalPrice += static_cast<int64_t>(Quantity(r)) * ResourceUnitPrices[static_cast<size_t>(r)];
}

void TTev_ZoneStoreResForm::ShowModal() {
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

void TTev_ZoneStoreResForm::BuyClick() {
  const uint32_t money = OwnRole != nullptr ? OwnRole->Money : 0;
  // Money equal to the total is enough. Without a role the money counts as 0, and only a total of
  // 0 gets through.
  if (money < TotalPrice) {
    if (MessageLog != nullptr) MessageLog->ShowNotice("金钱不足", 0);
    return;
  }
  std::string payload;
  // Rows at 0 are left out; the others add their code byte and then the quantity. 20,000 steel and
  // 10,000 wood give code 3 with 20000, then code 1 with 10000. With nothing chosen the request
  // goes out with an empty payload.
  for (int row = 0; row < 4; ++row)
    if (Quantity(row) != 0) payload += static_cast<char>(kResourceCodes[row]) + Tgk_MsgSender::IntToBytes(Quantity(row));
  if (GameSender != nullptr) GameSender->SendWorkCommand(15, 0, payload);
  CloseClick();
}

void TTev_ZoneStoreResForm::CloseClick() {
  if (GameScene != nullptr) GameScene->EffectDone();
  // Dropped before the window is freed, so the next OpenResourceStore builds a new one with all
  // quantities at 0.
  if (ResourceStoreWindow == this) ResourceStoreWindow = nullptr;
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetModal(false, this);
  SetVisible(false);
  // Freed between frames: the pressed button is still in its handler.
  GameMenuHandler->QueueFree(this);
}

void TTev_ZoneStoreResForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(Background, target, Left, Top, true);
  StoreText(target, Left + 20, Top + 15, 0x07FF, "材料   价格      数量");
  for (int row = 0; row < 4; ++row) {
    const int32_t y = Top + 40 + 20 * row;
    StoreText(target, Left + 20, y, 0xFFE0, kResourceNames[row]);
    StoreText(target, Left + 85, y, 0xFFFF, std::to_string(ResourceUnitPrices[static_cast<size_t>(row)]));
    StoreText(target, Left + 140, y, 0xFFFF, std::to_string(Quantity(row)));
  }
  StoreText(target, Left + 20, Top + 130, 0x07FF, "总价:  " + std::to_string(TotalPrice));
  StoreText(target, Left + 20, Top + 160, 0x07FF,
            "身上金钱:  " + std::to_string(OwnRole != nullptr ? OwnRole->Money : 0));
}

void TTev_ZoneStoreResForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }

TTev_ZoneStoreResForm* OpenResourceStore() {
  // While a store is open the same window comes back with its chosen quantities kept.
  if (ResourceStoreWindow == nullptr) {
    ResourceStoreWindow = new TTev_ZoneStoreResForm();
    ResourceStoreWindow->SetVisible(true);
    ResourceStoreWindow->ShowModal();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(ResourceStoreWindow);
  }
  return ResourceStoreWindow;
}
