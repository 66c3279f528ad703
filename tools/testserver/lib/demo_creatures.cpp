/*
 * Turns a creature's request into one 7-byte record of type 161 and prints it. DemoCreatureAnswer
 * does the checking, and its empty result stops DemoAnswerCreature before it reads the id.
 */
#include "demo_creatures.h"
#include "demo_answers.h"

#include <cstdint>

#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

std::string DemoCreatureAnswer(const std::string& m) {
  // Type, then the creature id (2 bytes, low first).
  if (m.size() < 3) return {};
  const uint8_t type = static_cast<uint8_t>(m[0]);
  if (type != 130 && type != 131) return {};
  // One 7-byte record: creature id, code, the chased character's id.
  const char code = type == 130 ? '\x01' : '\x03';
  // The id bytes are copied unchanged: a request of 130, 44, 1 gives 44, 1, then code 1, then the
  // own id in 4 bytes.
  return m.substr(1, 2) + std::string(1, code) + Le(static_cast<uint32_t>(DemoOwnId), 4);
}

void DemoAnswerCreature(TestServer& server, const std::string& request) {
  const std::string answer = DemoCreatureAnswer(request);
  if (answer.empty()) return;
  if (server.OnLine) {
    // Low byte first: 44, 1 is 44 + 256 = 300.
    const unsigned id = static_cast<uint8_t>(request[1]) | (static_cast<uint8_t>(request[2]) << 8);
    server.OnLine((static_cast<uint8_t>(request[0]) == 130 ? "creature engage " : "creature release ") +
                  std::to_string(id));
  }
  server.Send(161, answer);
}

DemoAnswerSet DemoCreaturesRows() {
  DemoAnswerSet set{"demo_creatures.cpp", {}};
  const auto creatures = +[](DemoCall& c) {
    DemoAnswerCreature(c.server, c.Message());
    // A request too short for an id also counts as handled, though nothing is sent.
    return true;
  };
  set.AddTypes("creatures", {130, 131}, DemoWhen::Always, creatures);
  return set;
}

}  // namespace testserver
