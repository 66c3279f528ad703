/*
 * Works out the replies to rebirth and imp requests apart from sending them.
 * DemoRebirthImpRequestAnswer touches no server and only fills a DemoRebirthImpAnswer with
 * messages, a line and the handled flag; DemoAnswerRebirthImp then prints the line and sends the
 * messages in their order. No attributes, names or hunger are kept, so each answer depends on its
 * request alone.
 */
#include "demo_rebirth_imp_answers.h"
#include "demo_answers.h"

#include "demo_rebirth_imp.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

constexpr uint8_t kPill = 176;
constexpr uint8_t kImp = 183;

// bytes is the width of the value on the wire and differs by value: 2 for growth, 4 for health, 1
// for hunger.
std::string ImpValue(uint8_t which, uint32_t v, int bytes) { return B(50) + B(which) + Le(v, bytes); }

}  // namespace

std::string DemoRebirthAttributes() {
  // As the demo's role record: strength .. constitution.
  return std::string("\x14\x0F\x12\x0C\x10\x0E\x0A", 7);
}

DemoRebirthImpAnswer DemoRebirthImpRequestAnswer(const std::string& m) {
  return DemoRebirthImpRequestAnswer(m, DecodeRequest(m));
}

DemoRebirthImpAnswer DemoRebirthImpRequestAnswer(const std::string& m, const DecodedRequest& d) {
  namespace db = databuilder;
  DemoRebirthImpAnswer a;
  if (m.empty()) return a;
  const int type = U8At(m, 0);
  // The item number stands in the two bytes after the type, low byte first. Other items return an
  // empty answer, and handled stays false for the pill too.
  if (type == 11 && m.size() >= 3 && (U8At(m, 1) | U8At(m, 2) << 8) == db::kDemoRebirthPill) {
    a.messages.push_back({kPill, B(5) + DemoRebirthAttributes()});
    a.line = "rebirth pill used: one free point";
    return a;
  }
  if (type == 141) {
    // Set before the size check, so a refused request also counts as handled and gets a reply,
    // result 2 instead of 3.
    a.handled = true;
    if (m.size() != 9) {
      a.line = "rebirth (141): refused, " + std::to_string(m.size()) + " bytes";
      a.messages.push_back({kPill, B(6) + B(2)});
      return a;
    }
    a.line = "rebirth (141): attributes";
    // The seven values are only printed; they are not compared with the attributes the window was
    // opened with.
    for (const char* p : {"p1", "p2", "p3", "p4", "p5", "p6", "p7"})
      a.line += " " + std::to_string(DecodedNumber(d, p));
    a.line += ", mode byte " + std::to_string(U8At(DecodedText(d, "mode"), 0));
    a.messages.push_back({kPill, B(6) + B(3)});
    return a;
  }
  if (type != 151 || m.size() < 2) return a;
  const int sub = U8At(m, 1);
  switch (sub) {
    case 40:
    case 42: {
      a.handled = true;
      const std::string name = DecodedText(d, "data");
      // The limit of 10 is in bytes, not characters. A refused name is printed but brings no
      // message to the client.
      if (name.empty() || name.size() > 10) {
        a.line = "imp name (151/" + std::to_string(sub) + "): refused";
        return a;
      }
      a.line = "imp name (151/" + std::to_string(sub) + "): " + name;
      a.messages.push_back({kImp, B(51) + name});
      // Both sub-codes confirm the name; only 40 goes on to send the six starting values, and 42
      // leaves them alone.
      if (sub == 40) {
        a.messages.push_back({kImp, ImpValue(1, db::kDemoImpGrowth, 2)});
        a.messages.push_back({kImp, ImpValue(6, db::kDemoImpMaxHealth, 4)});
        a.messages.push_back({kImp, ImpValue(2, db::kDemoImpHealth, 4)});
        a.messages.push_back({kImp, ImpValue(3, db::kDemoImpHunger, 1)});
        a.messages.push_back({kImp, ImpValue(4, db::kDemoImpSkill, 1)});
        a.messages.push_back({kImp, ImpValue(5, db::kDemoImpExperience, 4)});
      }
      return a;
    }
    case 41:
      a.handled = true;
      a.line = "imp released (151/41)";
      return a;
    case 43:
      a.handled = true;
      // The size is checked before the item is decoded, so a damaged feed changes nothing on the
      // client.
      if (m.size() != 7) {
        a.line = "imp feed (151/43): refused, damaged";
        return a;
      }
      a.line = "imp feed (151/43): item " + std::to_string(DecodedNumber(d, "item")) + ", hunger full";
      // Hunger goes to 24 whatever the item was; the item number serves only the printed line.
      a.messages.push_back({kImp, ImpValue(3, 24, 1)});
      return a;
    default:
      return a;
  }
}

bool DemoAnswerRebirthImp(TestServer& server, const std::string& request, const DecodedRequest& decoded) {
  const DemoRebirthImpAnswer a = DemoRebirthImpRequestAnswer(request, decoded);
  // The line is printed even when handled is false, as for the pill, whose messages are sent as
  // well.
  if (!a.line.empty() && server.OnLine) server.OnLine(a.line);
  for (const auto& [type, payload] : a.messages) server.Send(type, payload);
  return a.handled;
}

DemoAnswerSet DemoRebirthImpAnswersRows() {
  DemoAnswerSet set{"demo_rebirth_imp_answers.cpp", {}};
  const auto rebirthAndImp = +[](DemoCall& c) {
    return DemoAnswerRebirthImp(c.server, c.Message(), c.Decoded());
  };
  set.AddTypes("rebirth and imp", {11, 141, 151}, DemoWhen::InGame, rebirthAndImp);
  return set;
}

}  // namespace testserver
