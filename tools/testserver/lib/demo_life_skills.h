// The demo's life skills and the portable stalls. The role record carries
// the own character's eleven life skills and on entry the server sends its
// mastery records (189/37); the attribute window shows both. It also sends
// the goods of the own stall (189/21), which the stall
// window shows when the stall item (随身摊) is used; soon after 柳青 (the
// first walker) comes into view his stall sign stands near the pond
// (189/46): two goods on the ground and a call-out over the stall.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "demo_life.h"

namespace testserver {

class TestServer;

// The own alchemy level (tools), sent with the life skills at entry.
inline constexpr uint16_t DemoAlchemyLevel = 30;
// Where the stall stands and what it says.
inline constexpr uint16_t DemoStallX = 360;
inline constexpr uint16_t DemoStallY = 500;
inline constexpr const char* DemoStallCallOut = "好货便宜卖，快来看看！";
inline constexpr const char* DemoStallTitle = "柳青的小摊";
inline constexpr uint16_t DemoStallGoods[2] = {2101, 2102};
// The own stall's goods sent on entry (189/21): item and count.
inline constexpr std::pair<uint16_t, uint16_t> DemoOwnStallGoods[2] = {{28901, 5}, {28065, 3}};

// Lumbering .. cooking: the life skills' levels (experience 137 a level);
// the third craft is the best.
inline constexpr uint8_t DemoLifeSkillLevels[11] = {12, 3, 35, 5, 20, 8, 0, 1, 15, 9, 4};
// The mastery records (the third tier): experience on the way to the first
// level of lumbering and farming.
inline constexpr int32_t DemoMasteryExperience[11] = {120, 0, 0, 0, 0, 0, 0, 0, 300, 0, 0};
// The mastery levels: sword casting at 1, which the repair tool 45416 asks
// for before it can be used. With a mastery level the attribute window has
// its tenth page, and the condition lines of the ninth stay empty.
inline constexpr uint8_t DemoMasteryLevel[11] = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};

// Type and payload, in sending order.
std::vector<std::pair<int, std::string>> DemoLifeSkillMessages();
std::string DemoStallSignMessage();
// The stall sign, a beat after the walkers come into view.
std::vector<DemoBeat> DemoStallBeats();

void SendDemoLifeSkills(TestServer& server);

}  // namespace testserver
