/*
 * Answers the mercenary merchant's requests (type 151) and the herald's sign-up (155/1), and lists
 * the timed effect over the first walker. Each answer is worked out from the request alone: nobody
 * remembers who was hired or who follows. A change of follower therefore sends both the merchant's
 * reply and the figure on the map. A return of false means that nothing was sent.
 */
#include "demo_family_answers.h"
#include "demo_answers.h"
#include "wire_bytes.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "test_server.h"

namespace testserver {

namespace {

// One record of the mercenary list: kind index, name, level, experience,
// qi, maximum qi, action mode.
std::string Mercenary(int kind, const std::string& name, int level) {
  // The name is not padded but led by its length, so a record takes 16 bytes plus the name, and a
  // wrong length would misplace the records after it.
  return B(kind) + B(static_cast<int>(name.size())) + name + B(level) + Le(120, 4) + Le(300, 4) + Le(300, 4) + B(1);
}

// The own character's follower (183/9): kind 0 takes it away. The name
// field is ten bytes, padded with zeros.
std::string OwnFollower(int32_t ownId, int kind, const std::string& name) {
  // Cutting first and padding after gives ten bytes for any name, an empty one included.
  std::string field = name.substr(0, 10);
  field.resize(10, '\0');
  return B(9) + Le(static_cast<uint32_t>(ownId), 4) + Le(static_cast<uint32_t>(kind), 2) + field;
}

// The stored mercenaries of the merchant's list, slot 1 and 2.
int StoredKind(int slot) { return 43000 + (slot == 2 ? 2 : 1); }
// Every slot but 2 counts as slot 1, so the caller must deal with slot 0 first. Names and order
// match the list sent for 151/3.
std::string StoredName(int slot) { return slot == 2 ? "阿二" : "阿大"; }

}  // namespace

bool DemoAnswerFamilies(TestServer& server, const std::string& request, int32_t ownId) {
  // Decodes the request for callers that have only its bytes; the answer row passes its decoded
  // one straight to the other overload.
  return DemoAnswerFamilies(server, request, DecodeRequest(request), ownId);
}

bool DemoAnswerFamilies(TestServer& server, const std::string& request, const DecodedRequest& d, int32_t ownId) {
  if (request.size() < 2) return false;
  const auto type = static_cast<uint8_t>(request[0]);
  const auto sub = static_cast<uint8_t>(request[1]);
  if (type == 155 && sub == 1) {
    Line(server, "herald (155/1): signed up, three prizes offered");
    server.Send(169, B(3) + B(0) + B(2));
    std::string prizes = B(7) + B(1) + B(0);
    for (uint16_t id : DemoPrizes) prizes += Le(id, 2);
    server.Send(169, prizes);
    return true;
  }
  if (type != 151) return false;
  switch (sub) {
    case 3:
      Line(server, "mercenary merchant (151/3): two stored mercenaries");
      server.Send(183, B(3) + B(2) + Mercenary(1, "阿大", 5) + Mercenary(2, "阿二", 3));
      return true;
    case 1: {
      // A request without a name still hires, under a stand-by name, so the follower is never
      // nameless.
      const std::string hired = DecodedText(d, "name");
      const std::string name = hired.empty() ? std::string("佣兵") : hired;
      Line(server, "mercenary merchant (151/1): hired");
      server.Send(183, B(1) + B(0) + B(1) + Le(DemoHireMoney, 4) + name);
      server.Send(183, B(4) + B(1));
      const auto index = static_cast<int>(DecodedNumber(d, "index", 1));
      // The clamp keeps the kind within 43001 to 43010: index 0 gives 43001, index 25 gives 43010.
      server.Send(183, OwnFollower(ownId, 43000 + std::clamp<int>(index, 1, 10), name));
      return true;
    }
    case 4: {
      if (request.size() < 3) return false;
      // Byte 2 is the slot (a pet list's choice of form 0 shares the
      // sub-code and is read by another layout).
      const auto slot = static_cast<uint8_t>(request[2]);
      Line(server, "mercenary (151/4): slot " + std::to_string(slot) + " follows");
      server.Send(183, B(4) + B(slot));
      // Slot 0 means that none follows: kind 0 takes the figure off the map. The stored kinds
      // start at 43001, so slot 1 shows 43001 and slot 2 shows 43002.
      server.Send(183, slot == 0 ? OwnFollower(ownId, 0, "") : OwnFollower(ownId, StoredKind(slot), StoredName(slot)));
      return true;
    }
    case 5:
      if (request.size() < 3) return false;
      Line(server, "mercenary (151/5): dismissed");
      server.Send(183, B(5) + B(static_cast<uint8_t>(request[2])) + B(1));
      // The figure goes whichever slot was named, since no record tells which one was following.
      server.Send(183, OwnFollower(ownId, 0, ""));
      return true;
    default:
      return false;
  }
}

std::vector<DemoBeat> DemoFamilyBeats() {
  std::vector<DemoBeat> b;
  // Both ends count, which makes fifteen beats, the last at 300000 ms.
  for (uint32_t at = 20000; at <= 300000; at += 20000)
    b.push_back({at, 184, B(150) + Le(static_cast<uint32_t>(DemoWalkerA), 4) + Le(41011, 2)});
  return b;
}

DemoAnswerSet DemoFamilyAnswersRows() {
  DemoAnswerSet set{"demo_family_answers.cpp", {}};
  const auto families = +[](DemoCall& c) {
    return DemoAnswerFamilies(c.server, c.Message(), c.Decoded(), c.OwnId());
  };
  set.AddTypes("families", {151}, DemoWhen::InGame, families);
  // Of type 155 only sub-code 1 is registered, the one the handler answers; a new case there needs
  // its row here.
  set.Add("families", 155, 1, 1, DemoWhen::InGame, families);
  return set;
}

}  // namespace testserver
