#include "demo_whisper.h"
#include "demo_answers.h"

#include <cstdint>

#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

std::string DemoWhisperAnswer(const std::string& m) { return DemoWhisperAnswer(m, DecodeRequest(m)); }

std::string DemoWhisperAnswer(const std::string& m, const DecodedRequest& d) {
  if (m.size() < 6 || static_cast<uint8_t>(m[0]) != 3 || !d.error.empty()) return {};
  const auto id = static_cast<uint32_t>(DecodedNumber(d, "target"));
  if (id == 0 || id == static_cast<uint32_t>(DemoOwnId)) return {};
  const std::string target = Le(id, 4);
  const std::string text = DecodedText(d, "text");
  // Channel 3, the answering character, an empty link block, the line.
  return std::string(1, '\x03') + target + std::string(1, '\0') + "收到：" + text;
}

void DemoAnswerWhisper(TestServer& server, const std::string& request, const DecodedRequest& decoded) {
  const std::string answer = DemoWhisperAnswer(request, decoded);
  if (!answer.empty()) server.Send(4, answer);
}

DemoAnswerSet DemoWhisperRows() {
  DemoAnswerSet set{"demo_whisper.cpp", {}};
  const auto whisper = +[](DemoCall& c) {
    DemoAnswerWhisper(c.server, c.Message(), c.Decoded());
    return true;
  };
  set.AddTypes("whisper", {3}, DemoWhen::Always, whisper);
  return set;
}

}  // namespace testserver
