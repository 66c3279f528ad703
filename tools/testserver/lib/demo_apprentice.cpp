/*
 * Builds the messages for the master, the apprentice and the safe box, and answers the requests
 * that belong to them. The beat functions only build lists in sending order; DemoAnswerMaster
 * picks what to send by the request's type and sub-code, and DemoApprenticeRows puts it among the
 * demo's rows. Event reports are sent their extra messages here but still count as unanswered, so
 * that a later row can answer the report itself. The box is a constant table: contents and takes
 * are both read from it, and a take lowers no count.
 */
#include "demo_apprentice.h"
#include "demo_answers.h"
#include "wire_bytes.h"

#include <cstdio>

#include "demo_events.h"
#include "demo_items.h"
#include "demo_master.h"
#include "test_server.h"

namespace testserver {

namespace {

// One stack in the box. Id, Key and Extra together identify it in a take; Count is the most that
// one take may ask for.
struct BoxItem {
  uint16_t Id, Key;
  uint8_t Extra;
  uint16_t Count;
};
// The demo item table's steel sabre, cloth boots and strength pills.
constexpr BoxItem kBoxItems[] = {{11902, 1, 100, 1}, {12903, 1, 100, 2}, {28902, 0, 1, 5}};

}  // namespace

std::vector<DemoBeat> DemoMasterBeats() { return {{1200, 185, B(25) + Le(DemoVisitor, 4) + "白鹤"}}; }

std::vector<DemoBeat> DemoTeachingBeats() {
  std::vector<DemoBeat> b;
  // The own teaching offer as the server keeps it: no self-made art powers,
  // 基本内功 and 罗汉拳, and the introduction.
  b.push_back({1300, 185, B(27)});
  // Each art is followed by its level, two bytes each, straight after the sub-code.
  b.push_back({1300, 185, B(12) + Le(DemoTaughtArts[0][0], 2) + Le(DemoTaughtArts[0][1], 2) +
                              Le(DemoTaughtArts[1][0], 2) + Le(DemoTaughtArts[1][1], 2)});
  b.push_back({1300, 185, B(15) + "勤练武功 方成大器"});
  return b;
}

// DemoAnswerMaster sends these at once in list order and does not use the first number of a beat.
std::vector<DemoBeat> DemoMasterInvitation() {
  // 柳青's record, his faction's features, his offer and his introduction:
  // the offer window opens with them.
  std::vector<DemoBeat> b;
  // Takes the wish's first beat, so the player record must stay at index 0 there.
  b.push_back({0, 64, DemoApprenticeWish()[0].Payload});
  b.push_back({0, 185, B(17) + Le(DemoWalkerA, 4)});
  std::string features = B(28);
  // Each feature is written as one byte, so the values must stay within 0..255.
  for (int v : {110, 95, 120, 100, 105, 90, 100, 100, 115, 100}) features += B(v);
  b.push_back({0, 185, features});
  b.push_back({0, 185, B(12) + Le(8001, 2) + Le(40, 2) + Le(databuilder::DemoBookArt, 2) + Le(20, 2)});
  b.push_back({0, 185, B(15) + "随我习武 必有所成"});
  return b;
}

std::vector<DemoBeat> DemoApprenticeWish() {
  // The first walker's player record: name, no second name, profession,
  // figure, faction, organisation, party.
  const std::string walker = Le(DemoWalkerA, 4) + B(4) + "柳青" + B(0) + B(1) + B(1) + Le(0, 2) +
                             Le(0, 2) + Le(0, 2);
  return {{0, 64, walker}, {0, 185, B(16) + Le(DemoWalkerA, 4)}};
}

std::string DemoSafeBoxContents() {
  std::string s;
  for (const BoxItem& i : kBoxItems) s += Le(i.Id, 2) + Le(i.Key, 2) + B(i.Extra) + Le(i.Count, 2);
  return s;
}

// Checks a take against the table and gives the record to send back, with the number taken in
// place of the stack's count. An empty result means refused.
std::string DemoSafeBoxTaken(const std::string& request) {
  // 153, 38, code length, code, item (2), second key (2), extra, number.
  if (request.size() < 3 || static_cast<uint8_t>(request[0]) != 153 || request[1] != 38) return std::string();
  // The code's length shifts all that follows: with a code of 4 bytes the item starts at 7, the
  // key at 9, the extra byte at 11 and the number at 12, and the request must be exactly 13 bytes
  // long.
  const size_t at = 3 + static_cast<uint8_t>(request[2]);
  if (request.size() != at + 6) return std::string();
  // Low byte first. The casts to unsigned keep bytes from 0x80 up from turning negative.
  const auto word = [&](size_t k) {
    return static_cast<uint16_t>(static_cast<uint8_t>(request[k]) | static_cast<uint8_t>(request[k + 1]) << 8);
  };
  const uint16_t id = word(at), key = word(at + 2);
  const uint8_t extra = static_cast<uint8_t>(request[at + 4]), number = static_cast<uint8_t>(request[at + 5]);
  // Of the boots, with a count of 2, a take of 1 or 2 passes, while 0 or 3 is refused.
  for (const BoxItem& i : kBoxItems)
    if (i.Id == id && i.Key == key && i.Extra == extra && number >= 1 && number <= i.Count)
      return Le(id, 2) + Le(key, 2) + B(extra) + Le(number, 2);
  return std::string();
}

// True ends the asking of rows, false passes the request on. OnLine may be unset, so it is tested
// before each line is printed.
bool DemoAnswerMaster(TestServer& server, const std::string& request) {
  if (request.size() < 2) return false;
  const auto type = static_cast<uint8_t>(request[0]);
  if (type == 107 || type == 111) {
    const std::string answer = DemoEventAnswer(request);
    // The event is read from the answer of the event handler, not from the request: its first two
    // bytes, low byte first. A shorter answer names no event to act on.
    if (answer.size() > 4) {
      const uint32_t event = static_cast<uint8_t>(answer[0]) | (static_cast<uint8_t>(answer[1]) << 8);
      if (event == static_cast<uint32_t>(databuilder::kDemoSafeBoxEvent)) {
        server.Send(185, B(36) + DemoSafeBoxContents());
        // The number of items is fixed text and has to follow kBoxItems by hand.
        if (server.OnLine) server.OnLine("sent type=185 sub=36 safe box (3 items)");
      } else if (event == static_cast<uint32_t>(databuilder::kDemoApprenticeEvent)) {
        for (const DemoBeat& b : DemoApprenticeWish()) server.Send(b.Type, b.Payload);
        if (server.OnLine) server.OnLine("sent type=185 sub=16 柳青's apprentice question");
      } else if (event == static_cast<uint32_t>(databuilder::kDemoMasterInviteEvent)) {
        for (const DemoBeat& b : DemoMasterInvitation()) server.Send(b.Type, b.Payload);
        if (server.OnLine) server.OnLine("sent type=185 sub=17/28/12/15 柳青's invitation as master");
      }
    }
    return false;  // the report itself is answered by the event handler
  }
  // The logout study's choice (31 A8 + art) is set.
  if (type == 0x31 && static_cast<uint8_t>(request[1]) == 0xA8 && request.size() == 4) {
    // Low byte first: the bytes 46 1F give art 8006.
    const uint32_t art = static_cast<uint8_t>(request[2]) | (static_cast<uint8_t>(request[3]) << 8);
    server.Send(189, B(61) + B(1));
    if (server.OnLine) server.OnLine("demo: logout study of art " + std::to_string(art) + ", sent type=189 sub=61 1");
    return true;
  }
  if (type != 153) return false;
  // The teaching requests are printed.
  if (request[1] == 12 || request[1] == 13 || request[1] == 14 || request[1] == 17) {
    // Indexed by the sub-code less 12, so 17 finds the sixth name. The two empty places stand for
    // 15 and 16, which do not come into this branch.
    static const char* const kNames[] = {"teaching levels", "teaching introduction", "learning conditions", "", "",
                                         "apprentice answer"};
    std::string hex;
    for (unsigned char c : request.substr(2)) {
      char buf[4];
      std::snprintf(buf, sizeof buf, " %02X", c);
      hex += buf;
    }
    if (server.OnLine) server.OnLine(std::string("demo: 153/") + std::to_string(request[1]) + " " + kNames[request[1] - 12] + ":" + hex);
    return true;
  }
  // The answer is the last of the 7 bytes; a request of another length falls through and stays
  // unanswered.
  if (request[1] == 16 && request.size() == 7) {
    if (server.OnLine)
      server.OnLine(std::string("demo: 柳青's apprentice question answered ") +
                    (request[6] == 1 ? "1 (accepted)" : "2 (refused)"));
    return true;
  }
  if (request[1] == 38) {
    const std::string taken = DemoSafeBoxTaken(request);
    // A refused take sends nothing to the client, yet counts as answered, so no later row is
    // asked.
    if (taken.empty()) {
      if (server.OnLine) server.OnLine("demo: safe-box take refused");
      return true;
    }
    server.Send(185, B(38) + taken);
    if (server.OnLine) server.OnLine("sent type=185 sub=38 safe-box take");
    return true;
  }
  return false;
}

DemoAnswerSet DemoApprenticeRows() {
  DemoAnswerSet set{"demo_apprentice.cpp", {}};
  // The plus turns the lambda into a plain function pointer, the type a row stores.
  const auto masterAndSafeBox = +[](DemoCall& c) {
    return DemoAnswerMaster(c.server, c.Message());
  };
  // The logout study's choice (49/168), the events, the teaching requests.
  set.Add("master and safe box", 49, 0xA8, 0xA8, DemoWhen::InGame, masterAndSafeBox);
  set.AddTypes("master and safe box", {107, 111, 153}, DemoWhen::InGame, masterAndSafeBox);
  return set;
}

}  // namespace testserver
