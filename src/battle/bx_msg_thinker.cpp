// The thinker flag and the server-triggered commands (223, 235, 237, 238, 241, 243..245).
// Its own part of the battle grows this case; until then it reads nothing.
#include "battle/bx_messages.h"

#include "battle/bx_fight.h"
#include "battle/bx_sender.h"

void HandleThinkerMessages(TBX_Fight&, uint8_t type, MessageReader&) {
  // The server measures the lag: answer at once.
  if (type == 237) SendBattleCommand(237, 0, 0);
}
