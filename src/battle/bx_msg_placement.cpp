// Placement, facing, the cooperation light and removal (227, 229, 230, 231).
// Its own part of the battle grows this case; until then it reads nothing.
#include "battle/bx_messages.h"

#include "battle/bx_fight.h"

void HandlePlacementMessages(TBX_Fight&, uint8_t, MessageReader&) {}
