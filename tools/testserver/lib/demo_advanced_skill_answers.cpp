#include "demo_advanced_skill_answers.h"

#include <algorithm>

#include "demo_advanced_skills.h"
#include "demo_house_services.h"
#include "test_server.h"

namespace testserver {

namespace {

bool IsBookPractice(const std::string& m) {
  return m.size() >= 4 && static_cast<uint8_t>(m[0]) == 160 && m[1] == 6;
}
bool IsProspect(const std::string& m) { return m.size() >= 2 && static_cast<uint8_t>(m[0]) == 160 && m[1] == 1; }
bool IsAlchemyStart(const std::string& m) { return m.size() >= 4 && static_cast<uint8_t>(m[0]) == 160 && m[1] == 29; }
bool IsAlchemyAsk(const std::string& m) { return m.size() == 2 && static_cast<uint8_t>(m[0]) == 160 && m[1] == 30; }
bool IsStoneStrengthening(const std::string& m) {
  return m.size() == 12 && static_cast<uint8_t>(m[0]) == 159 && m[1] == 0x38;
}
bool IsFurnaceItems(const std::string& m) {
  return m.size() == 8 && static_cast<uint8_t>(m[0]) == 158 && m[1] == 78;
}
uint32_t Le16At(const std::string& m, size_t at) {
  return static_cast<uint8_t>(m[at]) | static_cast<uint32_t>(static_cast<uint8_t>(m[at + 1])) << 8;
}
// A system message (type 20, kind 3) with the text.
std::pair<int, std::string> SystemNotice(const char* text) { return {20, std::string(1, '\x03') + text}; }

std::string Le(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

}  // namespace

std::vector<std::pair<int, std::string>> DemoAdvancedSkills::Answer(const std::string& m) {
  if (IsBookPractice(m)) {
    // One step: the entry keeps its level 35 and gains 120 experience; the
    // first step also names the book as the item at work.
    const bool first = Experience == 0;
    Experience += 120;
    std::vector<std::pair<int, std::string>> answers = {
        {189, std::string{8, m[2], m[3], 35} + Le(static_cast<uint32_t>(Experience), 4) + Le(DemoPracticeEssence, 2)}};
    if (first) answers.push_back({188, DemoItemInUseMessage(databuilder::DemoSmeltingBook)});
    return answers;
  }
  if (IsProspect(m)) return {SystemNotice(DemoProspectNotice)};
  if (IsFurnaceItems(m)) return {SystemNotice(DemoFurnaceNotice)};
  // The alchemy furnace: each item starts at once and always succeeds.
  if (IsAlchemyStart(m)) return {{189, std::string(1, '\x23')}};
  if (IsAlchemyAsk(m)) return {{189, std::string(1, '\x24') + Le(DemoAlchemyProduct, 2) + Le(0, 2) + Le(0, 1) + Le(1, 1)}};
  // A stone's strengthening always succeeds: one level up.
  if (IsStoneStrengthening(m)) {
    const uint32_t level = std::min<uint32_t>(Le16At(m, 4) + 1, 15);
    return {{169, std::string{static_cast<char>(210), 1, static_cast<char>(level)}}};
  }
  return {};
}

std::string DemoAdvancedSkills::Line(const std::string& m) const {
  if (IsBookPractice(m))
    return "book practice (A0 06): category " + std::to_string(static_cast<uint8_t>(m[2])) + " skill " +
           std::to_string(static_cast<uint8_t>(m[3]));
  if (IsAlchemyStart(m)) return "alchemy furnace (A0 1D): recipe " + std::to_string(Le16At(m, 2));
  if (IsAlchemyAsk(m)) return "alchemy item (A0 1E)";
  if (IsStoneStrengthening(m))
    return "stone strengthening (9F 38): stone " + std::to_string(Le16At(m, 2)) + " level " +
           std::to_string(Le16At(m, 4)) + " material " + std::to_string(Le16At(m, 7));
  if (IsFurnaceItems(m))
    return "furnace items (9E 4E): " + std::to_string(Le16At(m, 2)) + " " + std::to_string(Le16At(m, 4)) + " " +
           std::to_string(Le16At(m, 6));
  return std::string();
}

bool DemoAnswerAdvancedSkills(TestServer& server, const std::string& request) {
  static DemoAdvancedSkills skills;
  const auto answers = skills.Answer(request);
  if (answers.empty()) return false;
  for (const auto& [type, payload] : answers) server.Send(type, payload);
  const std::string line = skills.Line(request);
  if (!line.empty() && server.OnLine) server.OnLine(line);
  return true;
}

}  // namespace testserver
