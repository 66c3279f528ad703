// Group formation and deployment results (226, 236).
// Its own part of the battle grows this case; until then it reads nothing.
#include "battle/bx_messages.h"

#include "battle/bx_fight.h"

void HandleFormationMessages(TBX_Fight&, uint8_t, MessageReader&) {}
