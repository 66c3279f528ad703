// Use failures and the flee result (246, 249).
// Its own part of the battle grows this case; until then it reads nothing.
#include "battle/bx_messages.h"

#include "battle/bx_fight.h"

void HandleActionResults(TBX_Fight&, uint8_t, MessageReader&) {}
