// The player's battle commands: the command buttons and the pointer, the
// weapon and style rules of the own act, the checks before a command, the
// issuing of commands and the press on the battle screen.
//
// Commands are the button indexes 1..34 of the fight's Tables; the own
// fighter is people slot 0 of CurrentFight. A refusal shows at most one
// notice and sends nothing.
#pragma once

#include <cstdint>

class TBX_Fight;

// ---- buttons and the pointer ----
// The pointer (MouseX, MouseY) is on button i (0..34): button 26 is a bar
// of 302 x 26, every other button the circle of radius 24 around its
// square's centre (strictly inside).
bool ButtonHit(const TBX_Fight& fight, int32_t i);
// The first enabled button 1..34 under the pointer; 0 none.
int32_t ButtonAt(const TBX_Fight& fight);
// The row 1..16 of the open sub-menu of the prepared command under the
// pointer (the last that matches); 0 none.
int32_t SubMenuItemAt(const TBX_Fight& fight);
// The pointer moved to (x, y) over the battle screen.
void PointerMoved(TBX_Fight& fight, int32_t x, int32_t y);
// The right press starts dragging the button under the pointer.
void GrabButton(TBX_Fight& fight, int32_t x, int32_t y);
// The own fighter's gauge is full (35 or more).
bool GaugeFull(const TBX_Fight& fight);

// ---- weapons and styles ----
// 1..8: scale 0 by powers of two, scale 1 by the level bands of NPCs.
int32_t StyleBand(int32_t value, int32_t scale);
// The plain attack move of a weapon class (byClass: value + 10) or item.
int32_t WeaponMoveId(bool byClass, int32_t value);
// The hot-key group of an item's weapon.
uint8_t WeaponGroupIndex(uint16_t itemId);
// The class 11..15 of the own role's weapon (0 bare hands), with the
// attribute weapons 15901..15906 mapped to their classes.
int32_t OwnWeaponClass();
// Whether a puppet item suits the own weapon.
bool PuppetFitsWeapon(int32_t itemId);
// The ultimate art (5500..5529) in that slot 0..49 of the martial-arts
// window's ultimate hot-key list when it suits the own weapon, else 0.
int32_t UsableWeaponArt(int32_t slot);
// Whether an ultimate art suits the own weapon class.
bool UltimateArtFitsWeapon(int32_t art);
// The own fighter's jump radius from its light-body art's class and level;
// `halved` halves a radius above 1.
void SetJumpRange(TBX_Fight& fight, bool halved);
// The jump radius of an art class 0..5 at a level (0 outside the table).
int32_t JumpRangeOf(int32_t artClass, int32_t level);

// ---- checks, commands, the act ----
// Whether the prepared command (CommandState.OwnActionMode) may be used now.
bool CanUseCommand(TBX_Fight& fight);
// Carries out CommandState.ChosenCommand; show: it came from the player.
void IssueBattleCommand(TBX_Fight& fight, bool show);
// Sends the own fighter's move to (row, column).
void RequestOwnMove(TBX_Fight& fight, int32_t row, int32_t column);
// A press on the battle screen (button 0 left, 1 right), its release.
void SelectBattleTarget(TBX_Fight& fight, int32_t x, int32_t y, int32_t button);
void EndPointerPress(TBX_Fight& fight);
// The act on the pressed cell.
void PerformAct(TBX_Fight& fight);
// A spectator's leave button and the leave click after a result.
void CheckLeaveClick(TBX_Fight& fight, int32_t x, int32_t y);
// Continuous action ends.
void CancelContinuousAction(TBX_Fight& fight);

// Seams of other subsystems the checks read: the event window's value of
// battle kind 26 and the control bar's lock byte (battle 211400).
extern int32_t Kind26EventValue;
extern uint8_t BattleControlLock;
