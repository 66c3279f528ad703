// The own role's rules that a running battle asks: how long a move's
// animation takes, what inner arts and skill items cost, which actions a
// battle kind allows, and the fighter switches and timed states the server
// reports.
#pragma once

#include <cstdint>
#include <string>

#include "res/move_timing_table.h"

// ---- move timing ----
// The timing of a standard move; all 0 for a move the table lacks.
MoveTiming GetMoveTiming(int32_t moveId);
// The move's animation in ms (0..65,500) for the delay class 0..10.
uint32_t GetMoveDuration(int32_t moveId, int32_t delayClass);
// Frames of a self-made art from its four parts; 0 when it is not listed.
int32_t GetSelfMadeMoveFrames(uint16_t artId);
int32_t DelayClassOfLevel(uint16_t value);
// The own role knows the haste art (3004).
bool KnowsHasteArt();
// Arts whose moves always get delay class 0.
bool IsTopTierArt(int32_t moveId);

// ---- inner arts and skill items ----
struct InnerArtCosts {
  int32_t MinLevel = 600;
  int32_t ForceBase = 0;
  int32_t ForcePerLevel = 0;
  int32_t AuraPerLevel = 0;
  int32_t AuraBase = 0;
};
// The class byte the art-choice request carries for a listed inner art;
// other arts leave the byte unchanged.
void AdjustInnerArtSlot(uint8_t& classByte, uint16_t artId);
InnerArtCosts GetInnerArtCosts(uint16_t artId);
// The refusal text of an inner art at a level, or "" when it may be used.
void CheckInnerArtUse(uint16_t artId, int32_t level, std::string& text);
// The refusal text of a skill item 58603..58635, or "".
void CheckSkillItemUse(uint16_t itemId, std::string& text);

// ---- battle-kind gates ----
// True (with its notice where the mode has one) when the battle situation
// refuses an item use of the mode.
bool CheckBattleUse(uint8_t mode);
bool IsLockstepFight();
bool IsSpecialCampaign();
bool IsInSiegeSafeZone();
uint8_t BattleWeatherKind();

// ---- fighter states ----
void SetFighterSwitch(int32_t charId, uint8_t value);
// Status counter 21..27 of the person becomes 1 for value 1, else 0.
void SetFighterStatus(int32_t charId, uint8_t value, int counter);
void ConfirmFighterSwitches();
// The timed-state records (9 bytes each); RangeError (nothing applied) for a
// payload that is not whole records.
void ApplyFighterStates(const std::string& payload);
// The fighter part of the character-flag records (6 bytes each): kind 3 the
// switch, kinds 4..10 status counters 21..27 of other persons; RangeError
// (nothing applied) for a payload that is not whole records.
void ApplyFighterFlags(const std::string& payload);
