// Martial-art effects on fighters and the horse capture (239).
// Its own part of the battle grows this case; until then it reads nothing.
#include "battle/bx_messages.h"

#include "battle/bx_fight.h"

void HandleArtEffects(TBX_Fight&, MessageReader&) {}
