/*
 * Turns the messages a client sends around a hosted game into text lines and hands them to the
 * server's line callback. The rows route candidate messages to DemoPrintActivity, and
 * DemoActivityLine then decides by exact size and content, giving an empty string for what it does
 * not know.
 */
#include "demo_activity.h"
#include "demo_answers.h"

#include <cstdint>

#include "test_server.h"

namespace testserver {

std::string DemoActivityLine(const std::string& m) {
  if (m.empty()) return {};
  // Goes through uint8_t because char may be signed, and 138 would then read as -118.
  const auto at = [&m](size_t i) { return static_cast<unsigned>(static_cast<uint8_t>(m[i])); };
  switch (at(0)) {
    case 138:
      if (m.size() == 2 && at(1) == 15) return "activity start 138/15";
      if (m.size() == 2 && at(1) == 19) return "activity end 138/19";
      return {};
    case 36:
      if (m.size() == 3 && at(1) == 5 && (at(2) == 1 || at(2) == 2))
        return "activity state 36/5/" + std::to_string(at(2));
      return {};
    case 110:
      // Serial (4 bytes), the kind, the value, the check byte.
      if (m.size() != 8) return "activity result 110 refused: " + std::to_string(m.size()) + " bytes";
      // The type byte and the four serial bytes fill 0..4, so the kind is at 5 and the value at 6.
      return "activity result 110: kind " + std::to_string(at(5)) + " value " + std::to_string(at(6));
    case 155:
      // The paper game started by its item: 1 all sheets cut, 2 failed.
      if (m.size() == 3 && at(1) == 55) return "paper item result " + std::to_string(at(2));
      return {};
    default:
      return {};
  }
}

void DemoPrintActivity(TestServer& server, const std::string& message) {
  const std::string line = DemoActivityLine(message);
  if (!line.empty() && server.OnLine) server.OnLine(line);
}

DemoAnswerSet DemoActivityRows() {
  DemoAnswerSet set{"demo_activity.cpp", {}};
  const auto activityLine = +[](DemoCall& c) {
    DemoPrintActivity(c.server, c.Message());
    // Nothing was sent in reply; the row only prints.
    return false;
  };
  set.AddTypes("activity line", {110}, DemoWhen::Always, activityLine);
  set.AddSubs("activity line", 138, {15, 19}, DemoWhen::Always, activityLine);
  set.Add("activity line", 36, 5, 5, DemoWhen::Always, activityLine);
  set.Add("activity line", 155, 55, 55, DemoWhen::Always, activityLine);
  return set;
}

}  // namespace testserver
