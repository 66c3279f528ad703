// A login after a visit to the battle server's lobby enters the village
// again; the moved connection's own login, before the lobby, keeps the move.
#include <gtest/gtest.h>

#include <string>

#include "script.h"
#include "test_server.h"

namespace {

testserver::Request LoginRequest(const std::string& account) {
  testserver::Request r;
  r.type = 1;
  r.message = std::string{'\x01', '\0'} + static_cast<char>(account.size()) + '\0' + account;
  return r;
}

TEST(DemoCrossServerLogin, ALoginAfterTheLobbyIsAFreshOneAndTheMovedOneKeepsTheMove) {
  testserver::TestServer server;
  const struct {
    const char* what;
    bool inLobby;
    bool switchedAfter;
  } cases[] = {{"the moved connection's login", false, true}, {"a later login", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testserver::DemoState state;
    state.CrossServer.Switched = true;
    state.CrossServer.InLobby = c.inLobby;
    testserver::DemoRespond(server, LoginRequest("demo1"), state);
    EXPECT_EQ(state.Account, "demo1");
    EXPECT_EQ(state.CrossServer.Switched, c.switchedAfter);
  }
}

}  // namespace
