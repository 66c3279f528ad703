#include "demo_wedding_answers.h"
#include "demo_answers.h"

#include "demo_events.h"
#include "demo_life.h"
#include "demo_wedding.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

void WedLine(TestServer& server, const std::string& text) {
  if (server.OnLine) server.OnLine(text);
}

// A 36-byte slot record: tick, name, three prizes.
std::string WedSlot(int32_t tick, const std::string& name, uint16_t p1, uint16_t p2, uint16_t p3) {
  std::string r = Le(static_cast<uint32_t>(tick), 4) + B(static_cast<int>(name.size())) + name +
                  std::string(16 - name.size(), '\0');
  for (uint16_t p : {p1, p2, p3}) r += Le(p, 2) + Le(0, 2) + B(0);
  return r;
}

// A name list: length byte and name each.
std::string WedNames(std::initializer_list<std::string> names) {
  std::string s;
  for (const std::string& n : names) s += B(static_cast<int>(n.size())) + n;
  return s;
}

}  // namespace

std::vector<std::pair<int, std::string>> DemoMatchmakerMessages(int32_t event) {
  // 柳青's player record, so that his name is known.
  const std::string walker =
      Le(DemoWalkerA, 4) + B(4) + "柳青" + B(0) + B(1) + B(1) + Le(0, 2) + Le(0, 2) + Le(0, 2);
  switch (event) {
    case databuilder::kDemoWeddingTableEvent:
      // Two slots taken: 柳青 on day 1 at 午未申 and a stranger on day 3.
      return {{174, B(1) + Le(DemoWeddingStart, 4) + B(3) + WedSlot(0, "柳青", 28902, 0, 0) + B(9) +
                        WedSlot(0, "路人甲", 0, 0, 0)}};
    case databuilder::kDemoProposalEvent:
      return {{64, walker}, {174, B(5) + Le(DemoWalkerA, 4)}};
    case databuilder::kDemoWeddingCardEvent:
      // His card is for the wedding the table shows: day 1, double hour 未.
      return {{174, B(10) + WedSlot(DemoWeddingStart + 7 * 8, "柳青", 28902, 40304, 0)}};
    default:
      return {};
  }
}

bool DemoAnswerWedding(TestServer& server, const std::string& m) {
  return DemoAnswerWedding(server, m, DecodeRequest(m));
}

bool DemoAnswerWedding(TestServer& server, const std::string& m, const DecodedRequest& d) {
  if (m.size() >= 2 && static_cast<uint8_t>(m[0]) == 107) {
    const std::string answer = DemoEventAnswer(d);
    if (answer.size() > 4) {
      const auto event = static_cast<int32_t>(static_cast<uint8_t>(answer[0]) | (static_cast<uint8_t>(answer[1]) << 8));
      const auto messages = DemoMatchmakerMessages(event);
      for (const auto& [type, payload] : messages) server.Send(type, payload);
      if (!messages.empty()) WedLine(server, "matchmaker: event " + std::to_string(event) + " answered");
    }
    return false;
  }
  if (m.size() < 2) return false;
  const auto type = static_cast<uint8_t>(m[0]);
  const auto sub = static_cast<uint8_t>(m[1]);
  if (type == 138) {
    switch (sub) {
      case 2:
        WedLine(server,
                "wedding booking 138/2 tick " + std::to_string(static_cast<int32_t>(DecodedNumber(d, "tick"))));
        server.Send(174, B(2) + Le(1, 2));
        return true;
      case 3:
        WedLine(server, "wedding prizes 138/3 " + std::to_string(m.size() - 2) + " bytes");
        server.Send(174, B(3) + B(1));
        return true;
      case 4: {
        // Every name but the last receives a card; the last is refused.
        std::vector<std::string> names;
        for (size_t at = 2; at < m.size();) {
          const size_t n = static_cast<uint8_t>(m[at]);
          if (m.size() - at - 1 < n) break;
          names.push_back(m.substr(at + 1, n));
          at += 1 + n;
        }
        WedLine(server, "wedding invitations 138/4 " + std::to_string(names.size()) + " names");
        std::string sent, refused;
        for (size_t i = 0; i < names.size(); ++i)
          (i + 1 < names.size() ? sent : refused) += B(static_cast<int>(names[i].size())) + names[i];
        server.Send(174, B(4) + B(1) + sent);
        if (!refused.empty()) server.Send(174, B(4) + B(0) + refused);
        return true;
      }
      case 7:
        WedLine(server, "proposal answer 138/7 id " + std::to_string(static_cast<int32_t>(DecodedNumber(d, "id"))) +
                            " answer " + std::to_string(DecodedNumber(d, "answer")));
        return true;
      default:
        return false;
    }
  }
  if (type == 163 && (sub == 3 || sub == 4 || sub == 5)) {
    if (sub == 3) {
      WedLine(server, "refused mail list 163/3");
      server.Send(190, B(4) + WedNames({"广告商", "路人甲"}));
    } else {
      WedLine(server, "refused mail 163/" + std::to_string(sub) + " " + m.substr(2));
      server.Send(190, B(5) + B(sub == 4 ? 1 : 2) + B(1));
    }
    return true;
  }
  return false;
}

DemoAnswerSet DemoWeddingAnswersRows() {
  DemoAnswerSet set{"demo_wedding_answers.cpp", {}};
  const auto wedding = +[](DemoCall& c) {
    return DemoAnswerWedding(c.server, c.Message(), c.Decoded());
  };
  set.AddTypes("wedding", {107, 138, 163}, DemoWhen::InGame, wedding);
  return set;
}

}  // namespace testserver
