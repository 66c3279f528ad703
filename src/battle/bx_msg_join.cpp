// Fighters join (219 persons, 220 full records).
// Its own part of the battle grows this case; until then it reads nothing.
#include "battle/bx_messages.h"

#include "battle/bx_fight.h"
#include "battle/bx.h"

void HandleFightersJoin(TBX_Fight&, uint8_t type, MessageReader&) {
  // The fighters of the fight have arrived: the field set-up may run.
  if (type == 220 && BattleScreen != nullptr) BattleScreen->FightersArrived = 1;
}
