// The demo's advanced skills: the practice book's steps, the prospect and
// the crystal furnace. Using the book (日系炼铁修练书) sends 160/6 with the
// system and the skill, again every 8 s while the practice runs; each step
// is answered with one practice progress (189/8: experience up) and
// printed; the first step of the run also names the book as the item at
// work (188/55, "... 使用中"). A prospect pick (160/1, printed with the choices) is answered
// with a notice; the furnace's three items (158/78) are printed and
// answered with a notice. The alchemy furnace's start (160/29) is answered
// with the item's start (189/35) and each ask (160/30) with one product
// (189/36); a stone's strengthening (159/0x38) raises it one level (169/210).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testserver {

class TestServer;

// The essence the practice answers report (above the 40 practice needs).
inline constexpr const char* DemoProspectNotice = "你在附近探勘到一处资源区";
inline constexpr const char* DemoFurnaceNotice = "晶炼完成";
inline constexpr uint16_t DemoPracticeEssence = 300;
// The alchemy furnace's product of grade 3 for tools, which every ask for
// an item's result (160/30) returns one of.
inline constexpr uint16_t DemoAlchemyProduct = 61540;

class DemoAdvancedSkills {
 public:
  // The answers (type, payload) to a book practice, prospect or furnace
  // request; empty for other requests.
  std::vector<std::pair<int, std::string>> Answer(const std::string& request);
  // The printed line; empty for other requests (the prospect is printed
  // with the choices).
  std::string Line(const std::string& request) const;
  // The smelting experience so far.
  int32_t Experience = 0;
};

bool DemoAnswerAdvancedSkills(TestServer& server, const std::string& request);

}  // namespace testserver
