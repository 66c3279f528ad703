// Grid items and structures (228, 232, 250, 251).
// Its own part of the battle grows this case; until then it reads nothing.
#include "battle/bx_messages.h"

#include "battle/bx_fight.h"

void HandleGridItems(TBX_Fight&, uint8_t, MessageReader&) {}
