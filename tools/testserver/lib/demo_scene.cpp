#include "demo_scene.h"

#include "test_server.h"

namespace testserver {

namespace {

std::string Word(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

}  // namespace

std::vector<std::pair<int, std::string>> DemoSceneMessages() {
  return {{8, Word(DemoSceneMap) + Word(DemoX) + Word(DemoY) + std::string(1, static_cast<char>(DemoDirection))},
          {49, std::string()}};
}

void SendDemoScene(TestServer& server) {
  for (const auto& [type, payload] : DemoSceneMessages()) server.Send(type, payload);
}

}  // namespace testserver
