/*
 * Checks quiz and riddle answers on the server and keeps the state of the elixir and the zodiac
 * stall. Requests enter through DemoAnswerQuizzes, which branches on type and sub-code; an event
 * report may start a quiz but still returns false. What must last between requests lies in
 * DemoQuizState, while money and study points come from the caller. StepDemoQuizzes shares that
 * state: it supplies the clock a zodiac registration counts from and later sends the draw.
 */
#include "demo_quiz_answers.h"
#include "demo_answers.h"

#include <algorithm>

#include "demo_events.h"
#include "demo_quiz.h"
#include "demo_role.h"
#include "request_layouts.h"
#include "res/quiz_file.h"
#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {
namespace {

// The maxima of the demo role record: essence 600, qi 1200, spirit 300.
constexpr int64_t kDemoMaxima = DemoEssenceMax + 1200 + 300;

void QzLine(TestServer& server, const std::string& line) {
  if (server.OnLine) server.OnLine("quiz: " + line);
}

// The record has a fixed length of 29 bytes; places not written here stay zero.
std::string ElixirRecord(const DemoElixir& elixir) {
  std::string r(29, '\0');
  r[4] = static_cast<char>(elixir.Element);
  r.replace(5, 2, Le(elixir.Level, 2));
  // The integer division drops the rest, so this byte moves in steps of 6 per hundred levels: 345
  // gives 3 * 6 + 5 = 23, and the top level 1000 gives 65.
  r[7] = static_cast<char>(elixir.Level / 100 * 6 + 5);
  r.replace(8, 4, Le(static_cast<uint32_t>(elixir.Value), 4));
  r[12] = static_cast<char>(elixir.Gathered);
  r[17] = static_cast<char>(elixir.Bead);
  return r;
}

// A request too short for a sub-code or an amount is read as 0 there. Sub-codes without a reply of
// their own leave the switch and get the whole record, which is also how 5 and 6 show their
// change.
void AnswerElixir(TestServer& server, DemoElixir& elixir, const std::string& m, int& studyPoints) {
  const int sub = m.size() > 2 ? static_cast<uint8_t>(m[2]) : 0;
  const int amount = m.size() >= 5 ? (static_cast<uint8_t>(m[3]) | static_cast<uint8_t>(m[4]) << 8) : 0;
  QzLine(server, "elixir request 31 AF " + std::to_string(sub) + (m.size() >= 5 ? " " + std::to_string(amount) : ""));
  switch (sub) {
    case 1:
      // The five-element sage's pill chosen: the server grants it.
      server.Send(189, B(69) + B(1) + B(1));
      return;
    case 7:
      // A pill conversion: done; the client asks for the record again (2).
      server.Send(189, B(69) + B(6) + B(1));
      return;
    case 3:
      // The level stops at 1000: 345 with an amount of 700 becomes 1000, not 1045.
      elixir.Level = static_cast<uint16_t>(std::min(1000, elixir.Level + amount));
      server.Send(189, B(69) + B(3) + Le(elixir.Level, 2));
      return;
    case 4: {
      // The study points stored leave the role; the store never takes
      // more than there are.
      const int stored = std::clamp(std::min(amount, 5000000 - elixir.Value), 0, studyPoints);
      // The amount is cut to the room below 5000000 and then to the points at hand. With 4200
      // stored, 300 points and a request for 500, 300 move: the store holds 4500 and no points are
      // left. studyPoints must not be negative, as std::clamp needs its lower bound not to exceed
      // the upper one.
      elixir.Value += stored;
      studyPoints -= stored;
      server.Send(189, B(69) + B(4) + Le(static_cast<uint32_t>(elixir.Value), 4));
      server.Send(123, B(40) + B(1) + Le(static_cast<uint32_t>(studyPoints), 4));
      QzLine(server, "elixir store: " + std::to_string(stored) + " study points, " + std::to_string(studyPoints) + " left");
      return;
    }
    case 5:
    case 6:
      elixir.Gathered = sub == 5 ? 1 : 0;
      break;
    case 8:
      // At bead level 12 nothing is added, but the reply still goes out with the current level.
      if (elixir.Bead < 12) ++elixir.Bead;
      server.Send(189, B(69) + B(8) + B(1) + B(elixir.Bead));
      return;
    default:
      break;
  }
  server.Send(189, B(69) + B(2) + ElixirRecord(elixir));
}

}  // namespace

