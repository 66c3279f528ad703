#include "demo_life_skills.h"

#include <cstring>

#include "test_server.h"

namespace testserver {

namespace {

std::string Le(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}
std::string Byte(int v) { return std::string(1, static_cast<char>(v)); }
std::string Str(const std::string& s) { return Byte(static_cast<int>(s.size())) + s; }

}  // namespace

std::vector<std::pair<int, std::string>> DemoLifeSkillMessages() {
  // Lumbering .. cooking: the mastery records' level and experience.
  std::string skills = Byte(37);
  for (size_t i = 0; i < 11; ++i) skills += Byte(DemoMasteryLevel[i]) + Le(static_cast<uint32_t>(DemoMasteryExperience[i]), 4);
  // The own portable stall's goods (7-byte records: item, second key,
  // count, one spare byte): the stall window shows them when the stall
  // item is used.
  std::string stall = Byte(21);
  for (const auto& [item, count] : DemoOwnStallGoods) stall += Le(item, 2) + Le(0, 2) + Le(count, 2) + Byte(0);
  // Merchant level 15 (the first stall set prices two kinds) and three days
  // of time for the second stall set.
  double days = 3.0;
  std::string time(8, '\0');
  std::memcpy(time.data(), &days, 8);
  // Alchemy: tools (kind 1) at level 30, enough for the furnace's third grade.
  return {{189, skills},
          {189, stall},
          {189, Byte(33) + Le(15, 2) + Le(0, 4)},
          {189, Byte(54) + time},
          {189, Byte(34) + Byte(1) + Le(DemoAlchemyLevel, 2) + Le(1200, 4)}};
}

std::string DemoStallSignMessage() {
  std::string goods;
  for (uint16_t item : DemoStallGoods) goods += Byte(0) + Le(item, 2);
  // Character, y, x, style, state, goods, one call-out, the title.
  return Byte(46) + Le(static_cast<uint32_t>(DemoWalkerA), 4) + Le(DemoStallY, 4) + Le(DemoStallX, 4) + Byte(1) +
         Byte(1) + Byte(2) + goods + Byte(1) + Str(DemoStallCallOut) + Str(DemoStallTitle);
}

std::vector<DemoBeat> DemoStallBeats() { return {{1500, 189, DemoStallSignMessage()}}; }

void SendDemoLifeSkills(TestServer& server) {
  for (const auto& [type, payload] : DemoLifeSkillMessages()) server.Send(type, payload);
}

}  // namespace testserver
