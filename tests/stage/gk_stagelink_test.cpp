// The connection watch over scripted sockets; frames run through the main
// window's frame with a fake clock.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/gk_game.h"
#include "chars/gk_man.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "platform/clock.h"
#include "platform/show_message.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "support/temp_dir.h"
#include "support/fake_socket.h"
#include "ui/gk_messageform.h"

namespace {

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

class StageLinkTest : public ::testing::Test {
 protected:
  StageLinkTest()
      : clock(432000),
        scopedClock(clock),
        sink([this](const std::string& text) { shown.push_back(text); }) {
    Form1 = &form;
    form.GatewayAddress = "10.0.0.1";
    form.GatewayPort = 6100;
    MapCharacters = &roster;
    Reset();
  }
  ~StageLinkTest() override {
    owned.reset();
    GameSender = nullptr;
    GameLink = nullptr;
    GameStage = nullptr;
    Form1 = nullptr;
    MapCharacters = nullptr;
  }

  // A fresh link, sender and stage machine in the login stage.
  void Reset() {
    owned.reset();
    auto n = std::make_unique<FakeSocket>();
    auto s = std::make_unique<FakeSocket>();
    normal = n.get();
    second = s.get();
    link = std::make_unique<Tgk_Commute>(std::move(n), std::move(s));
    GameLink = link.get();
    sender = std::make_unique<Tgk_MsgSender>();
    GameSender = sender.get();
    owned = std::make_unique<Tgk_StageCtrl>();
    GameStage = owned.get();
    stage().Stage = 1;
    form.SwitchDone = 0;
    form.ServerSwitchValue = TForm1::NoSwitchValue;
    form.CloseRequested = 0;
    shown.clear();
    Frame(20);
  }
  Tgk_StageCtrl& stage() { return *owned; }
  // One frame of the main loop, ms after the one before.
  void Frame(uint64_t ms) {
    clock.Advance(ms);
    form.DXTimer1Timer();
  }
  std::vector<int> QueuedTypes() const {
    std::vector<int> types;
    for (const auto* q : {&link->UrgentQueue, &link->NormalQueue})
      for (const auto& m : *q) types.push_back(static_cast<uint8_t>(m[0]));
    return types;
  }
  void Connected() {
    stage().ConnectAndLogin("ACCOUNT", "SECRET");
    normal->Connect();
  }

