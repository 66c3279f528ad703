// The organisation resource store: stone, charcoal, steel and wood for the
// headquarters zone in steps of 10,000 units, one purchase request, then the
// window closes. Opened by a map effect, which stays running until the
// window closes.
#pragma once

#include <array>
#include <cstdint>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_CloseButton;

// The unit price of each resource in row order (stone, charcoal, steel,
// wood); every unit costs one tael.
inline constexpr std::array<uint8_t, 4> ResourceUnitPrices{1, 1, 1, 1};

class TTev_ZoneStoreResForm : public Tgk_Form {
 public:
  static constexpr int32_t kStep = 10000;
  // No quantity grows past this (it goes out as a signed 32-bit field).
  static constexpr int32_t kMaxQuantity = 1000000000;

  // At (290, 85), 260 x 350, second border set; all quantities 0.
  TTev_ZoneStoreResForm();

  int32_t Background = -1;
  int32_t StoneQuantity = 0;
  int32_t CharcoalQuantity = 0;
  int32_t SteelQuantity = 0;
  int32_t WoodQuantity = 0;
  // The sum of the quantities at their unit prices, in 64 bits.
  int64_t TotalPrice = 0;

  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_Button* BuyButton = nullptr;
  std::array<Tgk_Button*, 4> PlusButtons{};
  std::array<Tgk_Button*, 4> MinusButtons{};

  // The quantity of row 0..3 (stone, charcoal, steel, wood).
  int32_t& Quantity(int row);
  // Row 0..3 changes by one step up (or down); never below 0 nor above the
  // cap; the total follows.
  void StepQuantity(int row, bool up);
  void ShowModal();
  // Refuses with "金钱不足" when the money is below the total; otherwise
  // sends the purchase and closes.
  void BuyClick();
  void CloseClick();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The store; null while none is open.
extern TTev_ZoneStoreResForm* ResourceStoreWindow;

// The map effect's opening: made when absent, shown, made modal and
// registered.
TTev_ZoneStoreResForm* OpenResourceStore();
