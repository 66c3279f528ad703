// The command families that later parts of the battle build: the act
// command (215), the hit reports (216, 223), the strikes on objects and
// large NPCs (241..243, 246). Until then they
// send nothing.
#include "battle/bx_fight.h"
#include "battle/bx_sender.h"

void SendActCommand(TBX_Fight&, uint8_t, int32_t) {}
void SendHitReport(TBX_Fight&, uint8_t, uint8_t, int32_t) {}
void SendStrikeCommand(TBX_Fight&, uint8_t, uint8_t, int32_t) {}