  FakeClock clock;
  ScopedClock scopedClock;
  std::vector<std::string> shown;
  ScopedMessageSink sink;
  TForm1 form;
  Tgk_ManManager roster;
  FakeSocket* normal = nullptr;
  FakeSocket* second = nullptr;
  std::unique_ptr<Tgk_Commute> link;
  std::unique_ptr<Tgk_MsgSender> sender;
  std::unique_ptr<Tgk_StageCtrl> owned;
};

TEST_F(StageLinkTest, TheConnectEventClearsTheQueuesAndSendsTheLoginFirst) {
  stage().ConnectAndLogin("ACCOUNT", "SECRET");
  EXPECT_EQ(normal->opens, 1);
  EXPECT_EQ(normal->Address, "10.0.0.1");
  EXPECT_EQ(normal->Port, 6100);
  EXPECT_EQ(stage().Connecting, 1);
  link->QueueMessage(std::string(1, '\x72'));  // left over from before the connect
  normal->Connect();
  EXPECT_EQ(stage().Connecting, 0);
  EXPECT_TRUE(link->Connected);
  EXPECT_EQ(QueuedTypes(), std::vector<int>{1});
  // Kept for the login answer, which wipes it (or, for a new account, the
  // password change that sends it again).
  EXPECT_EQ(stage().KeptPassword, "SECRET");

  // A later attempt queues the request again on the open connection.
  link->ClearSendQueues();
  stage().Relogin("ACCOUNT", "OTHER");
  EXPECT_EQ(normal->opens, 1);
  EXPECT_EQ(QueuedTypes(), std::vector<int>{1});
  EXPECT_EQ(stage().Connecting, 1);
}

// After 50,000 ms in the login stage without an answer the client ends with
// a failure code: quietly when the connection is up (the login answer never
// came), with the broken-connection message when it never came up.
TEST_F(StageLinkTest, TheLoginStageEndsTheClientAfter50000msWithoutAnAnswer) {
  const struct {
    int stageNumber;
    bool connected;
    uint32_t after;
    bool quits;
    const char8_t* message;
  } cases[] = {{1, true, 50000, false, nullptr},
               {1, true, 50001, true, nullptr},
               {1, false, 50000, false, nullptr},
               {1, false, 50001, true, u8"网路传输中断，游戏即将结束"},
               {3, true, 50001, false, nullptr},
               {3, false, 900000, false, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stageNumber << (c.connected ? " connected " : " connecting ") << c.after);
    Reset();
    form.ExitCode = 0;
    stage().Stage = c.stageNumber;
    stage().ConnectAndLogin("ACCOUNT", "SECRET");
    if (c.connected) {
      normal->Connect();
      stage().Connecting = 1;  // the login request waits for its answer
    }
    Frame(c.after);
    EXPECT_EQ(stage().ClientClosed, c.quits);
    EXPECT_EQ(form.CloseRequested, c.quits ? 1 : 0);
    EXPECT_EQ(form.ExitCode, c.quits ? 1 : 0);
    if (c.message)
      EXPECT_EQ(shown, std::vector<std::string>{Utf8(c.message)});
    else
      EXPECT_TRUE(shown.empty());
    if (c.quits) {
      EXPECT_TRUE(stage().KeptAccount.empty());
    }
  }
}

// A refused or unreachable server ends the client at once with the
// broken-connection message; once connected, such errors change nothing.
TEST_F(StageLinkTest, AFailedConnectEndsTheClientWithTheBrokenConnectionMessage) {
  for (auto kind : {SocketErrorKind::Connect, SocketErrorKind::Lookup}) {
    Reset();
    form.ExitCode = 0;
    stage().ConnectAndLogin("ACCOUNT", "SECRET");
    int code = 111;
    stage().OnLinkError(kind, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(shown, std::vector<std::string>{Utf8(u8"网路传输中断，游戏即将结束")});
    EXPECT_TRUE(stage().ClientClosed);
    EXPECT_EQ(form.CloseRequested, 1);
    EXPECT_EQ(form.ExitCode, 1);
    // A late time-out says nothing more.
    Frame(60000);
    EXPECT_EQ(shown.size(), 1u);
  }
}

TEST_F(StageLinkTest, SocketErrorsAreCountedAndTheFiftyFirstEndsTheClient) {
  Connected();
  int code = 10054;
  for (int i = 0; i < 50; ++i) {
    stage().OnLinkError(i % 2 ? SocketErrorKind::Send : SocketErrorKind::Receive, code);
    EXPECT_EQ(code, 0);
  }
  for (auto kind : {SocketErrorKind::Connect, SocketErrorKind::Lookup, SocketErrorKind::General,
                    SocketErrorKind::Accept}) {
    code = 1;
    stage().OnLinkError(kind, code);
    EXPECT_EQ(code, 0);
  }
  EXPECT_EQ(stage().SocketErrorCount, 50);
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(stage().ClientClosed);
  stage().OnLinkError(SocketErrorKind::Receive, code);
  EXPECT_EQ(shown, std::vector<std::string>{Utf8(u8"网路传输错误，游戏即将结束")});
  EXPECT_TRUE(stage().ClientClosed);
  EXPECT_EQ(form.CloseRequested, 1);
  EXPECT_FALSE(link->Connected);
}

TEST_F(StageLinkTest, BrokenConnectionsEndTheClientWithTheirMessage) {
  const struct {
    const char* name;
    uint8_t endedByServer;
    uint8_t leaving;
    int stageNumber;
    bool disconnectError;
    const char8_t* message;  // null: nothing shown, the client goes on
  } cases[] = {
      {"disconnect error", 0, 0, 3, true, u8"网路传输中断，游戏即将结束"},
      {"peer closed", 0, 0, 3, false, u8"server connected broken. type: 12"},
      {"peer closed while leaving", 0, 1, 3, false, u8"server connected broken. type: 12"},
      {"ended by the server in game", 1, 0, 3, false, nullptr},
      {"ended by the server at login", 1, 0, 1, false, u8"网路传输中断，游戏即将结束"},
  };
  for (const auto& c : cases) {
    Reset();
    stage().Stage = c.stageNumber;
    stage().EndedByServer = c.endedByServer;
    stage().Leaving = c.leaving;
    Connected();
    if (c.disconnectError) {
      int code = 5;
      stage().OnLinkError(SocketErrorKind::Disconnect, code);
    } else {
      normal->PeerClose();
    }
    if (c.message)
      EXPECT_EQ(shown, std::vector<std::string>{Utf8(c.message)}) << c.name;
    else
      EXPECT_TRUE(shown.empty()) << c.name;
    EXPECT_EQ(stage().ClientClosed, c.message != nullptr) << c.name;
    EXPECT_FALSE(link->Connected) << c.name;
  }
}

TEST_F(StageLinkTest, ASwitchLogsInOnTheSecondSocketTwoFramesLaterOnTheSamePort) {
  roster.OwnCharacter().Id = 4321;
  Connected();
  stage().Stage = 3;
  const std::string payload = std::string("C") + std::string("\x39\x30\x00\x00", 4) + "\x09" "127.0.0.9";
  // A switch goes only to a configured server: first one nobody listed.
  TempDir program;
  const std::string savedProgramDir = ProgramDir;
  ProgramDir = program.path().string() + "/";
  stage().DispatchMessage(50, payload);
  EXPECT_EQ(stage().SwitchingServer, 0);
  EXPECT_TRUE(normal->Active());
  std::ofstream(program.path() / "server.ini") << "Battle*127.0.0.9\r\n";
  stage().DispatchMessage(50, payload);
  ProgramDir = savedProgramDir;
  EXPECT_EQ(form.ServerSwitchValue, 12345);
  EXPECT_EQ(stage().SwitchingServer, 1);
  EXPECT_FALSE(normal->Active());
  EXPECT_TRUE(link->SwitchPending);  // the disconnect only prepared the switch
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(stage().ClientClosed);

  Frame(20);  // onto the second socket
  EXPECT_TRUE(link->OnSecondServer);
  EXPECT_EQ(second->opens, 0);
  Frame(20);  // the re-login
  EXPECT_EQ(second->opens, 1);
  EXPECT_EQ(second->Address, "127.0.0.9");
  EXPECT_EQ(second->Port, 6100);
  EXPECT_EQ(stage().KeptAccount, "4321");
  Frame(20);
  EXPECT_EQ(second->opens, 1);  // once only
  second->Connect();
  EXPECT_EQ(QueuedTypes(), std::vector<int>{1});
  // No connect time-out in the game stage, but the switch has its own.
  Frame(50000 - 60);
  EXPECT_FALSE(stage().ClientClosed);
  Frame(1);
  EXPECT_EQ(shown, std::vector<std::string>{Utf8(u8"网路传输中断，游戏即将结束")});
  EXPECT_TRUE(stage().ClientClosed);
  EXPECT_EQ(form.CloseRequested, 1);
}

TEST_F(StageLinkTest, ACompletedSwitchHasNoTimeOutAndABadSwitchMessageChangesNothing) {
  Connected();
  stage().Stage = 3;
  stage().BeginServerSwitch(777, "127.0.0.9");
  stage().DispatchMessage(50, "E");  // sub-code 69: the new server completes the switch
  EXPECT_EQ(stage().SwitchingServer, 0);
  Frame(900000);
  EXPECT_FALSE(stage().ClientClosed);
  form.ServerSwitchValue = TForm1::NoSwitchValue;
  EXPECT_THROW(stage().DispatchMessage(50, std::string("C\x01\x02", 3)), RangeError);
  EXPECT_THROW(stage().DispatchMessage(50, std::string("C\x01\x02\x03\x04\x05" "abc", 9)), RangeError);
  EXPECT_THROW(stage().DispatchMessage(50, std::string("C\x01\x02\x03\x04\x10") + std::string(16, '1')),
               RangeError);  // an address longer than 15 characters
  EXPECT_EQ(form.ServerSwitchValue, TForm1::NoSwitchValue);
}

TEST_F(StageLinkTest, QuittingAndClosingWipeTheKeptTexts) {
  Connected();
  stage().SetDarkCode("DARK12");
  stage().SetNewPassword("NEWPASS");
  stage().KeptLogin.Password = "KEPT";
  stage().QuitGame();
  EXPECT_TRUE(stage().KeptAccount.empty());
  EXPECT_TRUE(stage().DarkCode.empty());
  EXPECT_TRUE(stage().NewPassword.empty());
  EXPECT_FALSE(link->Connected);
  EXPECT_TRUE(shown.empty());  // the disconnect of a quit reports nothing
  stage().CloseClient();
  EXPECT_TRUE(stage().KeptLogin.Password.empty());
}

TEST_F(StageLinkTest, WithTheSharedMessageBoxTheClientEndsWhenTheMessageIsAcknowledged) {
  Tgk_MessageForm box;
  SharedMessageBox = &box;
  Connected();
  stage().Stage = 3;
  normal->PeerClose();
  EXPECT_EQ(box.Caption, "server connected broken. type: 12");
  EXPECT_FALSE(stage().ClientClosed);
  box.OkClick();
  EXPECT_TRUE(stage().ClientClosed);
  EXPECT_EQ(form.CloseRequested, 1);
  SharedMessageBox = nullptr;
}

}  // namespace
