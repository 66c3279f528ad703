// Camps of fighters (214) and the start of an action (215).
// Its own part of the battle grows this case; until then it reads nothing.
#include "battle/bx_messages.h"

#include "battle/bx_fight.h"

void HandleCampsAndActions(TBX_Fight&, uint8_t, MessageReader&) {}
