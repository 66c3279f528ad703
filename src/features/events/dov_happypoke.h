// The poke grid: a server-run game of 10 x 10 covered cells; the player
// picks a covered cell, confirms that game points are spent on it, and the
// server opens it and tells the prize. A modal singleton held in PokeGrid,
// made, filled and closed by the event messages 50/101..104.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/gk_form.h"

class TDov_HappyPoke : public Tgk_Form {
 public:
  static constexpr int32_t Side = 10;

  // At (120, 10), 680 x 520, border 8, background "HaPoke1".
  TDov_HappyPoke();

  uint8_t CounterA = 5;   // shown in red
  uint8_t CounterB = 55;  // shown in white
  uint8_t CounterC = 40;  // kept
  uint8_t PickedColumn = 0, PickedRow = 0;
  uint16_t GameKey = 0;
  uint32_t GameId = 0;
  uint8_t Enabled = 1;
  // Cells[column - 1][row - 1]: 0 covered; any other value opened (the
  // start message's bytes are kept as sent, a later opening writes 1).
  std::array<std::array<uint8_t, Side>, Side> Cells{};

  // The cell under a screen point; false outside the grid.
  static bool CellAt(int32_t x, int32_t y, uint8_t& column, uint8_t& row);
  void Popup();
  // Queues 31 47 and closes (the close button, and the server's closes).
  void Leave();
  // A press on a covered cell while picking is enabled: asks the
  // confirmation; OK queues the pick request.
  void Pick(uint8_t column, uint8_t row);
  void PickAnswered(bool ok);
  // Marks an opened cell; ignored outside 1..10.
  void OpenCell(uint8_t column, uint8_t row);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

extern std::unique_ptr<TDov_HappyPoke> PokeGrid;
