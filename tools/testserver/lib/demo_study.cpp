/*
 * Answers a study request in two steps: one function checks the request and builds the result
 * payload from the level it is given, without changing anything, and a second one sends that
 * payload and raises the caller's level. The registered row connects them to the level kept in the
 * demo state.
 */
#include "demo_study.h"
#include "demo_answers.h"

#include <algorithm>

#include "demo_items.h"
#include "demo_role.h"
#include "request_layouts.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

// Each study costs the demo character this much essence and a learning point.
constexpr int kStudyEssence = 10;
constexpr int kDemoLearningPoints = 850;

}  // namespace

DemoStudyAnswer DemoStudyRequestAnswer(const std::string& request, int levelBefore) {
  const DecodedRequest d = DecodeRequest(request);
  // Must stay ahead of the checks below, which read the layout and the item of a decoded request.
  if (!d.error.empty()) return {{}, d.error};
  if (d.layout->type != 96) return {{}, "not a study request"};
  if (d.numbers.at("item") != databuilder::DemoBookItem) return {{}, "not the demo book"};
  const int level = levelBefore + 1;
  // Essence is worked out afresh from the new level, not stored: level 3 takes 30 off the starting
  // amount, and the floor of 0 keeps a negative value off the wire.
  const int essence = std::max(0, static_cast<int>(DemoEssence) - kStudyEssence * level);
  return {Le(databuilder::DemoBookArt, 2) + Le(static_cast<uint32_t>(level), 2) +
              Le(static_cast<uint32_t>(100 * level), 4) + Le(static_cast<uint32_t>(kDemoLearningPoints - level), 2) +
              Le(static_cast<uint32_t>(essence), 2),
          {}};
}

void DemoAnswerStudy(TestServer& server, const std::string& request, int& level) {
  const DemoStudyAnswer a = DemoStudyRequestAnswer(request, level);
  if (!a.error.empty()) {
    if (server.OnLine) server.OnLine("demo: refused study request: " + a.error);
    return;
  }
  // Reached only by an accepted request; the payload already carries this raised level.
  ++level;
  if (server.OnLine)
    server.OnLine("study (96): book " + std::to_string(databuilder::DemoBookItem) + ", art " +
                  std::to_string(databuilder::DemoBookArt) + " now at level " + std::to_string(level));
  server.Send(104, a.payload);
}

DemoAnswerSet DemoStudyRows() {
  DemoAnswerSet set{"demo_study.cpp", {}};
  const auto study = +[](DemoCall& c) {
    DemoAnswerStudy(c.server, c.Message(), c.state.StudyLevel);
    return true;
  };
  set.AddTypes("study", {96}, DemoWhen::Always, study);
  return set;
}

}  // namespace testserver
