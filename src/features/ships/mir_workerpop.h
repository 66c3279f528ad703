// The information pop-up of the ship panel (who works at the masts,
// cannons, repair rooms and on standby, and where the ship is) and of the
// ferry panel (where the ferry is). Everything shown is read from its
// owner at drawing time; a click on a crew member's line makes them the
// whisper partner.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"
#include "platform/surface.h"

class TMir_WorkerPop : public Tgk_PopForm {
 public:
  TMir_WorkerPop();
  // 1 masts, 2 cannons, 3 repair rooms, 4 standby, 5 the ship, 7 the ferry.
  uint8_t Mode = 1;

  // One line of the pop-up: its text at (X, Y) in the pop-up and, for the
  // lines that react to the pointer, the character it names and the hit
  // rectangle (relative to the pop-up).
  struct Line {
    std::string Text;
    int32_t X = 0, Y = 0;
    int32_t Person = 0;
    Rect Hit{};
  };
  std::vector<Line> Lines() const;
  // The game time as the pop-up shows it: month and day keep their columns
  // (" 1月  1日 子时 0刻").
  static std::string TimeText(int32_t month, int32_t day, int32_t hour, int32_t quarter);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};
