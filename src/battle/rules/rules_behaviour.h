// The 32-byte behaviour records of NPC fighters: how far an NPC looks for
// targets, how near it must be to act, whether it moves, how it picks
// targets. InitFighterAI fills the fight's record of one NPC slot; callers
// copy it into the NPC's own copy where they re-tune it.
#pragma once

#include <cstdint>

#include "battle/bx_fight.h"

namespace battle_rules {

// Byte offsets of a behaviour record (bytes 6, 7, 12 and 13..31 are carried
// along unread).
enum BehaviourByte : int {
  kSight = 0,
  kRoams = 1,
  kReach = 2,
  kFixedAction = 3,
  kRooted = 4,
  kPassive = 5,
  kPicksTargets = 8,
  kWaitsForHit = 9,
  kChaseLimit = 10,
  kStays = 11,
  kReserved12 = 12,
};

// The class 1..8 of a value on the level scale (scale 0) or the skill scale
// (scale 1); negative values give 8.
int32_t ReachClass(int32_t value, int32_t scale);

// Fills the fight's behaviour record of NPC slot 0..249 (others: nothing).
void InitFighterAI(TBX_Fight& f, int32_t slot);
// InitFighterAI, then the NPC's own copy takes the record.
void InitAndCopyFighterAI(TBX_Fight& f, int32_t slot);

}  // namespace battle_rules
