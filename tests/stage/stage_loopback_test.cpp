// The stage machine's connection watch against the test server over
// loopback: the test runs the frames (socket events, switch steps, drain,
// pump) and moves the frame tick by 20 ms per frame; polls wait for socket
// events, never a fixed time.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/gk_game.h"
#include "chars/gk_man.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "net/key_schedule.h"
#include "platform/clock.h"
#include "platform/show_message.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "support/temp_dir.h"
#include "test_server.h"

using testserver::TestServer;

namespace {

class StageLoopbackTest : public ::testing::Test {
 protected:
  StageLoopbackTest()
      : clock(432000), scoped(clock), sink([this](const std::string& t) { shown.push_back(t); }) {
    saved = KeyScheduleOutputs;
    KeyScheduleOutputs = KeyScheduleState{};
    link = std::make_unique<Tgk_Commute>();
    GameLink = link.get();
    sender = std::make_unique<Tgk_MsgSender>();
    GameSender = sender.get();
    Form1 = &form;
    form.GatewayAddress = "127.0.0.1";
    MapCharacters = &roster;
  }
  ~StageLoopbackTest() override {
    owned.reset();
    GameSender = nullptr;
    GameStage = nullptr;
    Form1 = nullptr;
    MapCharacters = nullptr;
    link.reset();
    GameLink = nullptr;
    KeyScheduleOutputs = saved;
  }
  // The stage machine, made once the gateway port is known.
  Tgk_StageCtrl& Start(int port) {
    form.GatewayPort = port;
    owned = std::make_unique<Tgk_StageCtrl>();
    GameStage = owned.get();
    owned->Stage = 1;
    form.DXTimer1Timer();
    return *owned;
  }

  // One client frame: socket events, the switch steps, the drain (a success
  // login answer runs the key schedule, as its handler will), the pump.
  void Frame(TestServer* server) {
    if (server) server->Poll(0);
    link->PollEvents(0);
    for (size_t i = 0; i < link->ReceivedTypes.size(); ++i) {
      const std::string& p = link->ReceivedPayloads[i];
      if (link->ReceivedTypes[i] == 1 && p.size() >= 5 && p[0] != 0) {
        const uint8_t seed[4] = {static_cast<uint8_t>(p[1]), static_cast<uint8_t>(p[2]),
                                 static_cast<uint8_t>(p[3]), static_cast<uint8_t>(p[4])};
        KeySchedule(seed);
      }
    }
    clock.Advance(20);
    form.DXTimer1Timer();
    if (server) server->Poll(0);
  }
  template <class Pred>
  bool RunUntil(Pred pred, TestServer* server, int frames = 400) {
    for (int i = 0; i < frames; ++i) {
      if (pred()) return true;
      if (server) server->Poll(1);
      link->PollEvents(1);
      Frame(server);
    }
    return pred();
  }