int64_t DemoQuizAttributeSum(uint32_t money) { return kDemoMaxima + money; }
int64_t DemoRiddleAttributeSum() { return kDemoMaxima; }

uint16_t DemoLanternRiddle(int lantern) { return lantern >= 1 && lantern <= 19 ? static_cast<uint16_t>(lantern) : 0; }

void SendDemoLanternRiddles(TestServer& server) {
  server.Send(181, B(17));
  std::string numbers = B(19);
  for (int i = 1; i <= 20; ++i) numbers += Le(DemoLanternRiddle(i), 2);
  server.Send(181, numbers);
  QzLine(server, "the riddle lanterns light (181/17, 181/19)");
}

std::string DemoQuizVerdict(int right) {
  return right == 10 ? "问答结束：十题全对！" : "问答结束：答对" + std::to_string(right) + "题";
}

void SendDemoTenQuestions(TestServer& server) {
  std::string numbers = B(15);
  for (int n = 1; n <= 10; ++n) numbers += B(n);
  server.Send(181, numbers);
  QzLine(server, "ten questions asked (181/15)");
}

// Works on the server's own quiz state and decodes the request itself, for callers that have
// neither at hand.
bool DemoAnswerQuizzes(TestServer& server, const std::string& m, uint32_t money, int32_t ownId, int& studyPoints) {
  return DemoAnswerQuizzes(server, DemoStateOf(server).Quizzes, m, DecodeRequest(m), money, ownId, studyPoints);
}

bool DemoAnswerQuizzes(TestServer& server, DemoQuizState& quiz, const std::string& m, const DecodedRequest& d,
                       uint32_t money, int32_t ownId, int& studyPoints) {
  if (m.size() < 2) return false;
  const auto type = static_cast<uint8_t>(m[0]), sub = static_cast<uint8_t>(m[1]);
  if (type == 107) {
    const std::string answer = DemoEventAnswer(m);
    if (answer.size() >= 4 && (static_cast<uint8_t>(answer[0]) | static_cast<uint8_t>(answer[1]) << 8) ==
                                  databuilder::kDemoQuizMasterEvent)
      SendDemoTenQuestions(server);
    if (answer.size() >= 4 && (static_cast<uint8_t>(answer[0]) | static_cast<uint8_t>(answer[1]) << 8) ==
                                  databuilder::kDemoQuestionBoardEvent) {
      const std::string text = "演武村的村长姓什么？";
      server.Send(189, B(66) + Le(26, 2) + B(1) + text);
      QzLine(server, "timed question 26 shown (189/66)");
    }
    // False even when a quiz was started, so that the report still counts as unanswered for the
    // caller.
    return false;
  }
  if (type == 0x31 && sub == 175) {
    AnswerElixir(server, quiz.Elixir, m, studyPoints);
    return true;
  }
  if (type == 0x31 && sub == 192) {
    const int action = m.size() > 2 ? static_cast<uint8_t>(m[2]) : 0;
    if (action == 1 && m.size() > 3) {
      const int row = static_cast<uint8_t>(m[3]);
      // A row outside 1..12 is stored as 0, no sign, and sets no draw time.
      quiz.RegisteredSign = row >= 1 && row <= 12 ? static_cast<uint8_t>(row) : 0;
      if (quiz.RegisteredSign != 0) {
        quiz.DrawPending = true;
        // The request carries no time, so the delay runs from the clock of the last
        // StepDemoQuizzes call. Registering again before the draw moves it back to a full delay.
        quiz.DrawDueMs = quiz.LastNowMs + DemoZodiacDrawDelayMs;
      }
      QzLine(server, "zodiac sign registered: " + std::to_string(row) + (row != 0 ? ", draw in 60 s" : " (none)"));
    }
    // Sent for actions other than 1 too; the client then gets the sign already stored.
    server.Send(169, B(212) + B(1) + B(quiz.RegisteredSign));
    return true;
  }
  if (type == 107) return false;
  if (type != 148) return false;
  if (sub == 14) {
    std::string line = "answer (148/14):";
    // Also the index of the next answer that may count. If answers 1 and 2 match and 3 does not,
    // it stays 2, so a match at i = 3 no longer raises it.
    int right = 0;
    for (size_t i = 0; i < 10; ++i) {
      // The answers start at the third byte. A missing one becomes -1, which keeps a short message
      // from being read past its end.
      const int sent = i + 2 < m.size() ? static_cast<uint8_t>(m[i + 2]) : -1;
      // Questions count from 1, the loop from 0. The position depends on the money passed in, so
      // the caller must give the role's current amount.
      const int expected = QuizRightPosition(static_cast<int32_t>(i + 1), DemoQuizAttributeSum(money));
      line += " " + std::to_string(sent);
      // Right answers stand first; the first wrong or missing one ends them.
      if (sent == expected && right == static_cast<int>(i)) ++right;
    }
    QzLine(server, line + " -> " + std::to_string(right) + " right");
    // The quiz window closes with the answer; the count of right answers
    // comes back as a system message in the log.
    server.Send(20, B(3) + DemoQuizVerdict(right));
    return true;
  }
  if (sub == 15 && m.size() >= 3) {
    const auto lantern = static_cast<int>(DecodedNumber(d, "b"));
    // Lantern 20 and numbers outside 1..20 give 0: the request is logged and counts as handled,
    // but no riddle is sent.
    const uint16_t riddle = DemoLanternRiddle(lantern);
    QzLine(server, "lantern " + std::to_string(lantern) + " asked (148/15)");
    // The riddle's one byte is the number whose position the client shows.
    if (riddle != 0) server.Send(181, B(22) + B(lantern) + B(lantern % 10 + 1));
    return true;
  }
  if (sub == 16 && m.size() >= 4) {
    // The answer is the first byte after the lantern.
    const auto lantern = static_cast<int>(DecodedNumber(d, "b"));
    const int sent = static_cast<uint8_t>(m[3]);
    // The number must be formed as in the reply to 148/15, or the answer is checked against
    // another riddle. It runs from 1 to 10: lantern 7 uses 8, lantern 10 uses 1.
    const int expected = QuizRightPosition(lantern % 10 + 1, DemoRiddleAttributeSum());
    // The first test keeps a lantern without a riddle from being solved, whatever position was
    // sent.
    const bool right = DemoLanternRiddle(lantern) != 0 && sent == expected;
    QzLine(server, "lantern " + std::to_string(lantern) + " answered " + std::to_string(sent) +
                       (right ? " (right)" : " (wrong)"));
    if (right)
      server.Send(181, B(23) + B(lantern) + Le(static_cast<uint32_t>(ownId), 4) +
                           Le(DemoLanternPrize, 2));
    return true;
  }
  return false;
}

