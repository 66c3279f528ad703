/*
 * Builds the demo faction's messages and answers the client's faction requests. SendDemoFaction
 * pushes the record, the role's faction and the standing unasked; DemoAnswerFaction prints each
 * request of type 161 and, for the sub-codes it knows, sends type 191 with a reply sub-code and
 * the block one of the builders returns. The blocks have fixed layouts without separators, so a
 * field of the wrong size shifts everything behind it. All contents are constants and no state is
 * kept, so the same request gets the same answer every time.
 */
#include "demo_faction.h"
#include "demo_answers.h"

#include <algorithm>
#include <cstdio>

#include "demo_items.h"
#include "demo_life.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

// A short string in a field of max + 1 bytes.
std::string FacField(const std::string& text, size_t max) {
  // The length byte and the cap count bytes, not characters. The padding keeps the next field at
  // its fixed place whatever the text's length.
  std::string s = B(static_cast<int>(std::min(text.size(), max))) + text.substr(0, max);
  s.resize(max + 1, '\0');
  return s;
}

void FacLine(TestServer& server, const std::string& text) {
  if (server.OnLine) server.OnLine(text);
}

std::string FactionHex(uint8_t b) {
  // Two hex digits and the closing zero.
  char text[3];
  std::snprintf(text, sizeof text, "%02X", b);
  return text;
}

}  // namespace

std::string DemoFactionRules() {
  const char* const rules[4] = {"尊师重道，不得欺师灭祖。", "同门之间不得相残。", "门人须以门派为重。",
                                "见习生可自由脱离，不受处罚。"};
  std::string block;
  // All fifteen slots of 101 bytes are sent, the eleven without a rule as empty fields, so the
  // rows below start at byte 1515.
  for (int n = 0; n < 15; ++n) block += FacField(n < 4 ? rules[n] : "", 100);
  // Row 1 (PK value 100..250, no martial-art learning for 30 minutes) and
  // row 2 (killing fellow disciples, no faction channel for 60 minutes).
  block += B(1) + Le(100, 4) + Le(250, 4) + B(2) + B(30);
  block += B(1) + Le(0, 4) + Le(0, 4) + B(3) + B(60);
  // A written row takes 1 + 4 + 4 + 1 + 1 = 11 bytes, so the three unused rows are zeros of the
  // same size.
  for (int r = 3; r <= 5; ++r) block += std::string(11, '\0');
  return block;
}

std::string DemoFactionStatus(int32_t ownId) {
  (void)ownId;
  // The head is 104 zero bytes that are overwritten in place. Each replace must put in as many
  // bytes as it takes out, or all later offsets move; bytes not set here stay zero.
  std::string status(104, '\0');
  status.replace(4, 17, FacField("少侠", 16));
  status.replace(21, 17, FacField("少侠", 16));
  status.replace(40, 9, FacField("演武门", 8));
  status.replace(49, 4, Le(1200000, 4));
  status.replace(53, 4, Le(30000, 4));
  status.replace(57, 4, Le(2880 * 40, 4));
  status.replace(61, 4, Le(2880 * 3, 4));
  status.replace(65, 2, Le(3, 2));
  status[67] = 4;
  status[68] = 12;
  status.replace(69, 4, Le(7, 4));
  // The same ten values stand in DemoFactionFeatures; change both together, or the two answers
  // disagree.
  const int16_t features[10] = {-50, 5, 3, 0, 0, -30, 0, 0, 0, 0};
  // The cast keeps the two's complement bits of negative values: -50 goes out as 65486 (FFCE). The
  // last value ends at byte 92.
  for (int k = 0; k < 10; ++k) status.replace(73 + 2 * static_cast<size_t>(k), 2, Le(static_cast<uint16_t>(features[k]), 2));
  std::string holders;
  // Eight name slots of 17 bytes; only the third is held, the others are sent empty.
  for (int s = 0; s < 8; ++s) holders += FacField(s == 2 ? "石磊" : "", 16);
  auto member = [](const std::string& name, const std::string& title, int formal) {
    return FacField(name, 16) + FacField(title, 8) + B(formal);
  };
  // The count 3 must match the member records that follow, each of 17 + 9 + 1 = 27 bytes.
  return status + holders + Le(3, 2) + member("少侠", "掌门", 1) + member("石磊", "大师兄", 1) +
         member("柳青", "", 0);
}

std::string DemoFactionFeatures() {
  std::string p = B(4);
  const int16_t values[10] = {-50, 5, 3, 0, 0, -30, 0, 0, 0, 0};
  for (int16_t v : values) p += Le(static_cast<uint16_t>(v), 2);
  return p;
}

