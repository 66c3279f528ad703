// Feeds arbitrary battle messages to the battle message handler in a running
// fight: the first byte picks the type (198..253), the rest is the body. The
// handler must never throw, crash or read past the body, and the tick that
// follows must run on whatever the message left.
#include <cstdint>
#include <string>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "battle/bx_messages.h"
#include "net/key_schedule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // A key, so that commands the tick may send can take their check bytes.
  static const bool keyed = [] {
    const uint8_t seed[4] = {11, 22, 33, 44};
    KeySchedule(seed);
    return true;
  }();
  (void)keyed;
  static TBX screen;
  static TBX_Fight* fight = new TBX_Fight();
  BattleScreen = &screen;
  CurrentFight = fight;
  fight->BattleKind = 3;
  fight->FighterLimit = 50;
  fight->PeopleHighWater = 2;
  fight->NpcHighWater = 2;
  for (int i = 0; i < 2; ++i) {
    fight->People[i].InUse = 1;
    fight->People[i].CharId = 1000 + i;
    fight->Npcs[i].InUse = 1;
    fight->Npcs[i].CharId = 100000000 + i * 100000 + 300;
  }
  const auto type = static_cast<uint8_t>(198 + data[0] % 56);
  HandleBattleMessage(type, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  fight->BattleTick();
  CurrentFight = nullptr;
  return 0;
}
