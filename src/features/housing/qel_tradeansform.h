// The offer window: another player offers the own player a house to rent
// (OfferKind 0) or an empty plot to buy (OfferKind 1). Least window: what
// the offer holds and a close button; its answer buttons grow in place.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class Tgk_CloseButton;

class Tqel_TradeAnsForm : public Tgk_Form {
 public:
  Tqel_TradeAnsForm();
  uint8_t Kind = 0;
  uint16_t MapNumber = 0;
  int32_t OwnerId = 0;
  uint8_t Plot = 0;
  int32_t Price = 0;
  // The district and plot the offer is about, the address found for them
  // (empty when the table has no row) and the owner's or seller's name
  // (empty for a player not in the roster).
  uint16_t District = 0;
  uint8_t AddressPlot = 0;
  std::string Address;
  std::string OwnerName;
  Tgk_CloseButton* CloseButton = nullptr;
  // Keeps the offer (a rent offer's map is a house's floor-1 map, decoded
  // into district and plot), focuses the window and makes it modal.
  void ShowOffer(uint16_t map, int32_t ownerId, uint8_t plot, int32_t price);
  static void CloseForm();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The window; null while none is open.
extern Tqel_TradeAnsForm* OfferWindow;
