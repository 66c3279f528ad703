// The small two-digit board of the hosted games: seconds left or a count
// on a 60 x 60 board, from three pictures of pic\MirGame.mrg ("Number": the
// digits 0..9, 24 x 48 each; "Number01": the digits 1..9, 48 x 48 each;
// "NumBoard": the board). The owning game places it by BoardLeft and
// BoardTop and draws it every frame with the value of the moment.
#pragma once

#include <cstdint>

#include "res/gk_memsur.h"

class TMir_Number {
 public:
  // Loads the three pictures (an absent archive leaves them empty: only the
  // value's place is kept); the board stands at (90, 60).
  TMir_Number();

  int32_t BoardLeft = 90;
  int32_t BoardTop = 60;
  Tgk_Mem8bit NumberStrip;
  Tgk_Mem8bit DigitStrip;
  Tgk_Mem8bit Board;

  // The board, then the value: 1..9 as one large digit; 10 and more as the
  // first two decimal digits from the narrow strip at +6 and +29; 0 and
  // negative values as the narrow 0 at +6 (the large strip has no 0).
  void Draw(Tgk_PlainPic& target, int32_t value);
};

// The board of the running game that shows one (paper, poison, dodge,
// stone and bird games): made by its constructor, freed by its destructor.
extern TMir_Number* GameDigitBoard;
