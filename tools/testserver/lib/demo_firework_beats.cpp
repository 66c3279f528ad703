/*
 * Supplies two timed beats, a welcome text and a shower of gifts, and answers the pick-up of a
 * gift that has landed. DemoGifts is the one list behind both sides: the shower sends its records
 * and a pick-up is checked against the same ids and coordinates, so an edit there keeps the two in
 * step. A request that matches no gift yields an empty answer and then false, which leaves it to
 * other handlers. No pick-up is recorded, so the same request gets the same answer again.
 */
#include "demo_firework_beats.h"
#include "demo_answers.h"

#include "demo_scene.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

std::vector<DemoGift> DemoGifts() {
  // The demo's healing drugs and a rose, left and right of the start and
  // clear of the items already lying there.
  return {{28063, DemoX - 140, DemoY - 60}, {28064, DemoX - 70, DemoY - 100}, {40304, DemoX + 10, DemoY - 120},
          {28063, DemoX + 90, DemoY - 100}, {28064, DemoX + 160, DemoY - 60}, {40304, DemoX + 150, DemoY + 10}};
}

std::string DemoGiftShowerMessage() {
  std::string m(1, '\x01');
  for (const DemoGift& g : DemoGifts()) m += Le(g.id, 2) + Le(g.x, 2) + Le(g.y, 2);
  return m;
}

std::vector<DemoBeat> DemoFireworkBeats() {
  return {{DemoTextFireworkAtMs, 177, std::string(1, '\x03') + DemoTextFireworkText},
          // The gifts fall on whatever map the client stands on, so the
          // village's shower waits until the player is in the village.
          {DemoGiftShowerAtMs, 184, std::string(1, '\x04') + DemoGiftShowerMessage(), DemoSceneMap}};
}

std::vector<std::pair<int, std::string>> DemoGiftPickUpAnswer(const std::string& request) {
  return DemoGiftPickUpAnswer(request, DecodeRequest(request));
}

std::vector<std::pair<int, std::string>> DemoGiftPickUpAnswer(const std::string& request, const DecodedRequest& d) {
  if (request.size() < 10) return {};
  const auto x = static_cast<uint16_t>(DecodedNumber(d, "x")), y = static_cast<uint16_t>(DecodedNumber(d, "y"));
  const auto id = static_cast<uint16_t>(DecodedNumber(d, "id"));
  // The fallback -1 keeps a key that could not be read from passing as 0, the one value accepted.
  if (DecodedNumber(d, "key", -1) != 0) return {};
  // The id alone does not settle it: 28063 lies at two spots, so both coordinates must match as
  // well.
  for (const DemoGift& g : DemoGifts())
    if (g.id == id && g.x == x && g.y == y)
      return {{16, Le(id, 2) + Le(0, 2) + Le(static_cast<uint32_t>(DecodedNumber(d, "kind")), 1) + Le(x, 2) +
                       Le(y, 2)}};
  return {};
}

bool DemoAnswerGiftPickUp(TestServer& server, const std::string& request, const DecodedRequest& d) {
  const auto answer = DemoGiftPickUpAnswer(request, d);
  if (answer.empty()) return false;
  for (const auto& [type, payload] : answer) server.Send(type, payload);
  if (server.OnLine)
    server.OnLine("demo: gift " + std::to_string(DecodedNumber(d, "id")) + " picked up at " +
                  std::to_string(DecodedNumber(d, "x")) + "," + std::to_string(DecodedNumber(d, "y")));
  return true;
}

DemoAnswerSet DemoFireworkBeatsRows() {
  DemoAnswerSet set{"demo_firework_beats.cpp", {}};
  const auto fireworkPickUp = +[](DemoCall& c) {
    return DemoAnswerGiftPickUp(c.server, c.Message(), c.Decoded());
  };
  set.AddTypes("firework pick up", {15}, DemoWhen::Always, fireworkPickUp);
  return set;
}

}  // namespace testserver
