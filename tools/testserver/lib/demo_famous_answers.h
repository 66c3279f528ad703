// The demo server's famous-clan battle (the envoy 名门之战使者 of map 1000):
// 31 1C 01 is answered with the match list (50/31: match 1 opened by 柳青
// with six players, match 2 by 石磊, already fighting); opening (31 16)
// with the own lobby of match 3 and 120 s (50/32), then 柳青 and 石磊 join
// camps 2 and 3 (50/34); joining a match (31 17 m) with its lobby (50/33)
// holding 柳青; a camp join (31 18 m c) with the own join (50/34); a leave
// (31 19 m) with 50/35; the battlefield (31 1A m v) with 50/36; start
// (31 1B m 02) with 50/37; cancel (31 1B m 01) with 50/37; the purchases
// (31 1C 02 n and 31 1C 03 i) with the spoils left after the client's
// price (50/39), starting from 250 spoils (sent at the entry too). After a start, the next demo battle's first own acts bring
// an event shield (50/79, status 3), its loss (50/81), a hit (50/84) and
// the shield's end (50/85). Every request is printed.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testserver {

class TestServer;
struct Request;

inline constexpr int32_t DemoFamousSpoils = 250;

struct DemoFamousState {
  int32_t Spoils = DemoFamousSpoils;
  // Set by a start: the next battle shows the marks.
  bool Started = false;
  int32_t ActsSeen = 0;
  // A battle ran at the last request.
  bool WasInBattle = false;
};

// The spoils left (50/39), sent at the entry as well.
std::string DemoFamousSpoilsMessage(const DemoFamousState& state);
// The answers (type, payload) of an event request; empty for others.
std::vector<std::pair<int, std::string>> DemoFamousAnswer(const std::string& request, int32_t ownId,
                                                          DemoFamousState& state);
// True when the request was the famous battle's (answered and printed).
bool DemoAnswerFamousBattle(TestServer& server, const std::string& request, int32_t ownId, DemoFamousState& state);
// Watches the own battle acts (type 215) while a battle runs after a start
// and sends the marks, and at the first request after any battle restates
// the spoils (the battle's start cleared them); never takes the request.
void DemoFamousBattleMarks(TestServer& server, const Request& request, bool inBattle, int32_t ownId,
                           DemoFamousState& state);

}  // namespace testserver
