// The demo server's game hall and lotteries.
//
// The lobby (152): entering the chess hall shows the tables of 柳青 and 石磊
// and both in the hall (184/32, 41); opening a table answers 35 and 石磊
// sits down at once (37); sitting down answers 36, 37 and starts the game
// (39), printing "lobby sit table N"; at 柳青's chess table she then opens
// the game (demo_chess.h); the start button starts it (39); the
// host's leave closes the table (40).
// The number lottery (132) prints "number lottery a b c" and gives a lottery
// ball (151/12), then shows the words held (151/11) in the gift exchange.
// The lottery words (162): the card list answers 151/11 with demo words (the
// trade's own list after an accepted proposal), an exchange succeeds
// (151/14) and then 石磊 proposes a word trade (151/15); accepting brings his
// offer (17, 22), confirming his confirmation (20), trading ends it (18,
// 19/1); closing cancels (19/0).
#pragma once

#include <cstdint>
#include <string>

namespace testserver {

class TestServer;
struct DemoState;

// True when the message was one of these and was answered. Sitting down at
// table 1 opens the state's chess or board game (the first form: that of
// DemoStateOf(server)).
bool DemoAnswerGameHall(TestServer& server, const std::string& message);
bool DemoAnswerGameHall(TestServer& server, DemoState& state, const std::string& message);

}  // namespace testserver
