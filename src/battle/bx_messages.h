// The handler of the server's battle messages (198, 210..251 and 253).
//
// What callers rely on:
// - With no fight nothing is read and nothing changes.
// - Otherwise every message sets TablesChanged and clears CampsChanged and
//   JudgeRequest first; then its case runs.
// - A malformed message (a byte beyond the payload, an NPC slot above 249,
//   an object above 1,500, a count that does not fit) ends its own handling
//   and is logged; what the case changed before stays, later messages are
//   handled normally. The handler never throws.
#pragma once

#include <cstdint>
#include <string>

#include "stage/message_reader.h"

class TBX_Fight;

void HandleBattleMessage(uint8_t type, const std::string& payload);

// The case of each family, given the running fight and a reader at the
// first payload byte. Each lives in the file of its family.
void HandleOwnMayAct(TBX_Fight& fight);                           // 198
void HandleMarkerLists(TBX_Fight& fight, MessageReader& r);       // 210
void HandleFighterMoves(TBX_Fight& fight, uint8_t type, MessageReader& r);   // 211, 212
void HandleSpeedAndRange(TBX_Fight& fight, MessageReader& r);     // 213
void HandleCampsAndActions(TBX_Fight& fight, uint8_t type, MessageReader& r);  // 214, 215
void HandleLifeUpdates(TBX_Fight& fight, uint8_t type, MessageReader& r);      // 216, 217
void HandleFightersJoin(TBX_Fight& fight, uint8_t type, MessageReader& r);     // 219, 220
void HandleThinkerMessages(TBX_Fight& fight, uint8_t type, MessageReader& r);  // 223, 235, 237, 238, 241, 243..245
void HandleFormationMessages(TBX_Fight& fight, uint8_t type, MessageReader& r);  // 226, 236
void HandlePlacementMessages(TBX_Fight& fight, uint8_t type, MessageReader& r);  // 227, 229..231
void HandleRosterMessages(TBX_Fight& fight, uint8_t type, MessageReader& r);     // 221, 247, 248
void HandleNpcAppearance(TBX_Fight& fight, uint8_t type, MessageReader& r);      // 233, 234
void HandleFighterValues(TBX_Fight& fight, uint8_t type, MessageReader& r);      // 222, 224, 225
void HandleGridItems(TBX_Fight& fight, uint8_t type, MessageReader& r);          // 228, 232, 250, 251
void HandleArtEffects(TBX_Fight& fight, MessageReader& r);                       // 239
void HandleHqObjects(TBX_Fight& fight, uint8_t type, MessageReader& r);          // 240, 242
void HandleActionResults(TBX_Fight& fight, uint8_t type, MessageReader& r);      // 246, 249

// The headquarters objects of the event fights (message 169), built like
// those of message 240 but for the copies 9601..9613, 9701..9705 and
// 9711..9713, every object taking the tag as its camp.
void BuildEventHqObjects(TBX_Fight& fight, uint8_t tag);
// One life record of an event fight's object, found by its key (slot =
// (key mod 200,000,000) div 100,000; RangeError outside 0..1499) and
// skipped when the slot holds another key. The build's records (update
// false) set the life and destroy an object at 0 or less. An update (only
// an object in use) sets the life; a switch object (46001..46999) falls
// instead of breaking; another at 0 or less is destroyed, lowers the armed
// count for 45006 and 45007, and marks the camps changed.
void SetEventHqObjectLife(TBX_Fight& fight, int32_t key, int32_t life, bool update);

// Bounds of the slots and objects the cases address.
inline constexpr int32_t kMaxNpcSlot = 249;
inline constexpr int32_t kMaxObject = 1500;
