// The shows that arriving NPCs start, in their least form: the flags the
// drawing reads once the special battle sprites are drawn.
#include "battle/bx.h"
#include "battle/bx_fight.h"

void TBX::LoadSnakes() {
  if (CurrentFight != nullptr) CurrentFight->SnakeShowOn = 1;
}

void TBX::LoadTwelveNine() { TwelveNineShown = 1; }
