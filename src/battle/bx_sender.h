// The battle command sender: every battle command (client message types
// 210..249) is built here from the running fight and queued typed.
//
// What callers rely on:
// - No fight, or a type outside 210..249: nothing is sent, nothing changes.
// - The own fighter's 211, 215 (mode 0), 222 (mode 0) and 249 follow the
//   lockstep rule: in a lockstep fight at most one of them leaves per
//   message 198; each clears CommandReady when it reaches its send test.
// - A slot or cell outside its table, or a value that does not fit its
//   field, raises RangeError before anything is queued.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

class TBX_Fight;

void SendBattleCommand(uint8_t type, uint8_t mode, int32_t value);

// ---- shared conventions (bx_sender.cpp) ----
// The check byte of variant n (1..12); 0 for any other n.
uint8_t CheckByteForVariant(int32_t n);
// The check byte a battle command carries over the named fields (and its
// serial, 0 without one).
std::string BattleCheck(uint8_t type, std::initializer_list<uint32_t> fields, uint32_t serial = 0);
// The four masks of the running fight (own character id and FightSeed).
uint32_t BattleIdMaskOf(const TBX_Fight& fight);
uint8_t BattleCountMaskOf(const TBX_Fight& fight);
uint8_t BattleRowMaskOf(const TBX_Fight& fight);
uint8_t BattleColumnMaskOf(const TBX_Fight& fight);
uint8_t BattleOutcomeMaskOf(const TBX_Fight& fight);
// The lockstep rule's two halves for the own fighter.
void RestoreOwnSpeed(TBX_Fight& fight);
bool PassesLockstep(const TBX_Fight& fight);
// Queues type + body typed.
void SendTyped(uint8_t type, const std::string& body);
// The next message serial.
uint32_t NextBattleSerial();
// The platform's millisecond tick as the move commands carry it.
uint32_t BattleTickCount();

// ---- families ----
void SendMoveCommand(TBX_Fight& fight, uint8_t type, uint8_t mode, int32_t value);   // 211, 212, 217, 227, 228
void SendSmallCommand(TBX_Fight& fight, uint8_t type, uint8_t mode, int32_t value);  // 210, 214, 218..238, 245, 249
void SendActCommand(TBX_Fight& fight, uint8_t mode, int32_t value);                  // 215
void SendHitReport(TBX_Fight& fight, uint8_t type, uint8_t mode, int32_t value);     // 216, 223
void SendStrikeCommand(TBX_Fight& fight, uint8_t type, uint8_t mode, int32_t value); // 241..243, 246
void SendNpcTableReport(TBX_Fight& fight, uint8_t type, uint8_t mode, int32_t value);  // 218

// ---- the act's globals (bx_send_act.cpp); they live for the whole run ----
// Monotonic ms of the last accepted own act (-1: none yet; the monotonic
// clock keeps a clock set back from making every act too fast).
extern int64_t AttackClock;
// Monotonic ms of the last own act that reached the timing guard.
extern uint64_t ActSentTime;
// The last own act came too early: the next own hit report is dropped.
extern uint8_t TooFast;
// Hit reports counted after a musket shot (0: not counting).
extern int32_t MusketCounter;
// The war-kind-19 HUD's targeting mode (seam of the contest HUD).
extern uint8_t War19TargetingMode;

// ---- protocol support routines (bx_protocol.cpp) ----
// Status index 0..27 to its bit in a 16-bit join mask.
bool StatusKindBit(int32_t index, uint16_t mask);
// Statuses 21..27 of people slot `slot` follow the map character's bytes
// (0 and 1 copied, other bytes leave the value). RangeError above 249.
void RefreshFighterStatusFromMap(int32_t slot);
// The own-cell report (228) is allowed.
bool StandReportAllowed();
// Appends "text HH:MM:SS" to ab198.txt in the current folder; only for a server-granted game
// master whose own id is one of DebugLogIds. I/O errors are logged, not
// thrown.
void AppendBattleDebugLine(const std::string& text);
// The character ids that may write the battle debug log (none by default).
extern int32_t DebugLogIds[3];
