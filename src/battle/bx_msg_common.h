// Small helpers the battle message cases share: the own character id, the
// screen point a fighter standing on a cell walks to, the person look-up.
#pragma once

#include <cstdint>

#include "battle/bx_fight.h"

class Tgk_Man;
struct NpcRecord;

// The own character's id (0 with no roster).
int32_t BattleOwnCharId();
// The screen destination of a fighter standing on (row, column): the cell's
// point less the figure's anchor and the view. RangeError off the grid.
void BattleCellDestination(TBX_Fight& fight, int32_t row, int32_t column, int32_t& x, int32_t& y);
// The first people slot 0..FighterLimit-1 in use with that id; -1 none.
int32_t BattlePersonSlot(const TBX_Fight& fight, int32_t id);
// The NPC slot an NPC id names, when that slot holds it; -1 none; RangeError
// for a slot above 249.
int32_t BattleNpcSlot(const TBX_Fight& fight, int32_t id);
// The first people slot 0..bound-1 in use with that id; -1 none.
int32_t BattlePersonSlotBelow(const TBX_Fight& fight, int32_t id, int32_t bound);
// The fighter an id names: a person over slots 0..FighterLimit-1, an NPC by
// its own slot; null when none. RangeError for an NPC slot above 249.
Human* BattleFighterOf(TBX_Fight& fight, int32_t id);
// The object slot of an object id ((id mod 200,000,000) div 100,000);
// RangeError outside 0..limit.
int32_t BattleObjectSlot(int32_t id, int32_t limit = 1500);
// The most life a map character has: the own role's for the own character,
// else 0 (the map keeps no maximum for other characters).
int32_t BattleMapMaxLife(const Tgk_Man* man);
// The map character a person of the fight takes its looks from: its own,
// else (absent) map character 0, the own character.
struct FighterSource {
  int32_t RosterIndex = 0;
  bool Absent = false;
  const Tgk_Man* Man = nullptr;
};
FighterSource FighterSourceOf(int32_t id);
// Figure, profession and name (on the second server with the shortened
// second name before it; at most 20 bytes) of the source, and with
// withOrganisation its organisation.
void TakeFighterLooks(Human& h, const FighterSource& s, bool withOrganisation);
// Status entries 1..27 from the join bits.
void TakeFighterStatusBits(Human& h, uint16_t bits);
// The NPC table record of an index; record 0 outside the table.
const NpcRecord& BattleNpcRecordOf(int32_t index);
// Whether an id names an NPC fighter.
inline bool IsNpcFighterId(int32_t id) { return id >= 100000000; }
