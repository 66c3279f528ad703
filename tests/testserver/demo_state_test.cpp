// The demo's memory is one DemoState: the answers called with the server
// alone work on the state DemoRespond last answered that server with (the
// default state before any), and two states never share what they keep.
#include "script.h"

#include <gtest/gtest.h>

namespace {

TEST(DemoStateOfTheServer, TheAnswersCalledWithTheServerAloneKeepTheirGameInTheStateDemoRespondGaveIt) {
  testserver::TestServer server;
  EXPECT_EQ(&testserver::DemoStateOf(server), &testserver::DefaultDemoState());
  // A request no row takes: only the server learns the state it answers with.
  testserver::Request nothing;
  nothing.type = 250;
  nothing.message = std::string(1, '\xFA');
  testserver::DemoState first, second;
  testserver::DemoRespond(server, nothing, first);
  testserver::DemoOpenBoardGame(server, 1);
  testserver::DemoRespond(server, nothing, second);
  testserver::DemoOpenBoardGame(server, 4);
  EXPECT_EQ(&testserver::DemoStateOf(server), &second);
  // Each game holds 石磊's opening stone.
  EXPECT_EQ(first.BoardGame.Kind, 1);
  EXPECT_EQ(first.BoardGame.ShiMoves, 1);
  EXPECT_EQ(second.BoardGame.Kind, 4);
  EXPECT_EQ(second.BoardGame.ShiMoves, 1);
  // The second form of DemoRespond answers with that same state.
  testserver::DemoRespond(server, nothing);
  EXPECT_EQ(&testserver::DemoStateOf(server), &second);
}

}  // namespace
