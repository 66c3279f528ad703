/*
 * Answers an offer that another player makes for a house to rent or an empty plot to buy.
 * ShowOffer copies the offer into the window, so Paint, Accept and Refuse do not follow later
 * changes of the house state's OfferKind. Either button sends one answer, 1 to accept or 2 to
 * refuse, and frees the window; accepting also lowers the money shown and, for a rent, enters the
 * own player as renter in the shared house list.
 */
#include "features/housing/qel_tradeansform.h"

#include "battle/bx_fight.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/housing/houses/house_form_look.h"
#include "ui/modal_close.h"
#include "features/housing/qel_homehandle.h"
#include "requests/gk_msgsender.h"

Tqel_TradeAnsForm* HouseOfferWindow = nullptr;

Tqel_TradeAnsForm::Tqel_TradeAnsForm() {
  SetBounds(300, 200, 194, 133);
  SetBorderWidth(8);
  OkButton = AddHouseButton(this, 24, 150, 48, 20, HouseButtonPicture("flw002"), [this] { Accept(); });
  CancelButton = AddHouseButton(this, 106, 150, 48, 20, HouseButtonPicture("flw003"), [this] { Refuse(); });
}

void Tqel_TradeAnsForm::ShowOffer(uint16_t map, int32_t ownerId, uint8_t plot, uint32_t price) {
  Kind = HouseState != nullptr ? HouseState->OfferKind : 0;
  const Rqel_EmptySpace* row = nullptr;
  if (Kind == 0) {
    if (HouseState != nullptr) {
      // A rent offer brings a house map, not a plot, so this call sets CurPlotMap and CurPlotNo
      // for the lookup; the shared current-house fields change with it.
      HouseState->SelectPlotOfHouseMap(map);
      row = Tqel_homeHandle::FindAddress(HouseState->CurPlotMap, HouseState->CurPlotNo);
    }
  } else {
    row = Tqel_homeHandle::FindAddress(map, plot);
    PlotNo = plot;
  }
  Address = row != nullptr ? row->Address : std::string();
  Map = map;
  OwnerId = ownerId;
  Price = price;
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(ownerId) : nullptr;
  OwnerName = p != nullptr ? p->GetName() : std::string();
  ShowModalForm(this);
}

void Tqel_TradeAnsForm::CloseForm() { CloseModalHeldForm(HouseOfferWindow); }

void Tqel_TradeAnsForm::Accept() {
  // Copies come first because CloseForm frees the window, and the members are gone for the rest of
  // this method.
  const uint8_t kind = Kind;
  const uint16_t map = Map;
  const uint8_t plot = PlotNo;
  const auto owner = static_cast<uint32_t>(OwnerId);
  const uint32_t price = Price;
  CloseForm();
  if (GameSender != nullptr) {
    if (kind == 0) GameSender->SendRentOfferAnswer(map, owner, price, 1);
    else GameSender->SendPlotSaleAnswer(map, plot, owner, price, 1);
  }
  // The money shown never wraps below 0; the server's next value follows.
  if (OwnRole != nullptr) OwnRole->Money = OwnRole->Money >= price ? OwnRole->Money - price : 0;
  if (kind != 0 || HouseState == nullptr) return;
  const int32_t own = MapCharacters != nullptr ? MapCharacters->OwnId() : (OwnRole != nullptr ? OwnRole->Id : 0);
  for (Rqel_EmptySpace& h : HouseState->Houses) {
    // Either floor's map identifies the house, whichever one the offer named.
    if (h.HouseMaps[0] != map && h.HouseMaps[1] != map) continue;
    h.RenterId = own;
    h.LoanPeriods = 0;
  }
}

void Tqel_TradeAnsForm::Refuse() {
  if (GameSender != nullptr) {
    // Unlike Accept, this reads the members directly, so the answer must go out before CloseForm.
    if (Kind == 0) GameSender->SendRentOfferAnswer(Map, static_cast<uint32_t>(OwnerId), Price, 2);
    else GameSender->SendPlotSaleAnswer(Map, PlotNo, static_cast<uint32_t>(OwnerId), Price, 2);
  }
  CloseForm();
}

void Tqel_TradeAnsForm::Paint(Surface& target) {
  constexpr uint16_t kBlue = 0x001F, kRed = 0xF800;
  PaintHouseBackground(target, *this, "add001");
  const auto text = [&](int32_t dx, int32_t dy, uint16_t colour, const std::string& t) {
    DrawHouseText(target, Left + dx, Top + dy, colour, t);
  };
  const std::string price = std::to_string(Price) + " 两";
  text(22, 18, kBlue, "~房屋租卖确定表格~");
  text(15, 39, kBlue, "房主");
  text(85, 39, kBlue, OwnerName);
  if (Kind == 0) {
    text(15, 64, kBlue, "地址");
    text(20, 85, kRed, Address);
    text(15, 108, kBlue, "租卖价钱");
    text(85, 108, kBlue, price);
    text(33, 136, kBlue, "欲租贷请点选确定");
  } else {
    text(15, 64, kBlue, "租卖价钱");
    text(85, 85, kBlue, price);
    text(28, 136, kBlue, "欲买此地请点选确定");
  }
}

// CloseForm frees the window, so the early return keeps the rendering below from running on a
// freed object.
void Tqel_TradeAnsForm::Render(Tgk_MenuHandler& handler) {
  // A battle that starts closes the offer.
  if (CurrentFight != nullptr) return CloseForm();
  RenderSelfAndChildren(handler);
}
