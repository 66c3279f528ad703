// The demo's quizzes. The quiz master's report (event 410) starts the
// ten-question quiz (181/15, questions 1..10); the answer (148/14) is checked
// against the right positions the server works out itself from the role's
// attributes, and printed. On the lantern square the riddle lanterns light
// (181/17, 181/19); a lantern asked for (148/15) gets its riddle (181/22), a
// right answer (148/16, checked here too) solves it for the player (181/23).
// The client's verdict is never taken: every position sent is checked.
// The question board's report (event 414) shows a timed question (189/66).
// The elixir panels' requests (31 AF 02..08) are answered with the status
// (189/69). The zodiac stall's registration (31 C0 01) is confirmed (169/212
// action 1) and the sign is drawn a minute later (actions 3 and 2).
#pragma once

#include <cstdint>
#include <string>

#include "request_layouts.h"

namespace testserver {

class TestServer;

// The demo's inner elixir: wood, level value 345, 4200 stored, bead level 3.
struct DemoElixir {
  uint8_t Element = 2;
  uint16_t Level = 345;
  int32_t Value = 4200;
  uint8_t Gathered = 0;
  uint8_t Bead = 3;
};

// The elixir and the zodiac stall: the registered sign (0 none), when the
// draw is due, and the server's clock at the last step.
struct DemoQuizState {
  DemoElixir Elixir;
  uint8_t RegisteredSign = 0;
  bool DrawPending = false;
  uint64_t DrawDueMs = 0;
  uint64_t LastNowMs = 0;
};

// The prize of a solved riddle (a pet food of the demo's item table).
inline constexpr uint16_t DemoLanternPrize = 54002;

// The attribute sums the positions come from: quizzes add the money to the
// maxima of essence, qi and spirit, riddles use the maxima only.
int64_t DemoQuizAttributeSum(uint32_t money);
int64_t DemoRiddleAttributeSum();
// The riddle number lantern i (1..20) holds: lanterns 1..19 hold riddle i,
// lantern 20 is answered already (0).
uint16_t DemoLanternRiddle(int lantern);
// Lights the lanterns of the lantern square.
void SendDemoLanternRiddles(TestServer& server);
// The quiz and lantern requests; true when the request was one of them.
// The quiz master's ten questions, numbers 1..10 (181/15). The answer
// (148/14) is counted (right answers stand first) and the count told back
// as a system message (20/3) with the verdict's text.
void SendDemoTenQuestions(TestServer& server);
std::string DemoQuizVerdict(int right);
// The elixir store spends the demo's study points (studyPoints): the
// stored amount leaves them, and the server tells the client their new
// count (123, code 40). The second form works on the quizzes of
// DemoStateOf(server).
bool DemoAnswerQuizzes(TestServer& server, DemoQuizState& quiz, const std::string& request,
                       const DecodedRequest& decoded, uint32_t money, int32_t ownId, int& studyPoints);
bool DemoAnswerQuizzes(TestServer& server, const std::string& request, uint32_t money, int32_t ownId,
                       int& studyPoints);
// The sign the demo draws, and the delay of the draw after a registration.
inline constexpr uint8_t DemoDrawnSign = 5;
inline constexpr uint64_t DemoZodiacDrawDelayMs = 60000;
// Sends the zodiac draw once it is due (nowMs: the server's clock).
void StepDemoQuizzes(TestServer& server, DemoQuizState& quiz, uint64_t nowMs);
void StepDemoQuizzes(TestServer& server, uint64_t nowMs);

}  // namespace testserver
