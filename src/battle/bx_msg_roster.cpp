// The fighter roster (221, 247, 248).
// Its own part of the battle grows this case; until then it reads nothing.
#include "battle/bx_messages.h"

#include "battle/bx_fight.h"
#include "battle/bx.h"

void HandleRosterMessages(TBX_Fight&, uint8_t type, MessageReader&) {
  if (type == 221 && BattleScreen != nullptr) BattleScreen->FightersArrived = 1;
}
