#include "demo_whisper.h"
#include "demo_answers.h"

#include <cstdint>

#include "script.h"
#include "test_server.h"

namespace testserver {

std::string DemoWhisperAnswer(const std::string& m) {
  // Type 3, target id (4), link block (count, 5 bytes a link), text.
  if (m.size() < 6 || static_cast<uint8_t>(m[0]) != 3) return {};
  const std::string target = m.substr(1, 4);
  uint32_t id = 0;
  for (int i = 3; i >= 0; --i) id = (id << 8) | static_cast<uint8_t>(target[static_cast<size_t>(i)]);
  if (id == 0 || id == static_cast<uint32_t>(DemoOwnId)) return {};
  const size_t links = static_cast<uint8_t>(m[5]);
  if (links > 5 || 6 + links * 5 > m.size()) return {};
  const std::string text = m.substr(6 + links * 5);
  // Channel 3, the answering character, an empty link block, the line.
  return std::string(1, '\x03') + target + std::string(1, '\0') + "收到：" + text;
}

void DemoAnswerWhisper(TestServer& server, const std::string& request) {
  const std::string answer = DemoWhisperAnswer(request);
  if (!answer.empty()) server.Send(4, answer);
}

DemoAnswerSet DemoWhisperRows() {
  DemoAnswerSet set{"demo_whisper.cpp", {}};
  const auto whisper = +[](DemoCall& c) {
    DemoAnswerWhisper(c.server, c.Message());
    return true;
  };
  set.AddTypes("whisper", {3}, DemoWhen::Always, whisper);
  return set;
}

}  // namespace testserver
