// Action delay and range of fighters and their timers (213).
// Its own part of the battle grows this case; until then it reads nothing.
#include "battle/bx_messages.h"

#include "battle/bx_fight.h"

void HandleSpeedAndRange(TBX_Fight&, MessageReader&) {}
