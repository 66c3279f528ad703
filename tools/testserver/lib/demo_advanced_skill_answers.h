// The demo's advanced skills: the practice book's steps, the prospect and
// the crystal furnace. Using the book (日系炼铁修练书) sends 160/6 with the
// system and the skill, again every 8 s while the practice runs; each step
// is answered with one practice progress (189/8: experience up) and
// printed; the first step of the run also names the book as the item at
// work (188/55, "... 使用中"). A prospect pick (160/1, printed with the choices) is answered
// with a notice; the furnace's three items (158/78) are printed and
// answered with a notice. The alchemy furnace's start (160/29) is answered
// with the item's start (189/35) and each ask (160/30) with one product of
// the recipe started (189/36); a stone's strengthening (159/0x38) raises it one level (169/210).
// The repair tool used on oneself (160/11) opens the repair on both sides
// at once (189/11); the repaired item, crystals, payment and money (160/12
// .. 16) come back as accepted (189/12..16), and the agreement (160/17 1)
// mends the sword a tenth per crystal (11 takes the crystals and the worn
// sword, 119 gives it back) and ends the repair (189/17). A prospect pick
// also starts a radar search (189/1, distance class 3) that comes closer
// every two seconds (189/5 down to 0); applying for the area found (160/2
// with 1) closes the radar (189/2) and lists the area's workers (189/9:
// 柳青 and 石磊).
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
// The alchemy furnace's product of grade 3 for tools, which an ask for an
// item's result (160/30) returns one of unless a start named another.
inline constexpr uint16_t DemoAlchemyProduct = 61540;
// The radar search's resource area, its direction and its first distance
// class, lowered by one every DemoRadarStepMs.
inline constexpr uint16_t DemoRadarArea = 7001;
inline constexpr uint8_t DemoRadarDirection = 2;
inline constexpr uint8_t DemoRadarStart = 3;
inline constexpr uint32_t DemoRadarStepMs = 2000;

class DemoAdvancedSkills {
 public:
  // The answers (type, payload) to a book practice, prospect or furnace
  // request; empty for other requests.
  std::vector<std::pair<int, std::string>> Answer(const std::string& request);
  // The printed line; empty for other requests (the prospect is printed
  // with the choices).
  std::string Line(const std::string& request) const;
  // The radar's next distance class (189/5) when it is due; empty when
  // no search runs or it is not due yet.
  std::vector<std::pair<int, std::string>> Step(uint64_t nowMs);
  // The smelting experience so far.
  int32_t Experience = 0;
  // The product of the recipe the last alchemy start (160/29) named.
  uint16_t AlchemyProduct = DemoAlchemyProduct;
  // The own character (the repairer and owner of a repair on oneself).
  int32_t OwnId = 0;
  // The repair in progress: the item in its slot (id 0: none) and the
  // crystals added.
  struct RepairItem {
    uint16_t Id = 0, Key = 0;
    uint8_t Extra = 0;
  };
  RepairItem Repairing;
  std::vector<RepairItem> Crystals;
  // The radar's distance class (0 at the area) and the time of its next
  // step (0: not yet timed); RadarRunning while the search comes closer.
  uint8_t RadarLevel = 0;
  bool RadarRunning = false;
  uint64_t RadarDueMs = 0;
  // The workers of the area applied for: 柳青 from the application on, and
  // each character a permit (160/3) adds, four at most.
  std::vector<int32_t> Workers;
};

bool DemoAnswerAdvancedSkills(TestServer& server, DemoAdvancedSkills& skills, const std::string& request,
                              int32_t ownId);
// The radar's steps, every loop of the demo.
void StepDemoAdvancedSkills(TestServer& server, DemoAdvancedSkills& skills, uint64_t nowMs);
// The same with the skills of DemoStateOf(server).
bool DemoAnswerAdvancedSkills(TestServer& server, const std::string& request, int32_t ownId);
void StepDemoAdvancedSkills(TestServer& server, uint64_t nowMs);

}  // namespace testserver
