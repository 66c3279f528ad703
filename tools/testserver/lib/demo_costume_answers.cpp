/*
 * Builds the guardian god records and turns the choosers' requests into printed lines. The line
 * function checks type, second byte, length and decoded fields, and an empty line means that there
 * is nothing to print. The row handler returns false even after printing, so it never claims a
 * request as answered.
 */
#include "demo_costume_answers.h"
#include "demo_answers.h"

#include "test_server.h"

namespace testserver {

std::string DemoGuardianGodRecords() {
  // Two records of 24 bytes: only the first is filled, and bytes 24 to 47 stay zero for an empty
  // second one.
  std::string records(48, '\0');
  records[0] = 1;   // 二郎神
  records[1] = 3;   // level
  records[9] = 85;   // piety
  records[10] = 3;   // free points
  records[11] = 2;  // flowers; the worship time (bytes 12..19) 0: at home
  return records;
}

void SendDemoGuardianGods(TestServer& server) {
  // The code byte 186 goes in front, which makes the payload 49 bytes.
  server.Send(169, std::string(1, static_cast<char>(186)) + DemoGuardianGodRecords());
}

std::string DemoCostumeRequestLine(const std::string& m) { return DemoCostumeRequestLine(m, DecodeRequest(m)); }

std::string DemoCostumeRequestLine(const std::string& m, const DecodedRequest& d) {
  if (m.size() < 2) return std::string();
  const auto type = static_cast<uint8_t>(m[0]);
  const auto sub = static_cast<uint8_t>(m[1]);
  const auto number = [&d](const char* field) { return std::to_string(DecodedNumber(d, field)); };
  if (type == 152 && (sub == 150 || sub == 176)) {
    // Other item effects send a zero second byte; a costume entry is 1..13.
    if (m.size() != 5 || DecodedNumber(d, "entry") == 0) return std::string();
    // Both second bytes share this layout; 176 only adds the child mark, as in "costume 152/176
    // category=2 entry=5 extra=0 (child)".
    return "costume 152/" + std::to_string(sub) + " category=" + number("category") + " entry=" + number("entry") +
           " extra=" + number("extra") + (sub == 176 ? " (child)" : "");
  }
  // The face-off request of kind 2: the child's look, figure and face.
  if (type == 145 && m.size() == 9 && DecodedNumber(d, "kind") == 2)
    return "child look 145 figure=" + number("a") + " face=" + number("b");
  if (type == 160 && sub == 45 && m.size() == 4)
    return "stall styles 160/45 carpet=" + number("carpet") + " figure=" + number("figure");
  return std::string();
}

void DemoPrintCostumeRequest(TestServer& server, const std::string& m, const DecodedRequest& d) {
  const std::string line = DemoCostumeRequestLine(m, d);
  if (!line.empty() && server.OnLine) server.OnLine(line);
}

DemoAnswerSet DemoCostumeAnswersRows() {
  DemoAnswerSet set{"demo_costume_answers.cpp", {}};
  const auto costumeLine = +[](DemoCall& c) {
    DemoPrintCostumeRequest(c.server, c.Message(), c.Decoded());
    return false;
  };
  // Type 145 is taken whole because its kind is a decoded field; the line function drops what is
  // not 9 bytes long and of kind 2.
  set.AddTypes("costume line", {145}, DemoWhen::Always, costumeLine);
  set.AddSubs("costume line", 152, {150, 176}, DemoWhen::Always, costumeLine);
  set.Add("costume line", 160, 45, 45, DemoWhen::Always, costumeLine);
  return set;
}

}  // namespace testserver
