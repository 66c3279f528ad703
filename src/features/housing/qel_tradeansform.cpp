#include "features/housing/qel_tradeansform.h"

#include "chars/gk_player.h"
#include "features/housing/modal_close.h"
#include "features/housing/qel_homehandle.h"
#include "ui/gk_closebutton.h"

Tqel_TradeAnsForm* OfferWindow = nullptr;

Tqel_TradeAnsForm::Tqel_TradeAnsForm() {
  SetBounds(250, 180, 300, 200);
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(278, 6, 16, 16);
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
  const Tqel_homeHandle::AddressRow* row =
      HouseState != nullptr ? HouseState->FindAddress(District, AddressPlot) : nullptr;
  Address = row != nullptr ? row->Place : std::string();
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(ownerId) : nullptr;
  OwnerName = p != nullptr ? p->GetName() : std::string();
  ShowModalForm(this);
}

void Tqel_TradeAnsForm::CloseForm() { CloseModalHeldForm(OfferWindow); }
