// The demo server's event clerk 活动司仪 and the quiz: her answers come as
// event reports (107), which the events still answer (false): 智力问答
// sends the first of three quiz questions (50/12), 活动告示 places the event
// NPC 59000 on spot 1 (50/18) and tells where it is (50/90). The requests
// are answered and printed (true): the hero board query 9B 04 and the
// edition query 31 5A 03 n with the tournament history (50/86 kind 3); the
// quiz answer 31 09 n with right or wrong (50/13) and the next question, or
// the totals (50/14) after the third; the leave 31 20; the score query
// 31 0A (50/15); the exchange 31 0B (50/16 and 50/125). At entry the maze
// tiles 1, 5 and 9 are found (169/98). The task NPC's event opens its story
// talk (169/46, kind 17); the task popup's choice 9B 1C is printed.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testserver {

class TestServer;

// The clerk's quiz: the question asked next and the right answers so far.
struct DemoClerkQuiz {
  int Step = 0;
  int Right = 0;
};

// The messages of the clerk's answer event; empty for other events.
std::vector<std::pair<int, std::string>> DemoEventClerkMessages(DemoClerkQuiz& quiz, int32_t event);
// The answer of a request (type, payload); empty for others. The quiz keeps
// its question number between calls.
std::vector<std::pair<int, std::string>> DemoEventListAnswer(DemoClerkQuiz& quiz, const std::string& request);
bool DemoAnswerEventLists(TestServer& server, DemoClerkQuiz& quiz, const std::string& request);
// The same with the quiz of DefaultDemoState() (the first two) and of
// DemoStateOf(server).
std::vector<std::pair<int, std::string>> DemoEventClerkMessages(int32_t event);
std::vector<std::pair<int, std::string>> DemoEventListAnswer(const std::string& request);
bool DemoAnswerEventLists(TestServer& server, const std::string& request);
// 169/98 with the tiles found.
std::string DemoMazeTilesMessage();

}  // namespace testserver
