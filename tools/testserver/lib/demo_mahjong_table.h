// The demo server's mahjong table and the end of the table-server games.
//
// The mahjong hall (152/22 with kind 3) lists one table where 柳青, 石磊 and
// 白鹤 sit; sitting down there (26) starts the table (36, 37, 39), rolls the
// dice (184/51) and deals the player a complete hand as dealer (52). A win
// (44) is answered with the result (54, the player wins with the patterns it
// sent) and the scores (64); leaving (51 with 3) ends the table (62 with
// 3). Every mahjong request prints "mahjong sub=N" and its bytes. The end
// message of a table-server game (152/190) prints "table end N".
#pragma once

#include <cstdint>
#include <string>

namespace testserver {

// 白鹤, the third player at the demo's mahjong table.
inline constexpr int32_t DemoMahjongPlayer = 2090;
inline constexpr uint8_t kDemoMahjongTable = 1;
// The player's deal: a complete hand (a pure straight, the east wind's pung
// and a pair of west winds).
inline constexpr uint8_t kDemoMahjongDeal[14] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 31, 31, 31, 33, 33};

class TestServer;

// True when the message was one of these and was answered; ownId is the
// player's character id.
bool DemoAnswerMahjong(TestServer& server, const std::string& message, int32_t ownId);

}  // namespace testserver
