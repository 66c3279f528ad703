// The record of the running battle. It exists from battle start to battle
// end; CurrentFight is null otherwise. Grown as the battle is built.
#pragma once

#include <cstdint>

class TBX_Fight {
 public:
  uint8_t BattleKind = 0;
  int32_t BattleNumber = 0;
};

extern TBX_Fight* CurrentFight;
