/*
 * Turns listed requests into one printed line each and answers the prize clerk's event report.
 * ChoiceLayouts drives the printing: DemoChoiceRequestLine checks lengths and reads fields by it,
 * and DemoChoiceRequestsRows registers one row per entry. The printing rows return false, so a
 * request stays open for other answers, while the prize clerk's row claims the report it answers.
 * DemoCraftSkillsMessage stands apart and builds a fixed message.
 */
#include "demo_choice_requests.h"
#include "demo_answers.h"

#include <vector>

#include "demo_events.h"
#include "demo_prize_clerk.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

// A request: type, sub-code, its name and its fields' widths (1 or 2 or 4
// bytes) after the sub-code.
struct ChoiceLayout {
  int Type, Sub;
  const char* Name;
  std::vector<int> Fields;
};

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid. A new entry needs a pair of type and sub-code not yet in the list, since the lookup stops
// at the first match.
const std::vector<ChoiceLayout>& ChoiceLayouts() {
  static const std::vector<ChoiceLayout> layouts = {
      {49, 50, "prize", {1}},
      {49, 52, "bonus prize", {1}},
      {49, 53, "weapon class", {1}},
      {49, 54, "property point", {1, 2}},
      {49, 56, "burst art", {2, 2}},
      {49, 62, "virtual item", {2}},
      {49, 93, "remove items", {2, 2}},
      {49, 105, "material box take", {}},
      {49, 106, "material deposit", {1, 2, 2}},
      {49, 114, "ancient attribute", {2, 2, 1}},
      {49, 116, "attribute art", {2, 2}},
      {49, 118, "forget property", {2, 2}},
      {49, 125, "knock crystal", {2}},
      {49, 126, "convert crystal", {2, 2}},
      {49, 141, "god offering", {2, 1}},
      {49, 142, "god flowers", {2, 1}},
      {49, 148, "god worship", {1, 1}},
      {49, 149, "god sent away", {1}},
      {49, 162, "life-skill book", {1, 1, 1, 2}},
      {49, 172, "god item", {2, 1}},
      {49, 181, "offline practice time", {}},
      {49, 184, "graded socket", {2, 2, 1}},
      {49, 185, "exchange", {1, 2, 2, 1}},
      {49, 191, "weapon upgrade", {2, 2, 2, 1}},
      {155, 62, "crystallise", {2, 2, 1}},
      {155, 64, "feed", {2, 2}},
      {158, 79, "double", {2}},
      {158, 81, "socket", {2, 2, 1}},
      {158, 83, "manual combine", {2, 2, 2, 1}},
      {158, 84, "book restore", {2, 2, 2, 1}},
      {159, 54, "bag item", {2, 2, 1}},
      {160, 1, "prospect", {2, 2, 1, 2}},
      {160, 8, "restore", {2, 2, 1, 2}},
      {163, 19, "book compose", {1, 4}},
      {163, 21, "enhance", {2, 2, 2, 1}},
  };
  return layouts;
}

}  // namespace

std::string DemoChoiceRequestLine(const std::string& m) {
  if (m.size() < 2) return std::string();
  // The casts keep bytes above 127 positive where char is signed; without them 155 would read as
  // -101 and match no entry.
  const int type = static_cast<uint8_t>(m[0]), sub = static_cast<uint8_t>(m[1]);
  for (const ChoiceLayout& l : ChoiceLayouts()) {
    if (l.Type != type || l.Sub != sub) continue;
    size_t length = 2;
    for (int w : l.Fields) length += static_cast<size_t>(w);
    const std::string head = "choice request " + std::to_string(type) + "/" + std::to_string(sub) + " " + l.Name;
    // Another tool's prospecting carries no data.
    if (type == 160 && sub == 1 && m.size() == 2) return head + ": no data";
    // The exact length keeps the field reads below inside the message. 49/185 has the widths 1, 2,
    // 2, 1, so 2 + 6 = 8 bytes are expected; a listed request of another size still gets a line,
    // marked as refused.
    if (m.size() != length)
      return head + " refused: " + std::to_string(m.size()) + " bytes, " + std::to_string(length) + " expected";
    std::string line = head + ":";
    size_t at = 2;
    // For the bytes 49, 148, 2, 5 this reads one-byte fields at offsets 2 and 3 and gives "choice
    // request 49/148 god worship: 2 5".
    for (int w : l.Fields) {
      line += " " + std::to_string(LeAt(m, at, w));
      at += static_cast<size_t>(w);
    }
    return line;
  }
  return std::string();
}

void DemoPrintChoiceRequest(TestServer& server, const std::string& request) {
  const std::string line = DemoChoiceRequestLine(request);
  if (!line.empty() && server.OnLine) server.OnLine(line);
}

bool DemoAnswerPrizeClerk(TestServer& server, const std::string& request) {
  if (request.empty() || (static_cast<uint8_t>(request[0]) != 107 && static_cast<uint8_t>(request[0]) != 111))
    return false;
  const std::string answer = DemoEventAnswer(request);
  // The first two bytes of the answer hold the event number, low byte first, and the size test has
  // to come before they are read. Reports of other events return false with nothing sent from
  // here.
  if (answer.size() < 2 ||
      (static_cast<uint8_t>(answer[0]) | static_cast<uint8_t>(answer[1]) << 8) != databuilder::kDemoPrizeClerkEvent)
    return false;
  // The report is answered as every other: without its answer the client
  // waits for it and takes no other event until it gives up.
  DemoAnswerEventReport(server, request);
  // The braces pick the initializer-list constructor, so the payload is the two bytes 151 and 3.
  server.Send(169, std::string{static_cast<char>(151), 3});
  if (server.OnLine) server.OnLine("demo: the prize list sent (169/151 kind 3)");
  return true;
}

// The sub-code byte 4 and three entries of 8 bytes make 25 bytes. In the first entry 0x5A and 5
// give 90 + 5 * 256 = 1370. The brace lists keep the zero bytes, at which a string built from a
// plain literal would end.
std::string DemoCraftSkillsMessage() {
  // Grade 1, skill 1 (lumbering), level 10, experience 1370; smelting sun 35
  // (the practice book's) and weaving moon 12, no experience.
  return std::string{4, 1, 1, 10, 0, static_cast<char>(0x5A), 5, 0, 0} + std::string{1, 7, 35, 0, 0, 0, 0, 0} +
         std::string{2, 3, 12, 0, 0, 0, 0, 0};
}

DemoAnswerSet DemoChoiceRequestsRows() {
  DemoAnswerSet set{"demo_choice_requests.cpp", {}};
  const auto choiceRequestLine = +[](DemoCall& c) {
    DemoPrintChoiceRequest(c.server, c.Message());
    return false;
  };
  // One row per listed request: the table above is the rows' list too.
  for (const ChoiceLayout& l : ChoiceLayouts())
    set.Add("choice request line", l.Type, l.Sub, l.Sub, DemoWhen::Always, choiceRequestLine);
  const auto prizeClerk = +[](DemoCall& c) {
    return DemoAnswerPrizeClerk(c.server, c.Message());
  };
  set.AddTypes("prize clerk", {107, 111}, DemoWhen::InGame, prizeClerk);
  return set;
}

}  // namespace testserver
