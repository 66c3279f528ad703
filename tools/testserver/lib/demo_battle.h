// The demo's short battle: an attack request (48), or a walk into the
// sparring square of the demo's ground map, starts battle kind 3 number 5609
// (type 209, not thinker), brings the own fighter in (220, camp 1), makes
// the client the thinker (235, in the same write) and gives its speed and
// range (213); the client, as thinker, then sends its set-up commands 217, 210, 218 (checked:
// the sum of the NPC report) and 219, which the server prints. The server lets the own fighter act (198) at
// the start and after each of its 211, 215 and 222, answers the flee command
// (249) with a successful flight (249, r = 1), checks and prints
// the commands it receives, keeps the own cell of each move (211) and the own
// life, which every own act (215) lowers and a life update (216) reports, and ends the battle with the scene change back
// onto the map when the client reports its result (229 or 230) or after
// 120 s without a battle command; a new login drops the battle (script.cpp).
// Every battle message it sends is printed
// ("battle send T len=N").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ground_map.h"

namespace testserver {

class TestServer;
struct Request;

inline constexpr uint8_t DemoBattleKind = 3;
inline constexpr int32_t DemoBattleNumber = 5609;
inline constexpr int32_t DemoBattleSeed = 4242;
inline constexpr uint64_t DemoBattleSilenceMs = 120000;
// The sparring square of map 1000, in map pixels.
inline constexpr int32_t SparLeft = 240, SparTop = 400, SparRight = 360, SparBottom = 520;
// The event sparring square south of the pond: a walk into it starts the
// same fight as an event battle (kind 24: its flee cells are those of its
// battle numbers, none on this ground; kinds 11 and 13 would draw its
// people as the sprites of roles the demo assigns none), whose join brings
// the NPCs in with the own fighter; the trap-kind row (169/70) gives the
// own fighter its range. The client judges no event battle: the server
// ends it once its NPCs have fallen. After the NPCs' report the server
// sends the event rows: a life list (169/42), a poison mark of kind 28 on
// the own fighter (169/31, countdown "4"), a cell tag (169/48) and a boss
// stage (169/131); after the battle two pill notices (188/91, 188/95) and
// the trade points (188/92).
// Its pixels are the trodden tiles of the demo's ground map (both edges in).
inline constexpr int32_t EventSparLeft = databuilder::kDemoEventSparringColumn * 48,
                         EventSparTop = databuilder::kDemoEventSparringRow * 48,
                         EventSparRight = EventSparLeft + databuilder::kDemoEventSparringTiles * 48,
                         EventSparBottom = EventSparTop + databuilder::kDemoEventSparringTiles * 48;
inline constexpr uint8_t DemoEventBattleKind = 24;
// An event battle's number names its ground by its hundreds: 139000 is the
// sparring ground (scene 1390, area 0).
inline constexpr int32_t DemoEventBattleNumber = 139000;
// An event battle places no fighter itself: everyone stands where the join
// puts them, the own fighter on the first cell of its camp's area (where
// the ordinary sparring starts it, a flee cell).
inline constexpr uint8_t DemoEventOwnRow = 13, DemoEventOwnColumn = 14;
inline constexpr uint8_t DemoEventPoisonKind = 28;
inline constexpr uint8_t DemoEventTagRow = 14, DemoEventTagColumn = 16;
inline constexpr uint16_t DemoEventTagValue = 7;
inline constexpr int32_t DemoEventBoss = 60721;
inline constexpr uint8_t DemoEventBossStage = 2;
inline constexpr uint8_t DemoEventCharm = 1, DemoEventPill = 3;
inline constexpr uint16_t DemoEventTradePoints = 120;

// The server's model of the fight: the own fighter's cell and life, and the
// NPC fighters the client's set-up report (218) named, with their lives.
struct DemoBattleNpc {
  int32_t Id = 0;
  int32_t Life = 0, MaxLife = 0;
  int32_t Row = 0, Column = 0;
};
struct DemoBattleState {
  bool InBattle = false;
  // The running battle is the event sparring's.
  bool Event = false;
  uint64_t LastCommandMs = 0;
  int32_t OwnRow = 0, OwnColumn = 0;
  int32_t OwnLife = 0;
  std::vector<DemoBattleNpc> Npcs;
  // The own character of the fight (its id keys the masks of the reports).
  int32_t OwnId = 0;
};

// The own fighter's action delay and range the server gives after the join.
inline constexpr uint8_t DemoOwnDelay = 40, DemoOwnRange = 4;
inline constexpr int32_t DemoOwnLife = 100;
// The role's full qi, which it has again after each battle.
inline constexpr int32_t DemoRoleQi = 1200;
// Each own act costs the own fighter this much life (the partner's counter),
// never below 1.
inline constexpr int32_t DemoCounterDamage = 5;

// The NPC fighters' delay and range (their gauges fill from it).
inline constexpr uint8_t DemoNpcDelay = 60, DemoNpcRange = 3;
// A reported hit lowers the target's life by this share of its maximum, in
// percent (an NPC falls at the second hit; the own fighter never below 1).
inline constexpr int32_t DemoHitSharePercent = 50, DemoOwnHitSharePercent = 5;
// The demo's NPC kinds and their life (the databuilder's demo NPC rows).
int32_t DemoNpcMaxLife(int32_t kind);

// The NPCs of a set-up report (218): ids of its 10-byte records.
std::vector<int32_t> NpcIdsOfReport(const std::string& report);
// The speed and range (213) of the NPCs.
std::string DemoNpcSpeed(const std::vector<DemoBattleNpc>& npcs);
// A hit report (216 or 223) with its ids unmasked: attacker and targets;
// false when the message is short or its count does not fit.
bool ReadHitReport(const std::string& m, int32_t ownId, int32_t& attacker, std::vector<int32_t>& targets);
// Applies a hit report to the model; the life updates (216 payloads) to send.
std::vector<std::string> ApplyHitReport(DemoBattleState& state, const std::string& m, std::string& line);

// The 24-byte payload of the demo's battle start (the event sparring's
// with its kind and number).
std::string DemoBattleStart(uint8_t kind = DemoBattleKind, int32_t number = DemoBattleNumber);
// The fighters' join (220) after the start: the own record, camp 1.
std::string DemoBattleJoin();
// The same for another own character.
std::string DemoBattleJoin(int32_t ownId);
// The event battle's NPCs (the sparring set's two, at full life on the
// second camp's cells) and its join: the own record, then theirs.
std::vector<DemoBattleNpc> DemoEventBattleNpcs();
std::string DemoEventBattleJoin(int32_t ownId, const std::vector<DemoBattleNpc>& npcs);
// The thinker flag (235) sent with the join, and the flight result (249)
// the flee command gets: both 1.
std::string DemoBattleThinker();
std::string DemoFleeResult();
// The speed and range (213) of the own fighter.
std::string DemoBattleSpeed();
std::string DemoBattleSpeed(int32_t ownId);
// A life update (216) of the own fighter.
std::string DemoBattleLife(int32_t life);
std::string DemoBattleLife(int32_t life, int32_t ownId);
// "npcs=N sum ok|bad" for an NPC table report (218).
std::string DescribeNpcReport(const std::string& report);
// Whether a walk request (type 6) ends inside the sparring square.
bool WalksIntoSparringSquare(const std::string& walk);
// The same for the event sparring square.
bool WalksIntoEventSparringSquare(const std::string& walk);
// The event rows sent during the event battle (169 payloads, sub-code
// first): the life list of the own fighter and the NPCs, the poison mark,
// the cell tag and the boss stage.
std::vector<std::string> DemoEventFightRows(const DemoBattleState& state);
// The 188 payloads sent after the event battle: the charm and pill
// notices and the trade points.
std::vector<std::string> DemoEventFightAftermath();
// Handles a request in the battle's way; true when it was the battle's.
bool DemoBattleRespond(TestServer& server, const Request& request, DemoBattleState& state, uint64_t nowMs);
// Ends a battle that has been silent for DemoBattleSilenceMs, and an event
// battle once all its NPCs have fallen (the client judges no event battle:
// the server ends it).
void DemoBattleTick(TestServer& server, DemoBattleState& state, uint64_t nowMs);

}  // namespace testserver
