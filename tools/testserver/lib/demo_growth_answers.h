// The demo server's martial-art growth answers: a study request of the
// teacher's window (0x5E) raises the skill by the points asked and answers
// with the study result (104); a practice request (0x63) raises the art one
// level and answers with the practice result (112). Both are printed.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace testserver {

class TestServer;

struct DemoGrowthState {
  // Level and proficiency by skill id, from the demo role's starting values.
  std::map<uint16_t, std::pair<int, int>> Skills;
  int LearningPoints = 850;
  int Essence = 420;
};

// The answer type and payload for a request, or an empty payload when the
// request is none of these (or too short).
struct DemoGrowthAnswer {
  uint8_t type = 0;
  std::string payload;
  std::string line;
};
DemoGrowthAnswer DemoGrowthRequestAnswer(const std::string& request, DemoGrowthState& state);
// True when the request was one of these; prints it and sends the answer.
bool DemoAnswerGrowth(TestServer& server, const std::string& request, DemoGrowthState& state);

}  // namespace testserver
