#include "demo_teleport.h"
#include "demo_answers.h"

#include "demo_scene.h"
#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

std::string DemoTeleportAnswer(const std::string& request) {
  // 153, 34, the list kind (1 art list, 3 device list, 2 the remembered
  // place), and a memory slot when one is pending. The kind byte of the
  // effect the client plays for list kind v is v itself.
  if (request.size() < 3 || static_cast<uint8_t>(request[0]) != 153 || request[1] != 34) return {};
  const uint8_t v = static_cast<uint8_t>(request[2]);
  const uint8_t kind = v == 0 && request.size() >= 4 ? 2 : v;
  if (kind < 1 || kind > 3) return {};
  std::string p = std::string(1, '\x21') + Le(static_cast<uint32_t>(DemoOwnId), 4);
  p.push_back(static_cast<char>(kind));
  return p;
}

namespace {

// The character arrives at the demo's landing spot: the scene change puts it
// there, on the same map, where the player sees it land.
void Land(TestServer& server) {
  const auto word = [](uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
  server.Send(8, word(DemoSceneMap) + word(DemoTeleportX) + word(DemoTeleportY) + std::string(1, '\x04'));
  server.Send(49, std::string());
  // The timed weather's switch message marks the map arrived on (the way
  // back from the home, whose scene change leaves the weather alone).
  server.Send(184, std::string(1, static_cast<char>(164)));
  if (server.OnLine)
    server.OnLine("teleport (153): lands at " + std::to_string(DemoTeleportX) + "," + std::to_string(DemoTeleportY));
}

}  // namespace

void DemoAnswerTeleport(TestServer& server, const std::string& request) {
  if (request.size() < 2) return;
  const uint8_t sub = static_cast<uint8_t>(request[1]);
  if (sub == 30 && request.size() >= 3) {
    if (server.OnLine)
      server.OnLine("teleport (153): to destination " + std::to_string(static_cast<uint8_t>(request[2])));
    Land(server);
    return;
  }
  if (sub == 33) {
    if (server.OnLine) server.OnLine("teleport (153): to the remembered place");
    Land(server);
    return;
  }
  const std::string answer = DemoTeleportAnswer(request);
  if (answer.empty()) return;
  if (server.OnLine) server.OnLine("teleport (153): the effect starts");
  server.Send(153, answer);
}

DemoAnswerSet DemoTeleportRows() {
  DemoAnswerSet set{"demo_teleport.cpp", {}};
  const auto teleport = +[](DemoCall& c) {
    DemoAnswerTeleport(c.server, c.Message());
    return true;
  };
  set.AddTypes("teleport", {153}, DemoWhen::Always, teleport);
  return set;
}

}  // namespace testserver
