#include "demo_gifts.h"
#include "demo_answers.h"

#include <cstdint>

#include "demo_life.h"
#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

bool IsDemoCharacter(uint32_t id) {
  return id == static_cast<uint32_t>(DemoWalkerA) || id == static_cast<uint32_t>(DemoWalkerB) ||
         id == static_cast<uint32_t>(DemoVisitor);
}

}  // namespace

std::string DemoGiftLine(const std::string& m) {
  if (m.empty()) return {};
  const uint8_t type = static_cast<uint8_t>(m[0]);
  if (type == 128) {
    if (m.size() != 10 || LeAt(m, 3, 2) != 0 || static_cast<uint8_t>(m[5]) != 200)
      return "demo: malformed flower request (" + std::to_string(m.size()) + " bytes)";
    return "flower (128): item " + std::to_string(LeAt(m, 1, 2)) + " to " + std::to_string(LeAt(m, 6, 4));
  }
  if (type == 152 && m.size() >= 2 && static_cast<uint8_t>(m[1]) == 1) {
    if (m.size() != 16) return "demo: malformed sky-lantern request (" + std::to_string(m.size()) + " bytes)";
    return "sky lantern (152/1): item " + std::to_string(LeAt(m, 6, 2)) + " to " + std::to_string(LeAt(m, 2, 4)) +
           " subject \"" + m.substr(8, 8) + "\"";
  }
  if (type == 2 && m.size() >= 2 && (m[1] == 11 || m[1] == 13)) {
    const char* what = m[1] == 11 ? "flower words (2/11)" : "lantern wish (2/13)";
    if (m.size() < 3) return std::string("demo: malformed ") + what;
    const size_t links = static_cast<uint8_t>(m[2]);
    const size_t at = 3 + links * 5;
    if (links > 5 || at + 4 > m.size()) return std::string("demo: malformed ") + what;
    return std::string(what) + ": to " + std::to_string(LeAt(m, at, 4)) + ": " + m.substr(at + 4);
  }
  return {};
}

std::string DemoPartyAnswer(const std::string& m) {
  if (m.empty()) return {};
  const uint8_t type = static_cast<uint8_t>(m[0]);
  if (type == 44 && m.size() == 5 && IsDemoCharacter(LeAt(m, 1, 4)))
    return Le(static_cast<uint32_t>(DemoOwnId), 4) + Le(DemoPartyId, 2) + DemoPartyName;
  if (type == 38 && m.size() > 1)
    return Le(static_cast<uint32_t>(DemoOwnId), 4) + Le(DemoPartyId, 2) + m.substr(1, 16);
  return {};
}

bool DemoAnswerGift(TestServer& server, const std::string& request) {
  const std::string line = DemoGiftLine(request);
  if (!line.empty()) {
    if (server.OnLine) server.OnLine(line);
    return true;
  }
  const std::string party = DemoPartyAnswer(request);
  if (party.empty()) return false;
  if (server.OnLine) server.OnLine("party (" + std::to_string(static_cast<uint8_t>(request[0])) + "): formed");
  server.Send(42, party);
  return true;
}

DemoAnswerSet DemoGiftsRows() {
  DemoAnswerSet set{"demo_gifts.cpp", {}};
  const auto giftsAndParty = +[](DemoCall& c) {
    return DemoAnswerGift(c.server, c.Message());
  };
  set.AddTypes("gifts and party", {2, 38, 44, 128}, DemoWhen::InGame, giftsAndParty);
  // The sky lantern.
  set.Add("gifts and party", 152, 1, 1, DemoWhen::InGame, giftsAndParty);
  return set;
}

}  // namespace testserver
