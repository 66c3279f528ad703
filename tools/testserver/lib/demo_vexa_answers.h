// The demo's hero battlefield. The herald 英雄战场使者 on map 1000 reports its
// event (830); the server then fills the hero slots of both camps (252/3
// mode 3), announces another player's pick (252/2), moves the character to
// map 17001 and starts the hero battle 1,700,100 with both heroes placed
// (252/4), brings in the governor's mansion and a soldier (252/35),
// attacks the mansion (252/8), moves the other hero and the own hero onto
// a shop cell (252/22: the shop opens), shows a skill's thunder (252/24,
// skill 4083), drops an item that the other hero picks up (252/27, 252/28),
// lays a fire rain (252/31) and a "Miss" over the soldier (252/45). A
// purchase in the shop (209/3) fills the own hero's first free item cell
// (252/26) and is printed.
// The lane gate's event (920) fills the hero slots of the own hero and
// 石磊's (252/3, 252/2), moves the character onto the lane map 17003,
// starts the hero battle there (209, kind 19), places both heroes (252/4),
// marks 石磊 at the lane's head on the minimap (252/44) and walks him down
// (252/22, his marker follows).
// In both each confirmed cast of the own hero's skills takes half the
// other hero's life (252/8); the second fells him: he leaves the field
// (252/30), the slots are cleared (252/47) and the server ends the hero
// battle by moving the character back onto map 5000 (8, then 49), below
// the herald or beside the lane gate.
// In both the own hero's first stand on the field (209/12) is answered
// with its placement on that cell (252/34): the heroes are placed with the
// battle's start, before the client lays out the field, and the placement
// on the laid-out field centres the view on the own hero.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "request_layouts.h"

namespace testserver {

class TestServer;
struct DemoState;

// The other hero of the demo's battle (second camp).
// The own hero the demo server keeps: its item cells (item ids, 0 free)
// with their counts, its skill levels 1..4 (and 5: points spent on all
// abilities), its unspent points, and whether its first stand on the field
// was answered.
struct DemoVexaHero {
  uint16_t Cells[6] = {};
  uint8_t Counts[6] = {};
  uint8_t Skills[6] = {};
  uint8_t Points = 0;
  bool Stood = false;
  // The running battle's other hero and the life left to him (0: no hero
  // battle runs), and whether it is the lane's.
  int32_t Rival = 0;
  int32_t RivalLife = 0;
  bool Lane = false;
};

inline constexpr int32_t DemoRivalHero = 2110;
// The own hero's cell at the start and the shop cell it is moved to.
inline constexpr uint16_t DemoHeroRow = 70, DemoHeroColumn = 40;
inline constexpr uint16_t DemoShopRow = 73, DemoShopColumn = 44;
inline constexpr int32_t DemoHeroGold = 1000;
// Every hero's life at the start; a confirmed cast takes half of it.
inline constexpr int32_t DemoHeroLife = 500;
// The lane fight: both heroes' cells and 石磊's minimap mark at the lane's
// head and the cell he walks to, next to the own hero: within the one-cell
// reach of its first skill.
inline constexpr uint16_t DemoLaneRow = 44, DemoLaneColumn = 50;
inline constexpr uint16_t DemoLaneRivalRow = 46, DemoLaneRivalColumn = 52;
inline constexpr uint16_t DemoLaneMarkRow = 16, DemoLaneMarkColumn = 47;
inline constexpr uint16_t DemoLaneWalkRow = 45, DemoLaneWalkColumn = 50;

// The hero battle's messages after the herald's event, in order (type and
// payload).
std::vector<std::pair<int, std::string>> DemoVexaOpening(int32_t ownId);
// The lane fight's messages after the gate's event, in order.
std::vector<std::pair<int, std::string>> DemoVexaLaneOpening(int32_t ownId);
// Answers the herald's or the lane gate's event report and a shop purchase; false for other
// requests.
bool DemoAnswerVexa(TestServer& server, const std::string& request, DemoState& state);
bool DemoAnswerVexa(TestServer& server, const std::string& request, const DecodedRequest& decoded, DemoState& state);

}  // namespace testserver
