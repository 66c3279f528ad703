// The demo's advanced skills: the practice book's steps. Using the book
// (日系炼铁修练书) sends 160/6 with the system and the skill, again every
// 8 s while the practice runs; each step is answered with one practice
// progress (189/8: experience up) and printed.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testserver {

class TestServer;

// The essence the practice answers report (above the 40 practice needs).
inline constexpr uint16_t DemoPracticeEssence = 300;

class DemoAdvancedSkills {
 public:
  // The answers (type, payload) to a book practice request; empty for
  // other requests.
  std::vector<std::pair<int, std::string>> Answer(const std::string& request);
  // The printed line; empty for other requests.
  std::string Line(const std::string& request) const;
  // The smelting experience so far.
  int32_t Experience = 0;
};

bool DemoAnswerAdvancedSkills(TestServer& server, const std::string& request);

}  // namespace testserver
