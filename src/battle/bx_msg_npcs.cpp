// NPCs that appear or are summoned (233, 234).
// Its own part of the battle grows this case; until then it reads nothing.
#include "battle/bx_messages.h"

#include "battle/bx_fight.h"

void HandleNpcAppearance(TBX_Fight&, uint8_t, MessageReader&) {}
