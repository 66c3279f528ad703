// The small rule steps the NPC loop, the own step and the move executor call
// around an NPC's move: the turn permission, the cell near an owner, the
// giant's pick, the cell-entered step of the headquarters battles, the
// refresh of the buildings' strike targets and the view step after the own
// bodyguard moved.
#pragma once

#include <cstdint>

#include "battle/bx_fight.h"

namespace battle_rules {

// Whether the NPC may turn toward an opponent now: not while it acts (an
// action stage running), is hurt or hidden.
bool MayTurnNow(const TBX_Fight& f, int32_t npcSlot);
// A free cell next to the NPC's owner (people slot MasterSlot): the eight
// neighbours are tried from the one behind the owner round to the one in
// front, and the first on the grid that is walkable and that no fighter
// holds (the NPC's own cell counts as free) is taken. False, leaving row and
// column, when the NPC has no owner or no neighbour is free.
bool CellNearOwner(TBX_Fight& f, int32_t npcSlot, int32_t& row, int32_t& column);
// Battle kind 8, NPC kind 50001: the giant moves along its own row only, so
// the pick keeps its column and takes the giant's row.
void AdjustLargeNpcPick(const TBX_Fight& f, int32_t npcSlot, int32_t& row, int32_t& column);
// A fighter of that camp has just landed on the cell: the traps of other
// camps there go off (thinker, headquarters battles).
void CellEnteredStep(TBX_Fight& f, int32_t row, int32_t column, uint8_t camp);
// The headquarters battles: the strike targets of the buildings follow the
// hovered cell under the current command.
void RefreshSiegeTargets(TBX_Fight& f);
// After the own bodyguard moved: the view stays with the own side (it
// centres on the bodyguard).
void BodyguardViewStep(TBX_Fight& f, int32_t npcSlot);

}  // namespace battle_rules
