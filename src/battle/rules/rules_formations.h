// Formations: a formation art lays a 5 x 5 pattern of cells around its
// fighter, turned by the facing; members of the camp who carry a fitting art
// and stand on the pattern establish it.
//
// The fight record's names of fields the rules' descriptions name
// otherwise: a fighter's FormationId is DeployArt (the value message 236
// carries), FormationArt CurrentArt, ArtSlots ItemSlots; a cell's
// FormationFlag is FormationMark; the fight's FormationSpaceFailed is
// FormationNoSpace.
#pragma once

#include <cstdint>
#include <functional>

#include "battle/bx_fight.h"

namespace battle_rules {

// The formation index 1..9 of a move id, 0 for any other.
int32_t FormationIndexOf(int32_t moveId);
int32_t FormationNeedOf(int32_t moveId);
int32_t FormationSchoolOf(int32_t moveId);
int32_t FormationRoleA(int32_t moveId);
int32_t FormationRoleB(int32_t moveId);
int32_t WeaponClassToArtSlot(int32_t weaponClass);
int32_t RoleSlotToWeaponClassA(int32_t slot);
int32_t RoleSlotToWeaponClassB(int32_t slot);
// The weapon class of an item: kinds 1..5 give 11..15, others 0.
int32_t WeaponClassOfItem(int32_t itemId);

bool IsInFormationPattern(TBX_Fight& f, int32_t row, int32_t column, int32_t slot);
void MarkFormationCell(TBX_Fight& f, int32_t row, int32_t column, int32_t slot);
// Counts the own camp's formation cells; sets FormationNoSpace when the own
// formation lacks room. Also called CountDeploySpace.
void CheckFormationSpace(TBX_Fight& f);
// After the server announced people fighter `slot`'s formation: lays its
// cells and, for the own fighter, checks the room, tells the player and
// withdraws a formation without room.
void OnFormationAnnounced(TBX_Fight& f, int32_t slot);

// The weapon class shown by people fighter `slot` on the map; -1 when the
// fighter has no map character. Tests replace it.
extern std::function<int32_t(TBX_Fight&, int32_t)> FormationWeaponClass;
void EvaluateFormations(TBX_Fight& f);
// Also called EndFormationDeploy and CancelDeployment, in this order.
void DissolveFormation(TBX_Fight& f, int32_t slot);
void CancelOwnFormation(TBX_Fight& f);
// Battle command 16 with the skill chosen in the battle skill list.
void IssueFormationCommand(TBX_Fight& f, int32_t skillId);
// Also called ApplyCellFormation.
void ApplyFormationArt(TBX_Fight& f, int32_t artId);

}  // namespace battle_rules
