/*
 * Runs a three-question quiz and answers the clerk's other list requests with fixed demo data.
 * Event reports and direct requests both enter through DemoAnswerEventLists. A report may start
 * the quiz through DemoEventClerkMessages and is then left to the event handler, while a direct
 * request goes to DemoEventListAnswer and ends here. The two paths share a DemoClerkQuiz: the
 * event resets it, each answer advances it, and leaving moves it past the last question.
 */
#include "demo_event_clerk.h"
#include "demo_answers.h"

#include <array>
#include <cstdio>

#include "demo_event_lists.h"
#include "demo_events.h"
#include "demo_task_npc.h"
#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

// The prefix is one byte that counts bytes, so a text must stay within 255 of them.
std::string ClerkStr(const std::string& s) { return B(static_cast<int>(s.size())) + s; }

struct DemoQuestion {
  const char* Question;
  std::array<const char*, 4> Answers;
  // Counted from 1 like the client's answer: 3 in the first question means Answers[2], "四个".
  uint8_t Right;  // 1..4
};

constexpr std::array<DemoQuestion, 3> kDemoQuiz{{
    {"一年有几个季节？", {"两个", "三个", "四个", "五个"}, 3},
    {"下列哪一样是兵器？", {"长剑", "茶壶", "灯笼", "扇子"}, 1},
    {"太阳从哪一边升起？", {"西边", "南边", "北边", "东边"}, 4},
}};

// n counts from 0 and is not checked here; callers pass 0 or a step already found to be below the
// quiz size.
std::string QuestionMessage(int n) {
  const DemoQuestion& q = kDemoQuiz[static_cast<size_t>(n)];
  std::string s = B(12) + ClerkStr(q.Question);
  for (const char* a : q.Answers) s += ClerkStr(a);
  return s;
}

std::string HistoryMessage(uint16_t edition) {
  // Edition 0 stands for no particular edition and is sent as 3, the same value as the field
  // before it.
  std::string s = B(86) + B(3) + Le(3, 2) + Le(edition == 0 ? 3 : edition, 2);
  for (const char* name : {"柳青", "石磊", "白鹤"}) s += ClerkStr(name);
  return s;
}

}  // namespace

std::vector<std::pair<int, std::string>> DemoEventClerkMessages(int32_t event) {
  // This form uses the default state's quiz, so its callers share one run of questions.
  return DemoEventClerkMessages(DefaultDemoState().ClerkQuiz, event);
}

std::vector<std::pair<int, std::string>> DemoEventClerkMessages(DemoClerkQuiz& quiz, int32_t event) {
  if (event == databuilder::kDemoQuizEvent) {
    // Both counters go back to 0, so the quiz can be started again after it was finished or left.
    quiz.Step = 0;
    quiz.Right = 0;
    return {{50, QuestionMessage(0)}};
  }
  if (event == databuilder::kDemoEventNoticeEvent) {
    // One spot feeds both messages, so the place announced is the place where the NPC stands.
    const databuilder::DemoEventNpcPlace spot = databuilder::DemoEventNpcSpot();
    const auto x = static_cast<uint32_t>(spot.X);
    const auto y = static_cast<uint32_t>(spot.Y);
    return {{50, B(18) + Le(59000, 4) + Le(x, 2) + Le(y, 2) + B(1)},
            {50, B(90) + Le(59000, 2) + Le(spot.Map, 2) + Le(x, 2) + Le(y, 2)}};
  }
  if (event == databuilder::kDemoTaskNpcEvent)
    return {{169, B(46) + B(databuilder::kDemoTaskTalkBase) + B(databuilder::kDemoTaskTalkSelector)}};
  return {};
}

std::vector<std::pair<int, std::string>> DemoEventListAnswer(const std::string& m) {
  return DemoEventListAnswer(DefaultDemoState().ClerkQuiz, m);
}

