/*
 * Plays the tournament steward with fixed names and dates and keeps no state between requests.
 * DemoAnswerRace first looks at event reports, where two events bring an extra message, and then
 * at type 155, whose sub-code picks the answer. Replies repeat parts of the request, such as the
 * faction's two bytes, and fill in the rest from constants. A body that does not fit its sub-code
 * returns false with nothing sent or printed.
 */
#include "demo_race_answers.h"
#include "demo_answers.h"
#include "wire_bytes.h"

#include <cstring>

#include "demo_events.h"
#include "demo_race_steward.h"
#include "test_server.h"

namespace testserver {

namespace db = databuilder;

namespace {

// One length byte, then the name; the length counts bytes, so names must stay within 255.
std::string RName(const std::string& n) { return B(static_cast<int>(n.size())) + n; }
// A date as days since 1899-12-30: 2026-12-20 20:00.
std::string RTime(double days) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &days, 8);
  return s;
}
constexpr double kNextMatch = 46376.0 + 20.0 / 24.0;

void RaceLine(TestServer& server, const std::string& text) {
  if (server.OnLine) server.OnLine("tournament steward: " + text);
}

}  // namespace

bool DemoAnswerRace(TestServer& server, const std::string& m, int32_t ownId) {
  if (m.size() < 2) return false;
  const auto type = static_cast<uint8_t>(m[0]);
  const auto sub = static_cast<uint8_t>(m[1]);
  if (type == 107) {
    const std::string answer = DemoEventAnswer(m);
    // Two bytes are needed for the event number; a shorter answer names no event.
    if (answer.size() < 2) return false;
    const int event = static_cast<uint8_t>(answer[0]) | static_cast<uint8_t>(answer[1]) << 8;
    if (event == db::kDemoRacePrizeEvent) {
      server.Send(169, B(7) + B(2) + B(0));
      RaceLine(server, "prizes of grade 2 offered (169/7)");
    } else if (event == db::kDemoRaceRolesEvent) {
      // The player and two team mates who have chosen already.
      server.Send(169, B(21) + Le(static_cast<uint32_t>(ownId), 4) + B(0) + Le(9001, 4) + B(3) +
                           Le(9002, 4) + B(12));
      RaceLine(server, "the team's roles sent (169/21)");
    }
    // The prize or role message is an addition: false leaves the report itself to be answered
    // elsewhere.
    return false;
  }
  if (type != 155) return false;
  // Offsets in the cases below count from after the type and sub-code, so body[0] is m[2].
  const std::string body = m.substr(2);
  switch (sub) {
    case 6:
      // Exactly three two-byte numbers; they are printed and nothing is sent back.
      if (body.size() != 6) return false;
      RaceLine(server, "prize choice (9B 06): " + std::to_string(U16At(body, 0)) + " " + std::to_string(U16At(body, 2)) +
                           " " + std::to_string(U16At(body, 4)));
      return true;
    case 7: {
      if (body.size() < 3) return false;
      // Kept as raw bytes and sent back unchanged, so the number never needs decoding.
      const std::string faction = body.substr(0, 2);
      const auto kind = static_cast<uint8_t>(body[2]);
      // The name is whatever follows the kind byte, without a length of its own, and may be empty.
      // Kind 1 does not use it.
      const std::string name = body.size() > 3 ? body.substr(3) : std::string();
      if (kind == 1)
        server.Send(169, B(8) + faction + B(1) + RName("白鹤") + RTime(kNextMatch) + RTime(0));
      else if (kind == 2)
        server.Send(169, B(8) + faction + B(2) + RName(name) + RTime(kNextMatch) + "石磊");
      else if (kind == 3)
        server.Send(169, B(8) + faction + B(3) + RName(name) + B(3) + B(1) + B(2) + B(0));
      else
        return false;
      RaceLine(server, "faction query (9B 07) kind " + std::to_string(kind) + " answered (169/8)");
      return true;
    }
    case 8: {
      if (body.size() < 4) return false;
      // The edition follows the two faction bytes. It is repeated in the reply beside the number
      // of editions held, while the three names are the same for each edition.
      const uint16_t edition = U16At(body, 2);
      server.Send(169, B(9) + body.substr(0, 2) + Le(DemoFactionEditions, 2) + Le(edition, 2) + RName("白鹤") +
                           RName("石磊") + RName("柳青"));
      RaceLine(server, "faction history (9B 08) edition " + std::to_string(edition) + " answered (169/9)");
      return true;
    }
    case 13: {
      if (body.empty()) return false;
      const std::string members = RName("白鹤") + RName("石磊") + RName("柳青") + RName("甲") + RName("乙");
      // The first byte only selects the reply's code, 18 for 5 and 19 for other values; the five
      // members are the same.
      if (body[0] == 5)
        server.Send(169, B(18) + members);
      else
        server.Send(169, B(19) + members);
      RaceLine(server, "team members (9B 0D) answered");
      return true;
    }
    case 15:
      if (body.size() != 1) return false;
      // The choice is confirmed by sending its byte back behind the player's id.
      server.Send(169, B(22) + Le(static_cast<uint32_t>(ownId), 4) + body);
      RaceLine(server, "role choice (9B 0F): " + std::to_string(static_cast<uint8_t>(body[0])));
      return true;
    case 19:
      RaceLine(server, "left the role choice (9B 13)");
      return true;
    default:
      return false;
  }
}

DemoAnswerSet DemoRaceAnswersRows() {
  DemoAnswerSet set{"demo_race_answers.cpp", {}};
  const auto race = +[](DemoCall& c) {
    return DemoAnswerRace(c.server, c.Message(), c.OwnId());
  };
  // The sub-codes registered below match the cases of the switch in DemoAnswerRace; 155 is 0x9B. A
  // new case needs its number here as well.
  set.AddTypes("race", {107}, DemoWhen::InGame, race);
  // Prizes, factions, history, team, roles.
  set.AddSubs("race", 155, {6, 7, 8, 13, 15, 19}, DemoWhen::InGame, race);
  return set;
}

}  // namespace testserver
