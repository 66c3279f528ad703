// Fighter moves (211 a person, 212 an NPC) and the special cells of some maps.
// Its own part of the battle grows this case; until then it reads nothing.
#include "battle/bx_messages.h"

#include "battle/bx_fight.h"

void HandleFighterMoves(TBX_Fight&, uint8_t, MessageReader&) {}