std::vector<std::pair<int, std::string>> DemoEventListAnswer(DemoClerkQuiz& quiz, const std::string& m) {
  if (m.size() >= 5 && static_cast<uint8_t>(m[0]) == 0x9B && m[1] == 0x04) return {{50, HistoryMessage(0)}};
  if (m.size() < 2 || static_cast<uint8_t>(m[0]) != 0x31) return {};
  switch (static_cast<uint8_t>(m[1])) {
    case 0x5A:
      if (m.size() >= 5 && m[2] == 0x03)
        return {{50, HistoryMessage(static_cast<uint16_t>(static_cast<uint8_t>(m[3]) | static_cast<uint8_t>(m[4]) << 8))}};
      return {};
    case 0x09: {
      // Once the step has reached the quiz size, further answers get no reply until the clerk's
      // event resets it.
      if (m.size() < 3 || quiz.Step >= static_cast<int>(kDemoQuiz.size())) return {};
      // Judged before the step moves on, since the step still names the question being answered.
      const bool right = static_cast<uint8_t>(m[2]) == kDemoQuiz[static_cast<size_t>(quiz.Step)].Right;
      quiz.Right += right ? 1 : 0;
      ++quiz.Step;
      std::vector<std::pair<int, std::string>> out = {{50, B(13) + B(right ? 1 : 2)}};
      // The last answer brings the totals instead of a question. Answers 3, 1, 2 give two right:
      // the message carries 2 right, 1 wrong, then 2 again and 0 as four-byte numbers.
      if (quiz.Step < static_cast<int>(kDemoQuiz.size()))
        out.push_back({50, QuestionMessage(quiz.Step)});
      else
        out.push_back({50, B(14) + Le(static_cast<uint32_t>(quiz.Right), 2) +
                               Le(static_cast<uint32_t>(quiz.Step - quiz.Right), 2) +
                               Le(static_cast<uint32_t>(quiz.Right), 4) + Le(0, 4)});
      return out;
    }
    case 0x20:
      // Leaving sets the step to the quiz size, so a late answer falls under the finished test
      // above.
      quiz.Step = static_cast<int>(kDemoQuiz.size());
      return {};
    case 0x0A:
      return {{50, B(15) + Le(12, 4) + Le(1200, 4)}};
    case 0x0B: {
      // The count sits in bytes 4 and 5, so six bytes are needed before it is read.
      if (m.size() < 6) return {};
      const uint16_t count = static_cast<uint16_t>(static_cast<uint8_t>(m[4]) | static_cast<uint8_t>(m[5]) << 8);
      return {{50, B(16) + Le(databuilder::kDemoGreetingCard, 2) + Le(0, 3) + B(count & 0xFF)},
              {50, B(125) + B(0)}};
    }
    default:
      return {};
  }
}

bool DemoAnswerEventLists(TestServer& server, const std::string& m) {
  return DemoAnswerEventLists(server, DemoStateOf(server).ClerkQuiz, m);
}

bool DemoAnswerEventLists(TestServer& server, DemoClerkQuiz& quiz, const std::string& m) {
  if (m.size() >= 2 && static_cast<uint8_t>(m[0]) == 107) {
    const std::string answer = DemoEventAnswer(m);
    if (answer.size() > 4) {
      const auto event = static_cast<int32_t>(static_cast<uint8_t>(answer[0]) | (static_cast<uint8_t>(answer[1]) << 8));
      const auto messages = DemoEventClerkMessages(quiz, event);
      for (const auto& [type, payload] : messages) server.Send(type, payload);
      if (!messages.empty() && server.OnLine) server.OnLine("event clerk: event " + std::to_string(event) + " answered");
    }
    // A report is never claimed, even when messages were sent, because the event itself still
    // needs its answer 125.
    return false;
  }
  // The task popup's choice (9B 1C 01/02 t) is printed; going on brings
  // the task fight, which the demo battle answers.
  const bool ours = (m.size() >= 2 && static_cast<uint8_t>(m[0]) == 0x9B && (m[1] == 0x04 || m[1] == 0x1C)) ||
                    (m.size() >= 2 && static_cast<uint8_t>(m[0]) == 0x31 &&
                     (m[1] == 0x5A || m[1] == 0x09 || m[1] == 0x20 || m[1] == 0x0A || m[1] == 0x0B));
  // A request counts as handled by its type and second byte alone, so one that gets no answer,
  // such as the leave, is still printed and returns true.
  if (!ours) return false;
  for (const auto& [type, payload] : DemoEventListAnswer(quiz, m)) server.Send(type, payload);
  if (server.OnLine) {
    std::string line = "event list request:";
    for (unsigned char c : m.substr(0, 8)) {
      // Room for a space, two digits and the terminator; the unsigned loop variable keeps bytes
      // above 127 to two digits.
      char hex[4];
      std::snprintf(hex, sizeof hex, " %02X", c);
      line += hex;
    }
    server.OnLine(line);
  }
  return true;
}

std::string DemoMazeTilesMessage() { return B(98) + B(1) + B(5) + B(9); }

DemoAnswerSet DemoEventClerkRows() {
  DemoAnswerSet set{"demo_event_clerk.cpp", {}};
  const auto eventLists = +[](DemoCall& c) {
    return DemoAnswerEventLists(c.server, c.state.ClerkQuiz, c.Message());
  };
  set.AddTypes("event lists", {107}, DemoWhen::InGame, eventLists);
  set.AddSubs("event lists", 155, {4, 28}, DemoWhen::InGame, eventLists);
  // The same requests in decimal as the hex tests in DemoAnswerEventLists: 32 is 0x20 and 90 is
  // 0x5A. A new one must be added in both places.
  set.AddSubs("event lists", 49, {9, 10, 11, 32, 90}, DemoWhen::InGame, eventLists);
  return set;
}

}  // namespace testserver
