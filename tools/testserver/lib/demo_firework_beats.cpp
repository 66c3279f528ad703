#include "demo_firework_beats.h"

#include "demo_scene.h"
#include "test_server.h"

namespace testserver {

namespace {

std::string GiftWord(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

uint16_t GiftWordAt(const std::string& m, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(m[at]) | static_cast<uint8_t>(m[at + 1]) << 8);
}

}  // namespace

std::vector<DemoGift> DemoGifts() {
  // The demo's healing drugs and a rose, left and right of the start and
  // clear of the items already lying there.
  return {{28063, DemoX - 140, DemoY - 60}, {28064, DemoX - 70, DemoY - 100}, {40304, DemoX + 10, DemoY - 120},
          {28063, DemoX + 90, DemoY - 100}, {28064, DemoX + 160, DemoY - 60}, {40304, DemoX + 150, DemoY + 10}};
}

std::string DemoGiftShowerMessage() {
  std::string m(1, '\x01');
  for (const DemoGift& g : DemoGifts()) m += GiftWord(g.id) + GiftWord(g.x) + GiftWord(g.y);
  return m;
}

std::vector<DemoBeat> DemoFireworkBeats() {
  return {{DemoTextFireworkAtMs, 177, std::string(1, '\x03') + DemoTextFireworkText},
          // The gifts fall on whatever map the client stands on, so the
          // village's shower waits until the player is in the village.
          {DemoGiftShowerAtMs, 184, std::string(1, '\x04') + DemoGiftShowerMessage(), DemoSceneMap}};
}

std::vector<std::pair<int, std::string>> DemoGiftPickUpAnswer(const std::string& request) {
  if (request.size() < 10) return {};
  const uint16_t x = GiftWordAt(request, 1), y = GiftWordAt(request, 3);
  const uint16_t id = GiftWordAt(request, 6), key = GiftWordAt(request, 8);
  if (key != 0) return {};
  for (const DemoGift& g : DemoGifts())
    if (g.id == id && g.x == x && g.y == y)
      return {{16, GiftWord(id) + GiftWord(0) + std::string(1, request[5]) + GiftWord(x) + GiftWord(y)}};
  return {};
}

bool DemoAnswerGiftPickUp(TestServer& server, const std::string& request) {
  const auto answer = DemoGiftPickUpAnswer(request);
  if (answer.empty()) return false;
  for (const auto& [type, payload] : answer) server.Send(type, payload);
  if (server.OnLine)
    server.OnLine("demo: gift " + std::to_string(GiftWordAt(request, 6)) + " picked up at " +
                  std::to_string(GiftWordAt(request, 1)) + "," + std::to_string(GiftWordAt(request, 3)));
  return true;
}

}  // namespace testserver
