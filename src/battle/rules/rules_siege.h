// Siege objects: the headquarters buildings (walls, gates, towers, traps, the
// core building) copied into the fight's object table at battle start, the
// passability they give the grid, their life from the server's reports, the
// thinker's traps and towers, and the per-object flags for targeting and
// drawing. Object indexes are those of the table (0..1500).
#pragma once

#include <cstdint>

#include "battle/bx_fight.h"

namespace battle_rules {

bool IsTowerObject(int32_t objectId);
bool IsTrapObject(int32_t objectId);
// Core buildings: 44003..44999 except 44008, and 41391..41399.
bool IsCoreBuilding(int32_t id);
// How many cells the building's picture rises along the diagonal.
uint8_t ObjectDrawHeight(int32_t objectId);

void PrepareSiegeField(TBX_Fight& f);
// Also called UpdateNpcLifeMarks, UpdateNpcLifeState and IsOnObjectCell, in
// this order.
void UpdateObjectLife(TBX_Fight& f, int32_t npcSlot, int32_t life);
void CheckNpcRage(TBX_Fight& f, int32_t npcSlot);
bool IsObjectCell(TBX_Fight& f, int32_t index, int32_t row, int32_t column);
void TriggerTraps(TBX_Fight& f, int32_t row, int32_t column, uint8_t camp);
void TowersFire(TBX_Fight& f);
// A combined-list index or -1.
int32_t ChooseTowerTarget(TBX_Fight& f, int32_t index);
// An object index or -1; distance gets the best distance found.
int32_t NearestEnemyObject(TBX_Fight& f, int32_t npcSlot, int32_t& distance);
bool HasOwnObjectAt(TBX_Fight& f, int32_t row, int32_t column, uint8_t camp);
void MarkObjectTargets(TBX_Fight& f, int32_t row, int32_t column);
void MarkObjectAreaTargets(TBX_Fight& f, int32_t row, int32_t column);
void ClearObjectAreaTargets(TBX_Fight& f);
bool IsAreaItemCell(TBX_Fight& f, int32_t row, int32_t column);
// Also called PlaceStatueItem and RemoveStatueItem, in this order.
void OnBattleItemPlaced(TBX_Fight& f, int32_t row, int32_t column);
void OnBattleItemTaken(TBX_Fight& f, int32_t row, int32_t column);
void MarkHoveredObject(TBX_Fight& f);
void MarkObjectsNearCore(TBX_Fight& f);
void UpdateObjectObscuring(TBX_Fight& f);

}  // namespace battle_rules

namespace battle_rules {

// The wall-cell test of structure strikes (battle kinds 11, 13, 15 and 12
// numbers 9601..9603). Least form until the walls of those fields are
// built: a struck cell holding an attackable object of another camp than
// the own fighter's sets WallAimed to 1.
void AimWallCell(TBX_Fight& f, int32_t row, int32_t column);

}  // namespace battle_rules