std::string DemoFactionNotes() {
  std::string block;
  auto note = [](const std::string& title, const std::string& text) {
    // The title fills exactly 16 bytes, padded with spaces rather than zeros, so that the text
    // starts at byte 16 and has 100 of the field's 116 bytes left.
    std::string line = title.substr(0, 16);
    line.resize(16, ' ');
    line += text;
    return FacField(line, 116);
  };
  block += note("创派", "演武门于三月初三开山立派，掌门少侠。");
  block += note("门规", "门人须熟读门规，违者依处罚办理。");
  // Starts at 3 because two notes are written above; a further note must raise it, to keep fifteen
  // fields in all.
  for (int n = 3; n <= 15; ++n) block += FacField("", 116);
  return block;
}

std::string DemoFactionWarehouse() {
  const uint16_t items[3][2] = {{databuilder::DemoPillItem, 5}, {40304, 2}, {28063, 10}};
  std::string p = Le(3, 2);
  // Seven bytes an item, with its id first and its count last; the leading 3 must match the
  // table's rows.
  for (const auto& it : items) p += Le(it[0], 2) + Le(0, 2) + B(1) + Le(it[1], 2);
  return p;
}

void SendDemoFaction(TestServer& server, int32_t ownId) {
  std::string record = Le(static_cast<uint32_t>(ownId), 4) + Le(DemoFactionId, 2) + FacField("演武门", 8);
  for (int s = 0; s < 8; ++s) record += Le(0, 4);
  server.Send(67, Le(1, 2) + record);
  // The role's faction (code 65, not negative).
  server.Send(123, B(65) + B(1) + Le(DemoFactionId, 4));
  // Formal, founded before, support 150.
  server.Send(191, B(36) + B(0) + B(1) + B(0) + B(150));
  // 柳青 joined as a trainee.
  server.Send(191, B(10) + Le(DemoWalkerA, 4) + Le(DemoFactionId, 2));
}

// Returns true for every request of type 161 with a sub-code, also for those it only prints.
bool DemoAnswerFaction(TestServer& server, const std::string& m, int32_t ownId) {
  if (m.size() < 2 || static_cast<uint8_t>(m[0]) != 161) return false;
  const auto sub = static_cast<uint8_t>(m[1]);
  std::string bytes;
  // At most 40 bytes after the sub-code are printed, while the count in the line is that of the
  // whole payload.
  for (size_t i = 2; i < m.size() && i < 42; ++i) bytes += " " + FactionHex(static_cast<uint8_t>(m[i]));
  FacLine(server, "faction request A1 " + FactionHex(sub) + " " + std::to_string(m.size() - 2) + " bytes" + bytes);
  switch (sub) {
    case 8:
      server.Send(191, B(6) + DemoFactionRules(), SendOptions{Form::Long, {}, true});
      break;
    case 9:
      server.Send(191, B(7) + DemoFactionStatus(ownId), SendOptions{Form::Long, {}, true});
      break;
    case 22:
      server.Send(191, B(20) + DemoFactionFeatures());
      break;
    case 24:
      server.Send(191, B(27) + DemoFactionNotes(), SendOptions{Form::Long, {}, true});
      break;
    case 19:
      // The faction warehouse: five pills, two roses and ten wound salves.
      server.Send(191, B(17) + DemoFactionWarehouse());
      FacLine(server, "faction warehouse sent: three items");
      break;
    case 18:
      // The item is in bytes 2 and 3 and the count in bytes 7 and 8, low byte first: 70 9D is
      // 40304. A shorter request gets only the hex line above. Nothing is taken off the list,
      // which is built anew from its table.
      if (m.size() >= 9)
        FacLine(server, "faction warehouse take " +
                            std::to_string(static_cast<uint8_t>(m[2]) | static_cast<uint8_t>(m[3]) << 8) + " x" +
                            std::to_string(static_cast<uint8_t>(m[7]) | static_cast<uint8_t>(m[8]) << 8));
      break;
    default:
      break;
  }
  return true;
}

DemoAnswerSet DemoFactionRows() {
  DemoAnswerSet set{"demo_faction.cpp", {}};
  // The plus turns the lambda, which captures nothing, into a plain function pointer.
  const auto faction = +[](DemoCall& c) {
    return DemoAnswerFaction(c.server, c.Message(), c.OwnId());
  };
  set.AddTypes("faction", {161}, DemoWhen::InGame, faction);
  return set;
}

}  // namespace testserver
