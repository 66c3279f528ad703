// Fighter values: action results, points and status values (222, 224, 225).
// Its own part of the battle grows this case; until then it reads nothing.
#include "battle/bx_messages.h"

#include "battle/bx_fight.h"

void HandleFighterValues(TBX_Fight&, uint8_t, MessageReader&) {}
