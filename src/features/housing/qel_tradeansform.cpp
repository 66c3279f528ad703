#include "features/housing/qel_tradeansform.h"

#include "chars/gk_player.h"
#include "features/housing/modal_close.h"
#include "features/housing/qel_homehandle.h"
#include "platform/surface.h"
#include "ui/gk_closebutton.h"
#include "ui/widget_text.h"

Tqel_TradeAnsForm* OfferWindow = nullptr;

Tqel_TradeAnsForm::Tqel_TradeAnsForm() {
  // The answer buttons and the footer lie below the nominal 133 pixels.
  SetBounds(300, 200, 194, 175);
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(172, 6, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [] { CloseForm(); };
}

void Tqel_TradeAnsForm::ShowOffer(uint16_t map, int32_t ownerId, uint8_t plot, int32_t price) {
  Kind = HouseState != nullptr ? HouseState->OfferKind : 0;
  MapNumber = map;
  OwnerId = ownerId;
  Plot = plot;
  Price = price;
  if (Kind == 0) {
    // A floor-1 house map: 23hpp or 24hpp, h the district, pp = 2 plot - 1.
    District = static_cast<uint16_t>((map / 1000 == 24 ? 22000 : 21000) + (map / 100) % 10);
    AddressPlot = static_cast<uint8_t>((map % 100 + 1) / 2);
  } else {
    District = map;
    AddressPlot = plot;
  }
  const Tqel_homeHandle::AddressRow* row = Tqel_homeHandle::FindAddress(District, AddressPlot);
  Address = row != nullptr ? row->Address : std::string();
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(ownerId) : nullptr;
  OwnerName = p != nullptr ? p->GetName() : std::string();
  ShowModalForm(this);
}

void Tqel_TradeAnsForm::CloseForm() { CloseModalHeldForm(OfferWindow); }

void Tqel_TradeAnsForm::Paint(Surface& target) {
  constexpr uint16_t kBlue = 0x001F, kRed = 0xF800;
  target.FillRect(Rect{Left, Top, Left + Width, Top + Height}, 0xEF5B);
  const auto text = [&](int32_t dx, int32_t dy, uint16_t colour, const std::string& t) {
    DrawWidgetText(target, {0, Left + dx, Top + dy, 0, colour, 0, Width, 12, t, true});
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

void Tqel_TradeAnsForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }
