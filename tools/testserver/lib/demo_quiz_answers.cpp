#include "demo_quiz_answers.h"

#include "demo_events.h"
#include "demo_quiz.h"
#include "demo_role.h"
#include "res/quiz_file.h"
#include "test_server.h"

namespace testserver {
namespace {

// The maxima of the demo role record: essence 600, qi 1200, spirit 300.
constexpr int64_t kDemoMaxima = DemoEssenceMax + 1200 + 300;

std::string QzByte(int v) { return std::string(1, static_cast<char>(v)); }
std::string QzLe(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
  return s;
}

void QzLine(TestServer& server, const std::string& line) {
  if (server.OnLine) server.OnLine("quiz: " + line);
}

}  // namespace

int64_t DemoQuizAttributeSum(uint32_t money) { return kDemoMaxima + money; }
int64_t DemoRiddleAttributeSum() { return kDemoMaxima; }

uint16_t DemoLanternRiddle(int lantern) { return lantern >= 1 && lantern <= 19 ? static_cast<uint16_t>(lantern) : 0; }

void SendDemoLanternRiddles(TestServer& server) {
  server.Send(181, QzByte(17));
  std::string numbers = QzByte(19);
  for (int i = 1; i <= 20; ++i) numbers += QzLe(DemoLanternRiddle(i), 2);
  server.Send(181, numbers);
  QzLine(server, "the riddle lanterns light (181/17, 181/19)");
}

bool DemoAnswerQuizzes(TestServer& server, const std::string& m, uint32_t money, int32_t ownId) {
  if (m.size() < 2) return false;
  const auto type = static_cast<uint8_t>(m[0]), sub = static_cast<uint8_t>(m[1]);
  if (type == 107) {
    const std::string answer = DemoEventAnswer(m);
    if (answer.size() >= 4 && (static_cast<uint8_t>(answer[0]) | static_cast<uint8_t>(answer[1]) << 8) ==
                                  databuilder::kDemoQuizMasterEvent) {
      std::string numbers = QzByte(15);
      for (int n = 1; n <= 10; ++n) numbers += QzByte(n);
      server.Send(181, numbers);
      QzLine(server, "ten questions asked (181/15)");
    }
    return false;
  }
  if (type != 148) return false;
  if (sub == 14) {
    std::string line = "answer (148/14):";
    int right = 0;
    for (size_t i = 0; i < 10; ++i) {
      const int sent = i + 2 < m.size() ? static_cast<uint8_t>(m[i + 2]) : -1;
      const int expected = QuizRightPosition(static_cast<int32_t>(i + 1), DemoQuizAttributeSum(money));
      line += " " + std::to_string(sent);
      // Right answers stand first; the first wrong or missing one ends them.
      if (sent == expected && right == static_cast<int>(i)) ++right;
    }
    QzLine(server, line + " -> " + std::to_string(right) + " right");
    return true;
  }
  if (sub == 15 && m.size() >= 3) {
    const int lantern = static_cast<uint8_t>(m[2]);
    const uint16_t riddle = DemoLanternRiddle(lantern);
    QzLine(server, "lantern " + std::to_string(lantern) + " asked (148/15)");
    // The riddle's one byte is the number whose position the client shows.
    if (riddle != 0) server.Send(181, QzByte(22) + QzByte(lantern) + QzByte(lantern % 10 + 1));
    return true;
  }
  if (sub == 16 && m.size() >= 4) {
    const int lantern = static_cast<uint8_t>(m[2]), sent = static_cast<uint8_t>(m[3]);
    const int expected = QuizRightPosition(lantern % 10 + 1, DemoRiddleAttributeSum());
    const bool right = DemoLanternRiddle(lantern) != 0 && sent == expected;
    QzLine(server, "lantern " + std::to_string(lantern) + " answered " + std::to_string(sent) +
                       (right ? " (right)" : " (wrong)"));
    if (right)
      server.Send(181, QzByte(23) + QzByte(lantern) + QzLe(static_cast<uint32_t>(ownId), 4) +
                           QzLe(DemoLanternPrize, 2));
    return true;
  }
  return false;
}

}  // namespace testserver
