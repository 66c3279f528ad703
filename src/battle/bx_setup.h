// Fighter set-up at the first frame, the span bytes of large NPCs, fighter
// look-ups, the fight's counts and directions and the small shared rules.
#pragma once

#include <cstdint>
#include <string>

class TBX_Fight;
struct Human;

// The NPC id of slot j and kind: 100,000,000 + 100,000 j + kind.
int32_t NpcFighterId(int32_t slot, int32_t kind);
// The span bytes and footprint of NPC slot 0..249.
void InitFighterStance(TBX_Fight& fight, int32_t slot);
// Index in DrawTable of the fighter in use with that id below FighterLimit;
// -1 when none or for id 0.
int32_t FindFighterIndex(const TBX_Fight& fight, int32_t id);
// Index of the first standing, drawn fighter of that number; -1 when none.
int32_t FindStandingFighterByNumber(const TBX_Fight& fight, int32_t number);
// The life of summoned NPCs by owner (ten pairs of owner id and life).
struct SummonLife {
  int32_t OwnerId = 0;
  int32_t Life = 0;
};
extern SummonLife SummonLifeTable[10];

// The direction (0 up, 1 up-left, ... 6 right, 7 up-right) in which a fighter
// at (fromX, fromY) looks toward (toX, toY); `fallback` when they coincide.
uint8_t DirectionBetweenCells(int32_t toX, int32_t toY, int32_t fromX, int32_t fromY, uint8_t fallback);
// Remembers a fallen fighter's cell on the ring of remains (table 1 people,
// 2 NPCs).
void RecordTrail(TBX_Fight& fight, int32_t table, int32_t slot);
// Turns a fighter (table 0 people, 1 NPCs) toward the fighter named by the
// art-effect record text (code 11 only) and reports the facing.
void TurnTowardFighter(TBX_Fight& fight, int32_t table, int32_t code, int32_t slot, const std::string& text);
// Code 13: the captured horse of NPC slot `slot` flees to the nearest flee
// cell; code 14: the notice that no more horses can be held.
void CaptureHorse(TBX_Fight& fight, int32_t code, int32_t slot);
// Battle kind 14, numbers 645500, 645600, 819100: the control bar shows the
// battle's own line until the fight ends.
void KeepControlBarText(TBX_Fight& fight);
// At the fight's end: the control bar's text the fight saved comes back.
void RestoreControlBarText(const TBX_Fight& fight);
// The control bar's text as the battle sets it (the control bar reads it
// once it shows battle texts).
extern std::string BattleControlBarText;
// The line the control bar shows in those battles.
extern const char* const kSpecialBattleBarText;