void StepDemoQuizzes(TestServer& server, uint64_t nowMs) {
  StepDemoQuizzes(server, DemoStateOf(server).Quizzes, nowMs);
}

void StepDemoQuizzes(TestServer& server, DemoQuizState& quiz, uint64_t nowMs) {
  // Set before the early return, because registrations need a current clock even while no draw is
  // pending.
  quiz.LastNowMs = nowMs;
  if (!quiz.DrawPending || nowMs < quiz.DrawDueMs) return;
  // Cleared before sending, so one registration brings one draw.
  quiz.DrawPending = false;
  // Only a player whose sign is drawn gets action 3, and gets it ahead of the result, which is
  // sent in either case.
  if (quiz.RegisteredSign == DemoDrawnSign) server.Send(169, B(212) + B(3));
  server.Send(169, B(212) + B(2) + B(DemoDrawnSign));
  QzLine(server, "zodiac draw: sign " + std::to_string(DemoDrawnSign) +
                     (quiz.RegisteredSign == DemoDrawnSign ? " (the player's sign wins)" : ""));
}

DemoAnswerSet DemoQuizAnswersRows() {
  DemoAnswerSet set{"demo_quiz_answers.cpp", {}};
  const auto quizzes = +[](DemoCall& c) {
    return DemoAnswerQuizzes(c.server, c.state.Quizzes, c.Message(), c.Decoded(), c.Money(), c.OwnId(),
                             c.state.Growth.LearningPoints);
  };
  // The table takes decimal numbers: 49 below is the 0x31 tested in DemoAnswerQuizzes, with the
  // sub-codes 175 and 192.
  set.AddTypes("quizzes", {10, 107, 148}, DemoWhen::InGame, quizzes);
  // The elixir and the zodiac draw.
  set.AddSubs("quizzes", 49, {175, 192}, DemoWhen::InGame, quizzes);
  return set;
}

}  // namespace testserver
