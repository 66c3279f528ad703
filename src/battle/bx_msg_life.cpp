// Life updates, knock-outs and the money notice (216); 217 is read and ignored.
// Its own part of the battle grows this case; until then it reads nothing.
#include "battle/bx_messages.h"

#include "battle/bx_fight.h"

void HandleLifeUpdates(TBX_Fight&, uint8_t, MessageReader&) {}
