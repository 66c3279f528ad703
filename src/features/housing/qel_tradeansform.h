// The offer window: another player offers the own player a house to rent
// (the house state's OfferKind 0) or an empty plot to buy (1); OK accepts,
// cancel refuses. A running battle closes it.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class Tgk_Button;

class Tqel_TradeAnsForm : public Tgk_Form {
 public:
  // At (300, 200), 194 x 133; the buttons and the footer lie below that.
  Tqel_TradeAnsForm();
  // The offer kind as it was shown.
  uint8_t Kind = 0;
  // A rent offer's house map, or a sale offer's housing map and plot.
  uint16_t Map = 0;
  uint8_t PlotNo = 0;
  int32_t OwnerId = 0;
  uint32_t Price = 0;
  // The address found for the offer (empty when the table has none) and
  // the owner's name (empty for a player not in the roster).
  std::string Address;
  std::string OwnerName;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;

  // Keeps the offer, finds its address and owner name, focuses the window
  // and makes it modal.
  void ShowOffer(uint16_t map, int32_t ownerId, uint8_t plot, uint32_t price);
  static void CloseForm();
  void Accept();
  void Refuse();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The window; null while none is open.
extern Tqel_TradeAnsForm* HouseOfferWindow;
