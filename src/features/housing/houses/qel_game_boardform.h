// The game board that stands in a house as furniture: 30 action games, at
// most 12 rows at a time; a press on a row starts its game through the
// scene controller.
#pragma once

#include <array>
#include <cstdint>

#include "features/housing/houses/house_scroll_list.h"

class Tgk_Button;

// The board's labels in list order: the game number (a space before a
// one-digit number), a full stop, a space and a short name.
extern const std::array<const char*, 30> HouseGameList;

class Tqel_Game_BoardForm : public HouseScrollList {
 public:
  // At (100, 50), 300 x 400, the second border set.
  Tqel_Game_BoardForm();
  Tgk_Button* CloseButton = nullptr;
  // The row under the mouse (-1 none), drawn red.
  int32_t HotRow = -1;

  // Creates the board when none is held, lists it, fills and shows it, and
  // marks the house state's board as open.
  static void Open();
  // Adds the 30 labels, sets the rows shown, focuses and makes it modal.
  void ShowGameList();
  static void CloseForm();
  // The shown row whose label holds the screen point (-1 none).
  int32_t RowAt(int32_t x, int32_t y) const;
  // The game number of list position p (1..30): games 1..9, 11..16, 18..32.
  static int32_t GameOfPosition(int32_t p);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

// The board; null while it is not open.
extern Tqel_Game_BoardForm* HouseGameBoard;
