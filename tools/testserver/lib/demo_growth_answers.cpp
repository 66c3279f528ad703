#include "demo_growth_answers.h"

#include <algorithm>

#include "test_server.h"

namespace testserver {

namespace {

std::string GrowthLe(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

uint16_t GrowthU16(const std::string& m, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(m[at]) | (static_cast<uint8_t>(m[at + 1]) << 8));
}

// The demo role starts with the first basic skill and art 6101 at level 30.
std::pair<int, int>& Skill(DemoGrowthState& state, uint16_t id) {
  auto it = state.Skills.find(id);
  if (it == state.Skills.end()) it = state.Skills.emplace(id, std::pair{id == 8001 || id == 6101 ? 30 : 0, 0}).first;
  return it->second;
}

}  // namespace

DemoGrowthAnswer DemoGrowthRequestAnswer(const std::string& m, DemoGrowthState& state) {
  const uint8_t type = m.empty() ? 0 : static_cast<uint8_t>(m[0]);
  if (type == 0x5E && m.size() >= 7) {
    const uint16_t teacher = GrowthU16(m, 1), skill = GrowthU16(m, 3), points = GrowthU16(m, 5);
    auto& [level, value] = Skill(state, skill);
    const int spent = std::clamp<int>(points, 0, state.LearningPoints);
    level += spent;
    value = 10 * level;
    state.LearningPoints -= spent;
    state.Essence = std::max(0, state.Essence - 15 * spent);
    return {104,
            GrowthLe(skill, 2) + GrowthLe(static_cast<uint32_t>(level), 2) + GrowthLe(static_cast<uint32_t>(value), 4) +
                GrowthLe(static_cast<uint32_t>(state.LearningPoints), 2) + GrowthLe(static_cast<uint32_t>(state.Essence), 2),
            "study (0x5E): teacher " + std::to_string(teacher) + ", skill " + std::to_string(skill) + ", " +
                std::to_string(points) + " points -> level " + std::to_string(level)};
  }
  if (type == 0x63 && m.size() >= 4) {
    const uint16_t art = GrowthU16(m, 1);
    const int kind = static_cast<uint8_t>(m[3]);
    auto& [level, value] = Skill(state, art);
    ++level;
    value += 100;
    state.Essence = std::max(0, state.Essence - 10);
    return {112,
            GrowthLe(static_cast<uint32_t>(state.LearningPoints), 2) + GrowthLe(static_cast<uint32_t>(state.Essence), 2) +
                GrowthLe(art, 2) + GrowthLe(static_cast<uint32_t>(level), 2) + GrowthLe(static_cast<uint32_t>(value), 4),
            "practice (0x63): art " + std::to_string(art) + ", kind " + std::to_string(kind) + " -> level " +
                std::to_string(level) + ", proficiency " + std::to_string(value)};
  }
  return {};
}

bool DemoAnswerGrowth(TestServer& server, const std::string& request, DemoGrowthState& state) {
  const DemoGrowthAnswer a = DemoGrowthRequestAnswer(request, state);
  if (a.type == 0) return false;
  if (server.OnLine) server.OnLine(a.line);
  server.Send(a.type, a.payload);
  return true;
}

}  // namespace testserver
