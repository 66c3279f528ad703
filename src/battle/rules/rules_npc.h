// The thinker's decisions for NPC fighters: one decision step per NPC and
// logic step, its target among the combined fighter list, and what it does.
//
// Under the rules' names: a fighter's Command byte is ActionResult (the byte
// battle command 222 carries), AiType NpcBehaviour, the fight's RuleMode the
// lose rules' rule mode, WaitCode ResultCode, AllFighters DrawTable.
// Confusion, InternalInjury and Bleeding are status counters 10, 2 and 8.
// Draws are the thinker's own (ThinkerDraw).
#pragma once

#include <cstdint>
#include <functional>

#include "battle/bx_fight.h"

namespace battle_rules {

// The first combined-list entry in use, not down and not hidden of the
// kind; -1 when none.
int32_t FindLiveFighterOfKind(TBX_Fight& f, int32_t kind);
// A combined-list index or -1; distance gets the best distance found.
int32_t ChooseNpcTarget(TBX_Fight& f, int32_t npcSlot, int32_t& distance);

bool NpcWillAct(TBX_Fight& f, int32_t npcSlot);
bool ProxyWantsRest(TBX_Fight& f, int32_t npcSlot);
bool NpcWantsRest(TBX_Fight& f, int32_t npcSlot);
void SendNpcRest(TBX_Fight& f, int32_t npcSlot);
void ThinkNpc(TBX_Fight& f, int32_t npcSlot);

// The action on a chosen target (a combined-list index, or a siege object or
// structure index by the NPC's TargetTable) at the distance found: the forced
// targets, act or approach, the art or plain attack and command 215.
void RunNpcAction(TBX_Fight& f, int32_t npcSlot, int32_t target, int32_t distance);
// The action range (StyleBase) and area size (StyleBase2) of the NPC's chosen
// move; its animation's attack kind goes into MoveStyle. Table 1 is the NPC
// table; others do nothing.
void SetActionRange(TBX_Fight& f, int32_t table, int32_t slot);
// The scene shows one of the two special martial-art maps (1750, 1751).
bool IsSpecialArtMap();

// Wandering without a target, and the escape of kinds 40116..40122 (their
// escape cell is FleeRow/FleeColumn, the rest point RestX/RestY).
void WanderNpc(TBX_Fight& f, int32_t npcSlot);
// Replaces a move's destination with the escape cell when the NPC escapes;
// fixed then says the destination must not be drawn anew.
void StartNpcEscape(TBX_Fight& f, int32_t npcSlot, int32_t& row, int32_t& column, bool& fixed);
// A joining NPC of kinds 40116..40122 becomes escape-capable with the
// escape cell (walk-cell FleePoint 1) nearest to it, at a distance below 99,
// the first in row order on a tie; no other NPC ever escapes.
void SetUpNpcEscape(TBX_Fight& f, int32_t npcSlot);
// An NPC without owner standing on an escape cell leaves the fight.
void CheckNpcEscaped(TBX_Fight& f, int32_t npcSlot);
// The NPC's step toward a cell: a destination outside 0..GridExtent (the
// decisions' destinations wrap modulo 256) keeps the NPC where it is;
// otherwise the escape rule may replace it and the fight's move executor
// (ExecuteNpcMove) picks the cell and sends the move.
void NpcMoveStep(TBX_Fight& f, int32_t npcSlot, int32_t row, int32_t column);
// The executor NpcMoveStep hands the destination to (tests of the decisions
// replace it to see where a decision aims).
extern std::function<void(TBX_Fight&, int32_t, int32_t, int32_t)> NpcMoveExecutor;

}  // namespace battle_rules
