/*
 * Builds the lists of things lying on the demo map and answers requests to pick them up. Both
 * sides use the same fixed tables, so a request is matched against exactly what was sent. No state
 * is kept: a thing picked up stays in the tables, and asking again gets the same answer.
 */
#include "demo_lying_things.h"
#include "demo_answers.h"

#include "demo_scene.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

// Nine bytes, with the extra byte between the second key and the position. The list sends it as 0;
// a pick-up answer returns the value from the request.
std::string ItemRecord(const DemoGroundThing& t, uint8_t extra) {
  return Le(t.id, 2) + Le(t.key2, 2) + std::string(1, static_cast<char>(extra)) + Le(t.x, 2) +
         Le(t.y, 2);
}

}  // namespace

std::vector<DemoGroundThing> DemoGroundItems() {
  return {{2101, 2, DemoX - 60, DemoY + 40}, {2102, 2, DemoX + 60, DemoY + 40}, {DemoHeavyItem, 2, DemoX, DemoY + 80}};
}

DemoGroundThing DemoCorpse() { return {40193, 1, DemoX + 90, DemoY - 20}; }

std::vector<std::pair<int, std::string>> DemoGroundMessages() {
  std::string items;
  for (const DemoGroundThing& t : DemoGroundItems()) items += ItemRecord(t, 0);
  const DemoGroundThing c = DemoCorpse();
  // The four leading zero bytes are the owner, which brings the record to 12 bytes.
  const std::string corpse = std::string(4, '\0') + Le(c.id, 2) + Le(c.key2, 2) + Le(c.x, 2) +
                             Le(c.y, 2);
  return {{61, items}, {66, corpse}};
}

void SendDemoGround(TestServer& server) {
  for (const auto& [type, payload] : DemoGroundMessages()) server.Send(type, payload);
}

void SendDemoGroundOfMap(TestServer& server, uint16_t map) {
  if (map == DemoSceneMap) {
    SendDemoGround(server);
    return;
  }
  // Both lists are sent even though they are empty, since each type replaces only its own kind of
  // thing.
  server.Send(61, std::string());
  server.Send(66, std::string());
}

std::vector<std::pair<int, std::string>> DemoPickUpAnswer(const std::string& request) {
  return DemoPickUpAnswer(request, DecodeRequest(request));
}

std::vector<std::pair<int, std::string>> DemoPickUpAnswer(const std::string& request, const DecodedRequest& d) {
  if (request.size() < 10) return {};
  const auto word = [&d](const char* field) { return static_cast<uint16_t>(DecodedNumber(d, field)); };
  const DemoGroundThing asked{word("id"), word("key"), word("x"), word("y")};
  const auto extra = static_cast<uint8_t>(DecodedNumber(d, "kind"));
  const DemoGroundThing c = DemoCorpse();
  // Id, second key and position must all agree, so a right id at a wrong place gets no answer. The
  // corpse's answer carries only its two keys.
  if (asked.id == c.id && asked.key2 == c.key2 && asked.x == c.x && asked.y == c.y)
    return {{132, Le(c.id, 2) + Le(c.key2, 2)}};
  for (const DemoGroundThing& t : DemoGroundItems()) {
    if (t.id != asked.id || t.key2 != asked.key2 || t.x != asked.x || t.y != asked.y) continue;
    return {{t.id == DemoHeavyItem ? 168 : 16, ItemRecord(t, extra)}};
  }
  return {};
}

void DemoAnswerPickUp(TestServer& server, const std::string& request, const DecodedRequest& decoded) {
  for (const auto& [type, payload] : DemoPickUpAnswer(request, decoded)) server.Send(type, payload);
}

DemoAnswerSet DemoLyingThingsRows() {
  DemoAnswerSet set{"demo_lying_things.cpp", {}};
  const auto pickUp = +[](DemoCall& c) {
    DemoAnswerPickUp(c.server, c.Message(), c.Decoded());
    // Handled even when nothing matched and nothing was sent.
    return true;
  };
  set.AddTypes("pick up", {15}, DemoWhen::Always, pickUp);
  return set;
}

}  // namespace testserver
