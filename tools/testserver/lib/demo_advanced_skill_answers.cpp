#include "demo_advanced_skill_answers.h"

#include "test_server.h"

namespace testserver {

namespace {

bool IsBookPractice(const std::string& m) {
  return m.size() >= 4 && static_cast<uint8_t>(m[0]) == 160 && m[1] == 6;
}

std::string Le(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

}  // namespace

std::vector<std::pair<int, std::string>> DemoAdvancedSkills::Answer(const std::string& m) {
  if (IsBookPractice(m)) {
    // One step: the entry keeps its level 35 and gains 120 experience.
    Experience += 120;
    return {{189, std::string{8, m[2], m[3], 35} + Le(static_cast<uint32_t>(Experience), 4) +
                      Le(DemoPracticeEssence, 2)}};
  }
  return {};
}

std::string DemoAdvancedSkills::Line(const std::string& m) const {
  if (IsBookPractice(m))
    return "book practice (A0 06): category " + std::to_string(static_cast<uint8_t>(m[2])) + " skill " +
           std::to_string(static_cast<uint8_t>(m[3]));
  return std::string();
}

bool DemoAnswerAdvancedSkills(TestServer& server, const std::string& request) {
  static DemoAdvancedSkills skills;
  const std::string line = skills.Line(request);
  if (line.empty()) return false;
  for (const auto& [type, payload] : skills.Answer(request)) server.Send(type, payload);
  if (server.OnLine) server.OnLine(line);
  return true;
}

}  // namespace testserver
