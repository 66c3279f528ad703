// The pet store: fourteen pet kinds for sale as item icons in a grid of five
// columns. A press on an icon shows the pet's figure and its price; buy
// sends the purchase (151/7) and closes, the result comes back as the
// server's pet records. The prices come from the item table each time the
// store opens.
#pragma once

#include <array>
#include <cstdint>

#include "features/pets/vy_petwindow.h"
#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_CloseButton;
class Tgk_FixedLabel;
class Tgk_ScrollButton;

// One article of the store.
struct PetGoodsEntry {
  uint16_t ItemId = 0;
  int16_t SecondKey = 0;
  uint8_t Extra = 0;
  int32_t Price = 0;
};

// The goods held by the store (PetStoreGoods), at most 100.
class Tvy_PetStore {
 public:
  static constexpr int32_t Capacity = 100;
  std::array<PetGoodsEntry, Capacity> Entries{};
  int32_t Count = 0;
  // Appends while fewer than 100 are held; otherwise the article is dropped.
  void Add(uint16_t itemId, int16_t secondKey, int32_t price, uint8_t extra);
  void Clear();
};

// The kinds on offer in selection order and the code the purchase sends
// for each (the kind's last two digits).
inline constexpr std::array<uint16_t, 14> PetStoreKinds = {52001, 52002, 52003, 52004, 52006, 52007, 52011,
                                                           52012, 52013, 52014, 52015, 52017, 52018, 52019};
// The purchase code of selection s (1..14); 0 outside.
uint8_t PetStoreCode(int32_t selection);

class Tvy_PetStoreForm : public Tgk_Form {
 public:
  static constexpr int32_t TrackTop = 155, TrackBottom = 255;
  // At (130, 60), 536 x 425, visible, background "pad017", its buttons,
  // labels and twenty goods cells.
  Tvy_PetStoreForm();

  int32_t TopRow = 0;
  int32_t TotalRows = 0;
  uint8_t VisibleRows = 4;
  // 0 none, else the 1-based goods number.
  uint8_t Selection = 0;
  PetFigureView Figure;
  int32_t Price = 0;

  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  Tgk_Button* BuyButton = nullptr;
  Tgk_Button* ClearButton = nullptr;
  Tgk_ScrollButton* Thumb = nullptr;
  Tgk_FixedLabel* MoneyLabel = nullptr;
  Tgk_FixedLabel* PriceLabel = nullptr;
  std::array<Tvy_PetItemImage*, 20> Cells{};

  void ResetState();
  // Reset, goods refilled, focused and modal.
  void ShowStore();
  // The kinds with their prices and extra bytes from the item table; total
  // rows = filled rows + 3 (6 for fourteen goods).
  void FillGoods();
  // Goods n (0-based); nothing past the goods held.
  void SelectGoods(int32_t n);
  // Sends the selection's purchase (nothing without one) and closes.
  void Buy();
  void ClearSelection();
  void ScrollUp();
  void ScrollDown();
  void SyncThumb();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

extern Tvy_PetStoreForm* PetStoreWindow;
// Created by the store when missing, never freed.
extern Tvy_PetStore* PetStoreGoods;

// Makes the store when PetStoreWindow is empty (registering it with the
// window manager) and shows it.
void OpenPetStore();
// Leaving the game: the window goes (the goods stay for the next store).
void FreePetStore();
