/*
 * Recognises requests by type, sub-code and length and turns each into a printed line, which is
 * empty for the rest. Printing does not claim a request; DemoAnswerTokenEffect is the one function
 * here that sends an answer, for 49/189. The forms without a DecodedRequest decode the message
 * themselves, while the watcher hands over the decoding of its call.
 */
#include "demo_choice_travel_answers.h"
#include "demo_answers.h"

#include <cstdint>

#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

std::string N(int32_t v) { return std::to_string(v); }

}  // namespace

std::string DemoChoiceTravelLine(const std::string& m) { return DemoChoiceTravelLine(m, DecodeRequest(m)); }

std::string DemoChoiceTravelLine(const std::string& m, const DecodedRequest& d) {
  if (m.size() < 2) return std::string();
  const auto number = [&d](const char* field) { return N(static_cast<int32_t>(DecodedNumber(d, field))); };
  const uint8_t type = U8At(m, 0), sub = U8At(m, 1);
  const std::string code = N(type) + "/" + N(sub);
  // The size is part of the match: a request with this type and sub-code but another length gives
  // no line.
  if (type == 155 && sub == 56 && m.size() == 3) return "reward 155/56 choice=" + number("choice");
  if (type == 153 && (sub == 31 || sub == 32) && m.size() == 3)
    return std::string(sub == 31 ? "remember place " : "travel to point ") + code + " point=" + number("place");
  if (type == 158 && sub == 51 && m.size() == 3) return "owl 158/51 errand=" + number("value");
  if (type == 158 && sub == 71 && m.size() == 3) return "siege side 158/71 side=" + N(U8At(m, 2));
  if (type == 163 && sub == 14 && m.size() == 7)
    return "finder 163/14 id=" + number("id") + " extra=" + number("extra");
  if (type == 166 && (sub == 2 || sub == 4) && m.size() == 2) return "sea base " + code;
  if (type == 156 && (sub == 27 || sub == 66) && m.size() == 2) return "dock trade " + code;
  // Matched on the type alone, as the byte read into sub is not tested. The name makes the length
  // vary, hence a minimum instead of an exact size.
  if (type == 80 && m.size() >= 5) return "expel 80 id=" + number("character") + " name=" + DecodedText(d, "name");
  // Past this point the sub-code alone decides, so a line for another type has to be handled
  // above.
  if (type != 49) return std::string();
  switch (sub) {
    case 69: return m.size() == 4 ? "poke prize 49/69 item=" + N(U16At(m, 2)) : std::string();
    case 72: return m.size() == 3 ? "island 49/72 island=" + N(U8At(m, 2)) : std::string();
    case 59:
      return m.size() > 4 ? "rename 49/59 item=" + number("item") + " name=" + DecodedText(d, "name") : std::string();
    case 73: {
      // Password and dark code are skipped, never printed.
      const size_t pw = U8At(m, 2);
      // Byte 2 is the password's length, so the dark code's length byte follows at 3 + pw. With a
      // length of 6 that is byte 9; if byte 9 holds 4, the address starts at 9 + 1 + 4 = 14 and
      // runs to the end.
      const size_t dcAt = 3 + pw;
      if (dcAt >= m.size()) return "migration 49/73 cut short";
      const size_t addressAt = dcAt + 1 + U8At(m, dcAt);
      // A start equal to the size is allowed, and substr then yields an empty address. A start
      // beyond it would make substr throw std::out_of_range.
      if (addressAt > m.size()) return "migration 49/73 cut short";
      return "migration 49/73 address=" + m.substr(addressAt);
    }
    case 175:
      return m.size() == 4 ? "element pill 49/175 kind=" + N(U8At(m, 2)) + " pill=" + N(U8At(m, 3))
                           : std::string();
    case 189: return m.size() == 3 ? "token effect 49/189 row=" + N(U8At(m, 2)) : std::string();
    case 133:
    case 181:
    case 195: return m.size() == 2 ? "query " + code : std::string();
    default: return std::string();
  }
}

bool DemoPrintChoiceTravel(TestServer& server, const std::string& m) {
  return DemoPrintChoiceTravel(server, m, DecodeRequest(m));
}

bool DemoPrintChoiceTravel(TestServer& server, const std::string& m, const DecodedRequest& d) {
  const std::string line = DemoChoiceTravelLine(m, d);
  if (!line.empty() && server.OnLine) server.OnLine(line);
  return false;
}

bool DemoAnswerTokenEffect(TestServer& server, const std::string& m) {
  if (m.size() != 3 || U8At(m, 0) != 49 || U8At(m, 1) != 189) return false;
  const uint8_t token = U8At(m, 2);
  // Keeps the index token - 1 inside the table of two entries. Token 2 is answered with 99, 2 and
  // its 40 minutes in two bytes.
  if (token < 1 || token > 2) return false;
  // The time left of the token's effect (188/99): minutes.
  server.Send(188, std::string(1, '\x63') + std::string(1, static_cast<char>(token)) +
                       Le(DemoTokenMinutesLeft[token - 1], 2));
  return true;
}

DemoAnswerSet DemoChoiceTravelAnswersRows() {
  DemoAnswerSet set{"demo_choice_travel_answers.cpp", {}};
  const auto tokenEffect = +[](DemoCall& c) { return DemoAnswerTokenEffect(c.server, c.Message()); };
  set.Add("token effect", 49, 189, 189, DemoWhen::InGame, tokenEffect);
  // The reward, travel, dock, item and NPC-menu choices are printed, then
  // go on to their answers.
  const auto choiceAndTravelLine = +[](DemoCall& c) { DemoPrintChoiceTravel(c.server, c.Message(), c.Decoded()); };
  // The watcher's lambda returns nothing and so cannot claim a request, unlike the token effect
  // row, whose result tells whether it answered.
  set.Watch("choice and travel line", DemoWhen::InGame, choiceAndTravelLine);
  return set;
}

}  // namespace testserver
