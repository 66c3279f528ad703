// The demo server's contest events:
// - A sparring invitation to 石磊 (the second walker, 155/20) is declined
//   (169/34) and 石磊 challenges the player instead (169/33): the question
//   counts down from 60, and the player's answer (155/21 or 155/24) is
//   printed ("contest: sparring answer id=2002 accept=1"). No challenge
//   comes on a timer: a modal question must not land on other windows.
// - A won demo battle brings its reward (169/44: 500 money and one item).
// - The storage box's "领取" (49/122) is answered with the box's three
//   entries (169/177); a take (49/120) with the pieces taken (169/178).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "request_layouts.h"


namespace testserver {

class TestServer;

inline constexpr int32_t DemoChallenger = 2002;  // 石磊
inline constexpr uint32_t DemoRewardMoney = 500;
inline constexpr uint16_t DemoRewardItem = 40304;

struct DemoBoxEntry {
  uint16_t ItemId;
  uint16_t Count;
};
// The box's entries in the order the server sends them (the list sorts).
inline constexpr DemoBoxEntry DemoBoxEntries[3] = {{40304, 2}, {28063, 3}, {34902, 5}};

// 石磊's challenge (169/33).
std::string DemoChallenge();
// The reward of a won battle.
void DemoContestBattleWon(TestServer& server);
// True when the request was one of theirs (and was answered or printed).
bool DemoAnswerContest(TestServer& server, const std::string& request);
bool DemoAnswerContest(TestServer& server, const std::string& request, const DecodedRequest& decoded);

}  // namespace testserver
