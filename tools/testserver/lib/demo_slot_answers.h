// The demo server's slot attendant 拉霸机: her answers (对对碰 lays out the
// points machine's prizes and opens it, 线上拉霸 and 宝盒 lay out their rings,
// 戳戳乐 starts a poke grid) come as event reports (107), which the events
// still answer (false). The machines' requests are answered and printed
// (true): 31 3F/40/41/42 with 50/96..97, 31 80/81/82 with 50/113, the chest
// buttons 31 A3/9A/9B/9C/9D/99 with 50/115..120, the poke pick 31 46 with
// 50/102 and 103, and the use of the ticket 58216 with the reels' prize
// (190/16).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testserver {

class TestServer;

// The pokes a game of the grid allows; each poke uses one, and the state
// message after it tells the grid how many are left.
inline constexpr int kDemoSlotPokes = 55;

// The first prize the player chose for the points machine, and the pokes
// left in the grid's game.
struct DemoSlotState {
  uint16_t ChosenPrize = 0;
  int PokesLeft = kDemoSlotPokes;
};

// The messages of the attendant's answer event; empty for other events.
std::vector<std::pair<int, std::string>> DemoSlotAttendantMessages(DemoSlotState& slot, int32_t event);
// The answer of a machine request (type, payload); empty for others.
std::vector<std::pair<int, std::string>> DemoSlotMachineAnswer(DemoSlotState& slot, const std::string& request);
bool DemoAnswerSlotMachines(TestServer& server, DemoSlotState& slot, const std::string& request);
// The same with the machines of DefaultDemoState() (the first two) and of
// DemoStateOf(server).
std::vector<std::pair<int, std::string>> DemoSlotAttendantMessages(int32_t event);
std::vector<std::pair<int, std::string>> DemoSlotMachineAnswer(const std::string& request);
bool DemoAnswerSlotMachines(TestServer& server, const std::string& request);

}  // namespace testserver