  FakeClock clock;
  ScopedClock scoped;
  std::vector<std::string> shown;
  ScopedMessageSink sink;
  KeyScheduleState saved;
  std::unique_ptr<Tgk_Commute> link;
  std::unique_ptr<Tgk_MsgSender> sender;
  TForm1 form;
  Tgk_ManManager roster;
  std::unique_ptr<Tgk_StageCtrl> owned;
};

TEST_F(StageLoopbackTest, LogsInAndSwitchesToTheServerOnTheSamePort) {
  auto first = std::make_unique<TestServer>();
  const int port = first->Port();
  Tgk_StageCtrl& stage = Start(port);
  roster.OwnCharacter().Id = 4321;
  stage.ConnectAndLogin("ACCOUNT", "SECRET");
  ASSERT_TRUE(RunUntil([&] { return first->HasRequest(); }, first.get()));
  first->Expect(1);
  EXPECT_EQ(stage.Connecting, 0);

  const uint8_t seed[4] = {5, 6, 7, 8};
  first->SendLoginAnswer(seed);
  stage.Stage = 3;
  first->SwitchServer(98765, "127.0.0.1");
  ASSERT_TRUE(RunUntil([&] { return link->OnSecondServer; }, first.get()));
  EXPECT_EQ(form.ServerSwitchValue, 98765);
  EXPECT_EQ(stage.SwitchingServer, 1);
  EXPECT_TRUE(shown.empty());

  // The new server listens where the old one did.
  first.reset();
  TestServer second(port);
  second.StartKey = KeyScheduleOutputs;
  second.SecondServer = true;
  ASSERT_TRUE(RunUntil([&] { return second.HasRequest(); }, &second));
  second.Expect(1);
  EXPECT_TRUE(link->SecondSocket->Active());
  EXPECT_FALSE(link->NormalSocket->Active());
  EXPECT_EQ(link->SecondSocket->Port, port);
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(stage.ClientClosed);
  EXPECT_EQ(second.FrameErrors(), std::vector<std::string>{});
}

// A refused connect is not waited out: the broken-connection message ends
// the login stage well before the connect time-out.
TEST_F(StageLoopbackTest, ARefusedConnectEndsTheLoginStageWithTheBrokenConnectionMessage) {
  int port = 0;
  {
    TestServer gone;  // a port nobody listens on any more
    port = gone.Port();
  }
  Tgk_StageCtrl& stage = Start(port);
  stage.ConnectAndLogin("ACCOUNT", "SECRET");
  const uint32_t start = FrameNow;
  ASSERT_TRUE(RunUntil([&] { return stage.ClientClosed; }, nullptr, 2600));
  EXPECT_LT(FrameNow - start, Tgk_StageCtrl::ConnectTimeoutMs);
  EXPECT_EQ(shown, std::vector<std::string>{reinterpret_cast<const char*>(u8"网路传输中断，游戏即将结束")});
}

TEST_F(StageLoopbackTest, TheServerClosingTheConnectionEndsTheClientWithAMessage) {
  TestServer server;
  Tgk_StageCtrl& stage = Start(server.Port());
  stage.ConnectAndLogin("ACCOUNT", "SECRET");
  ASSERT_TRUE(RunUntil([&] { return server.HasRequest(); }, &server));
  server.Close();
  ASSERT_TRUE(RunUntil([&] { return stage.ClientClosed; }, &server));
  EXPECT_EQ(shown, std::vector<std::string>{reinterpret_cast<const char*>(u8"server connected broken. type: 12")});
}

// The end of the game is written to the log with its cause: the player may
// not have seen the message (or, closing quietly to resume, none was shown).
TEST_F(StageLoopbackTest, TheServerClosingTheConnectionIsLoggedAsTheEndOfTheGame) {
  TempDir logs;
  CreateGameLogs((logs.path() / "log").string());
  const std::string errorFile = ErrorLog->FileName();
  TestServer server;
  Tgk_StageCtrl& stage = Start(server.Port());
  stage.ConnectAndLogin("ACCOUNT", "SECRET");
  ASSERT_TRUE(RunUntil([&] { return server.HasRequest(); }, &server));
  server.Close();
  ASSERT_TRUE(RunUntil([&] { return stage.ClientClosed; }, &server));
  std::ifstream in(errorFile, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("The game ends: server connected broken. type: 12"), std::string::npos) << text;
  FreeGameLogs();
}

TEST_F(StageLoopbackTest, LeavingTheGameWritesTheLogoutBeforeTheConnectionCloses) {
  TestServer server;
  Tgk_StageCtrl& stage = Start(server.Port());
  stage.ConnectAndLogin("ACCOUNT", "SECRET");
  ASSERT_TRUE(RunUntil([&] { return server.HasRequest(); }, &server));
  server.Expect(1);
  const uint8_t seed[4] = {1, 2, 3, 4};
  server.SendLoginAnswer(seed);
  ASSERT_TRUE(RunUntil([&] { return link->HandshakePending == false; }, &server));
  // A plain login answer: the data sums and the role request come first.
  for (int type : {116, 116, 24, 25}) {
    ASSERT_TRUE(RunUntil([&] { return server.HasRequest(); }, &server));
    server.Expect(type);
  }
  stage.Stage = 3;
  // The leave-game confirmation: flag, logout, disconnect, close.
  stage.Leaving = 1;
  stage.SendLogout();
  link->Disconnect();
  ASSERT_TRUE(RunUntil([&] { return server.HasRequest() || server.ClientClosed(); }, &server));
  ASSERT_TRUE(server.HasRequest());
  server.Expect(5);
  EXPECT_EQ(server.FrameErrors(), std::vector<std::string>{});
}

}  // namespace
