/*
 * Draws a small number board from three pictures loaded once, choosing the wide or the narrow
 * digit strip by the value's size.
 */
#include "games/mir_number.h"

#include <string>

#include "games/mini_game.h"
#include "res/gk_file.h"

TMir_Number* GameDigitBoard = nullptr;

TMir_Number::TMir_Number() {
  const auto archive = OpenGameArchive("pic\\MirGame.mrg");
  LoadGameSheet(archive.get(), "Number", NumberStrip);
  LoadGameSheet(archive.get(), "Number01", DigitStrip);
  LoadGameSheet(archive.get(), "NumBoard", Board);
}

void TMir_Number::Draw(Tgk_PlainPic& target, int32_t value) {
  if (target.Pixels == nullptr) return;
  target.DrawRect(BoardLeft, BoardTop, Board, Rect{0, 0, 60, 60}, 1);
  const int32_t x = BoardLeft + 6, y = BoardTop + 6;
  if (value >= 1 && value <= 9) {
    target.DrawRect(x, y, DigitStrip, Rect{48 * (value - 1), 0, 48 * value, 48}, 1);
    return;
  }
  if (value <= 0) {
    target.DrawRect(x, y, NumberStrip, Rect{0, 0, 24, 48}, 1);
    return;
  }
  // 47 takes columns 96..120 of the narrow strip for the 4 and 168..192 for the 7; of 123 only the
  // 12 is shown.
  const std::string digits = std::to_string(value);
  for (size_t i = 0; i < 2 && i < digits.size(); ++i) {
    const int32_t d = digits[i] - '0';
    target.DrawRect(i == 0 ? x : BoardLeft + 29, y, NumberStrip, Rect{24 * d, 0, 24 * d + 24, 48}, 1);
  }
}
