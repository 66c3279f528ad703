#include "demo_life_skills.h"
#include "wire_bytes.h"

#include <cstring>

#include "test_server.h"

namespace testserver {

std::vector<std::pair<int, std::string>> DemoLifeSkillMessages() {
  // Lumbering .. cooking: the mastery records' level and experience.
  std::string skills = B(37);
  for (size_t i = 0; i < 11; ++i) skills += B(DemoMasteryLevel[i]) + Le(static_cast<uint32_t>(DemoMasteryExperience[i]), 4);
  // The own portable stall's goods (7-byte records: item, second key,
  // count, one spare byte): the stall window shows them when the stall
  // item is used.
  std::string stall = B(21);
  for (const auto& [item, count] : DemoOwnStallGoods) stall += Le(item, 2) + Le(0, 2) + Le(count, 2) + B(0);
  // Merchant level 15 (the first stall set prices two kinds) and three days
  // of time for the second stall set.
  double days = 3.0;
  std::string time(8, '\0');
  std::memcpy(time.data(), &days, 8);
  // Alchemy: tools (kind 1) at level 30, enough for the furnace's third grade.
  return {{189, skills},
          {189, stall},
          {189, B(33) + Le(15, 2) + Le(0, 4)},
          {189, B(54) + time},
          {189, B(34) + B(1) + Le(DemoAlchemyLevel, 2) + Le(1200, 4)}};
}

std::string DemoStallSignMessage() {
  std::string goods;
  for (uint16_t item : DemoStallGoods) goods += B(0) + Le(item, 2);
  // Character, y, x, style, state, goods, one call-out, the title.
  return B(46) + Le(static_cast<uint32_t>(DemoWalkerA), 4) + Le(DemoStallY, 4) + Le(DemoStallX, 4) + B(1) +
         B(1) + B(2) + goods + B(1) + Str(DemoStallCallOut) + Str(DemoStallTitle);
}

std::vector<DemoBeat> DemoStallBeats() { return {{1500, 189, DemoStallSignMessage()}}; }

void SendDemoLifeSkills(TestServer& server) {
  for (const auto& [type, payload] : DemoLifeSkillMessages()) server.Send(type, payload);
}

}  // namespace testserver
