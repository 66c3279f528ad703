// The demo server's martial-art growth answers: a study request of the
// teacher's window (0x5E) raises the skill by the points asked and answers
// with the study result (104); a practice request (0x63) raises the art one
// level and answers with the practice result (112). Both are printed, as are
// the third-turn settings (0x31 0x5B) and the art ids the records window
// asks about (0x98 0xB5). The records keeper's event has the art records
// sent (184/5); an account starting with "turn" carries the third-turn mark.
// The repair box's request gives the demo's worn sabres back whole.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "request_layouts.h"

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
DemoGrowthAnswer DemoGrowthRequestAnswer(const std::string& request, const DecodedRequest& decoded,
                                         DemoGrowthState& state);
// True when the request was one of these; prints it and sends the answer.
bool DemoAnswerGrowth(TestServer& server, const std::string& request, DemoGrowthState& state);
bool DemoAnswerGrowth(TestServer& server, const std::string& request, const DecodedRequest& decoded,
                      DemoGrowthState& state);
// The printed line of a request that is only printed; "" for others.
std::string DemoGrowthRequestLine(const std::string& request);
// The repair box's request (0x9B 0x1D box, 0, uses, (id, key, durability)*):
// each demo sabre named goes back at its full durability (11 takes the worn
// one, 119 gives the repaired one) and the box loses one use per sabre.
// Nothing for another request, another box, an unknown item or more items
// than uses.
struct DemoRepairAnswer {
  std::vector<std::pair<uint8_t, std::string>> messages;
  std::string line;
};
DemoRepairAnswer DemoRepairRequestAnswer(const std::string& request);
DemoRepairAnswer DemoRepairRequestAnswer(const std::string& request, const DecodedRequest& decoded);
// 184/5: the records keeper's art records.
std::string DemoArtRecordsMessage();
// 188/96 naming the own id, for an account starting with "turn" (any case).
void SendDemoThirdTurnMark(TestServer& server, const std::string& account, int32_t ownId);

}  // namespace testserver
