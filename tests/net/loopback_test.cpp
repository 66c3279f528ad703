// The link against the test server over loopback, in one process: the test
// plays the stage machine (connect handler, drain, pump) and advances a fake
// clock by 20 ms per frame. Polls wait for socket events, never a fixed time.
#include <gtest/gtest.h>

#include "net/check_byte.h"
#include "net/gk_commute.h"
#include "net/key_schedule.h"
#include "platform/clock.h"
#include "script.h"
#include "test_server.h"

using testserver::Form;
using testserver::SendOptions;
using testserver::TestServer;

namespace {

std::string Le32(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
  return s;
}
std::string Le16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// A guarded request of the walk kind: type 93, serial(4), x(2), y(2), check(1).
constexpr uint32_t kGuardConstant = 7;
uint32_t GuardSelector(const std::string& m) {
  auto at = [&](size_t i) { return static_cast<uint8_t>(m[i]); };
  const uint32_t serial = at(1) | at(2) << 8 | at(3) << 16 | static_cast<uint32_t>(at(4)) << 24;
  return (at(5) | at(6) << 8) + (at(7) | at(8) << 8) + serial + kGuardConstant;
}
std::string GuardedRequest(uint32_t serial, uint16_t x, uint16_t y) {
  std::string m = std::string(1, '\x5D') + Le32(serial) + Le16(x) + Le16(y);
  m.push_back(static_cast<char>(CheckByte(CheckVariantIndex(GuardSelector(m)))));
  return m;
}

class LoopbackTest : public ::testing::Test {
 protected:
  LoopbackTest() : clock(432000), scoped(clock) {
    saved = KeyScheduleOutputs;
    KeyScheduleOutputs = KeyScheduleState{};
    server.AddGuardRule({93, -1, 1, 9, GuardSelector});
  }
  ~LoopbackTest() override { KeyScheduleOutputs = saved; }

  // The stage machine's part: on connect, fresh queues and the login request.
  void ConnectAndLogin(TestServer& to) {
    link.SetOnConnect([this](ClientSocket&) {
      link.ClearSendQueues();
      link.Connected = true;
      link.QueueMessage(login);
    });
    link.Connect("127.0.0.1", to.Port());
  }

  // One frame of the client: events, drain (a success login answer runs the
  // schedule as the stage machine does), pump and flush.
  void Frame(TestServer& s) {
    s.Poll(0);
    link.PollEvents(0);
    int type;
    std::string payload;
    while (link.TakeMessage(type, payload)) {
      if (type == 1 && payload.size() >= 5 && payload[0] != 0) {
        const uint8_t seed[4] = {static_cast<uint8_t>(payload[1]), static_cast<uint8_t>(payload[2]),
                                 static_cast<uint8_t>(payload[3]), static_cast<uint8_t>(payload[4])};
        KeySchedule(seed);
      }
      received.emplace_back(type, payload);
    }
    link.PumpSendQueues();
    link.FlushPending();
    s.Poll(0);
    clock.Advance(20);
  }
  template <class Pred>
  bool RunUntil(Pred pred, TestServer* s = nullptr) {
    TestServer& srv = s ? *s : server;
    for (int i = 0; i < 400; ++i) {
      if (pred()) return true;
      srv.Poll(1);
      link.PollEvents(1);
      Frame(srv);
    }
    return pred();
  }
  bool ReceivedCount(size_t n) { return received.size() >= n; }
  // Logs in on the server with the seed 9, 9, 9, 9 and waits for the answer.
  void LogInWithSeed9() {
    ConnectAndLogin(server);
    ASSERT_TRUE(RunUntil([&] { return server.HasRequest(); }));
    server.Expect(1);
    const uint8_t seed[4] = {9, 9, 9, 9};
    server.SendLoginAnswer(seed);
    ASSERT_TRUE(RunUntil([&] { return ReceivedCount(1); }));
  }

  FakeClock clock;
  ScopedClock scoped;
  KeyScheduleState saved;
  TestServer server;
  Tgk_Commute link;
  std::vector<std::pair<int, std::string>> received;
  // Account "00000123", password "pw", version "1.0".
  const std::string login = std::string("\x01\x00\x08\x00", 4) + "00000123" + std::string("\x02\x00", 2) + "pw" +
                            std::string("\x03\x00", 2) + "1.0";
};

}  // namespace

TEST_F(LoopbackTest, LogsInReKeysAndExchangesMessagesBothWays) {
  std::vector<std::string> lines;
  server.OnLine = [&](const std::string& l) { lines.push_back(l); };
  ConnectAndLogin(server);
  ASSERT_TRUE(RunUntil([&] { return server.HasRequest(); }));
  EXPECT_EQ(server.Expect(1).message, login);
  EXPECT_EQ(lines.back(), "recv type=1 sub=0 len=21");

  const uint8_t seed[4] = {1, 2, 3, 4};
  server.SendLoginAnswer(seed);
  ASSERT_TRUE(RunUntil([&] { return ReceivedCount(1); }));
  EXPECT_EQ(received[0].first, 1);
  EXPECT_FALSE(link.HandshakePending);
  EXPECT_EQ(KeyScheduleOutputs, ComputeKeySchedule(seed));

  // Requests framed with the new key, one of them guarded.
  link.QueueMessage(std::string("\x74\x02", 2) + "sums");
  link.QueueMessage(std::string("\x74\x01", 2) + "sums");
  link.QueueMessage(GuardedRequest(3, 100, 200));
  link.QueueMessage(std::string(300, '\x19'));  // long form
  ASSERT_TRUE(RunUntil([&] { return server.FramesAccepted() >= 5; }));
  server.Expect(116, 2);
  server.Expect(116, 1);
  server.Expect(93);
  EXPECT_EQ(server.Expect(25).message.size(), 300u);

  // Server messages in every form: long split 200/100, joined frames, seeded.
  const std::string role(295, 'r');
  server.Send(30, role, SendOptions{Form::Long, {200}, true});
  server.SendJoined({{40, "a"}, {41, "b"}});
  ASSERT_TRUE(RunUntil([&] { return ReceivedCount(4); }));
  EXPECT_EQ(received[1], (std::pair<int, std::string>{30, role}));
  EXPECT_EQ(received[2].first, 40);
  EXPECT_EQ(received[3].first, 41);

  // Re-key: the schedule runs at receipt and later frames use the new key.
  const uint8_t seed2[4] = {200, 150, 100, 50};
  server.Rekey(seed2);
  ASSERT_TRUE(RunUntil([&] { return ReceivedCount(5); }));
  EXPECT_EQ(received[4].first, 153);
  EXPECT_EQ(KeyScheduleOutputs, ComputeKeySchedule(seed2));
  link.QueueMessage(GuardedRequest(7, 5, 6));
  link.QueueMessage(std::string("\x03", 1) + "hello");
  ASSERT_TRUE(RunUntil([&] { return server.FramesAccepted() >= 7; }));
  server.Expect(3);
  server.Expect(93);

  // Logout reaches the server before the close.
  link.QueueMessage(std::string(1, '\x05'));
  link.Disconnect();
  ASSERT_TRUE(RunUntil([&] { return server.ClientClosed(); }));
  server.Expect(5);
  EXPECT_EQ(server.FrameErrors(), std::vector<std::string>{});
}

TEST_F(LoopbackTest, ServerSeesAWrongCheckByte) {
  ASSERT_NO_FATAL_FAILURE(LogInWithSeed9());
  std::string bad = GuardedRequest(2, 1, 1);
  bad.back() = static_cast<char>(bad.back() ^ 1);
  link.QueueMessage(bad);
  link.QueueMessage(GuardedRequest(100, 1, 1));  // serial jumps by 98
  ASSERT_TRUE(RunUntil([&] { return server.FrameErrors().size() >= 2; }));
  EXPECT_EQ(server.FrameErrors()[0], "type 93: wrong check byte");
  EXPECT_EQ(server.FrameErrors()[1], "type 93: serial 100 out of step");
}

// A server that follows the serials only from some point of the session
// (the demo reads them during its battles) has missed the ones the client
// sent before: the first serial after it starts following them is taken as
// the base when it lies above the last one read, and the steps of 1..5 are
// checked from there. Without the rebase the same first serial is refused.
TEST_F(LoopbackTest, ServerFollowingSerialsFromMidSessionTakesTheNextOneAsItsBase) {
  ASSERT_NO_FATAL_FAILURE(LogInWithSeed9());
  const struct {
    bool rebase;
    uint32_t serial;
    const char* error;  // nullptr: accepted
  } steps[] = {
      {false, 11, "type 93: serial 11 out of step"},  // the first one read must be 1..5
      {false, 14, nullptr},
      {true, 40, nullptr},                             // rebased: any serial above 14
      {false, 43, nullptr},                            // steps of 1..5 again
      {false, 60, "type 93: serial 60 out of step"},
      {true, 60, "type 93: serial 60 out of step"},    // not above the last one read
      {true, 61, nullptr},
  };
  size_t errors = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.serial);
    if (s.rebase) server.RebaseSerials();
    const int accepted = server.FramesAccepted();
    link.QueueMessage(GuardedRequest(s.serial, 1, 1));
    ASSERT_TRUE(RunUntil([&] { return server.FramesAccepted() > accepted; }));
    if (s.error != nullptr) ++errors;
    ASSERT_EQ(server.FrameErrors().size(), errors);
    if (s.error != nullptr) {
      EXPECT_EQ(server.FrameErrors().back(), s.error);
    }
    server.Expect(93);
  }
}

// A server that reads the serials of some requests only cannot tell how
// many serials a request it does not read used up: after one, the next
// serial read only has to be above the last one; between two requests it
// reads, the steps of 1..5 still hold.
TEST_F(LoopbackTest, ServerReadingSomeSerialsOnlyLetsAnUnreadRequestUseSerials) {
  ASSERT_NO_FATAL_FAILURE(LogInWithSeed9());
  server.ReadsSomeSerialsOnly = true;
  const struct {
    bool unreadBefore;  // a request the server does not read comes first
    uint32_t serial;
    const char* error;  // nullptr: accepted
  } steps[] = {
      {false, 3, nullptr},
      {true, 11, nullptr},  // the unread request may have used 4..10
      {false, 14, nullptr},
      {false, 30, "type 93: serial 30 out of step"},
      {true, 30, "type 93: serial 30 out of step"},  // not above the last one read
      {true, 31, nullptr},
  };
  size_t errors = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.serial);
    const int accepted = server.FramesAccepted();
    if (s.unreadBefore) link.QueueMessage(std::string("\x03", 1) + "hello");
    link.QueueMessage(GuardedRequest(s.serial, 1, 1));
    ASSERT_TRUE(RunUntil([&] { return server.FramesAccepted() >= accepted + (s.unreadBefore ? 2 : 1); }));
    if (s.error != nullptr) ++errors;
    ASSERT_EQ(server.FrameErrors().size(), errors);
    if (s.error != nullptr) {
      EXPECT_EQ(server.FrameErrors().back(), s.error);
    }
    if (s.unreadBefore) server.Expect(3);
    server.Expect(93);
  }
}

TEST_F(LoopbackTest, RefusalThenSeededAnswerOnOneConnection) {
  ConnectAndLogin(server);
  ASSERT_TRUE(RunUntil([&] { return server.HasRequest(); }));
  server.Expect(1);
  server.SendRefusal(8);
  ASSERT_TRUE(RunUntil([&] { return ReceivedCount(1); }));
  EXPECT_EQ(received[0], (std::pair<int, std::string>{1, std::string("\x00\x08", 2)}));
  EXPECT_TRUE(link.HandshakePending);
  link.QueueMessage(login);
  ASSERT_TRUE(RunUntil([&] { return server.HasRequest(); }));
  server.Expect(1);
  const uint8_t seed[4] = {4, 3, 2, 1};
  server.SendLoginAnswer(seed, "OK", std::string(12, '\0'), Form::Seeded);
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return ReceivedCount(3); }));
  EXPECT_EQ(received[1].first, 1);
  EXPECT_EQ(received[2].first, 49);
  EXPECT_FALSE(link.HandshakePending);
  link.QueueMessage(std::string(1, '\x72'));
  ASSERT_TRUE(RunUntil([&] { return server.HasRequest(); }));
  server.Expect(114);
  EXPECT_EQ(server.FrameErrors(), std::vector<std::string>{});
}

TEST_F(LoopbackTest, SwitchesToASecondServer) {
  TestServer second;
  ConnectAndLogin(server);
  ASSERT_TRUE(RunUntil([&] { return server.HasRequest(); }));
  server.Expect(1);
  const uint8_t seed[4] = {5, 6, 7, 8};
  server.SendLoginAnswer(seed);
  server.SwitchServer(1234, "127.0.0.1");
  ASSERT_TRUE(RunUntil([&] { return ReceivedCount(2); }));
  ASSERT_EQ(received[1].first, 50);
  EXPECT_EQ(received[1].second.substr(0, 5), std::string("C") + Le32(1234));

  // The stage machine's side of the switch, compressed: close, move, reset, log in.
  link.SetOnDisconnect([this](ClientSocket&) { link.SwitchPending = true; });
  link.NormalSocket->Close();
  ASSERT_TRUE(link.SwitchPending);
  link.OnSecondServer = true;
  link.ResetForSwitch();
  second.StartKey = KeyScheduleOutputs;  // the client keeps the last key
  second.SecondServer = true;
  ConnectAndLogin(second);
  ASSERT_TRUE(RunUntil([&] { return second.HasRequest(); }, &second));
  second.Expect(1);
  EXPECT_TRUE(link.NormalSocket->Active() == false);
  const uint8_t seed2[4] = {8, 7, 6, 5};
  second.SendLoginAnswer(seed2);
  ASSERT_TRUE(RunUntil([&] { return ReceivedCount(3); }, &second));
  link.QueueMessage(GuardedRequest(1, 2, 3));
  ASSERT_TRUE(RunUntil([&] { return second.HasRequest(); }, &second));
  second.Expect(93);
  EXPECT_EQ(second.FrameErrors(), std::vector<std::string>{});
}

TEST_F(LoopbackTest, ScriptDrivesTheServer) {
  auto script = testserver::Script::Parse(
      "# plain login, then a split long message and a re-key\n"
      "expect 1 0\n"
      "login 1 2 3 4\n"
      "send long 30 0102030405 split=3\n"
      "rekey 9 8 7 6\n"
      "expect 10\n"
      "close\n");
  ConnectAndLogin(server);
  ASSERT_TRUE(RunUntil([&] { return script.Run(server) || ReceivedCount(3); }));
  ASSERT_TRUE(ReceivedCount(3));
  EXPECT_EQ(received[1], (std::pair<int, std::string>{30, std::string("\x01\x02\x03\x04\x05")}));
  EXPECT_EQ(received[2].first, 153);
  link.QueueMessage(std::string(1, '\x0A'));
  ASSERT_TRUE(RunUntil([&] { return script.Run(server); }));
  EXPECT_TRUE(script.Done());
  ASSERT_TRUE(RunUntil([&] { return !link.Connected; }));
  EXPECT_EQ(server.FrameErrors(), std::vector<std::string>{});
}

TEST_F(LoopbackTest, DemoAnswersAnyLogin) {
  ConnectAndLogin(server);
  ASSERT_TRUE(RunUntil([&] { return server.HasRequest(); }));
  testserver::DemoRespond(server, *server.TakeRequest());
  ASSERT_TRUE(RunUntil([&] { return ReceivedCount(1); }));
  const std::string& p = received[0].second;
  EXPECT_EQ(received[0].first, 1);
  ASSERT_GE(p.size(), 8u);
  EXPECT_EQ(p.substr(0, 8), std::string("\x01\x12\x34\x56\x78\x02OK", 8));
  EXPECT_FALSE(link.HandshakePending);
  link.QueueMessage(std::string("\x74\x02", 2));
  ASSERT_TRUE(RunUntil([&] { return server.HasRequest(); }));
  server.Expect(116, 2);
  EXPECT_EQ(server.FrameErrors(), std::vector<std::string>{});
}

TEST_F(LoopbackTest, ARequestBuiltBeforeAReKeyStillPasses) {
  ConnectAndLogin(server);
  ASSERT_TRUE(RunUntil([&] { return server.HasRequest(); }));
  server.Expect(1);
  const uint8_t seed[4] = {3, 1, 4, 1};
  server.SendLoginAnswer(seed);
  ASSERT_TRUE(RunUntil([&] { return ReceivedCount(1); }));
  // Built with the old key's check byte, framed after the re-key with the new prefix.
  const std::string early = GuardedRequest(2, 10, 20);
  const uint8_t seed2[4] = {5, 9, 2, 6};
  server.Rekey(seed2);
  ASSERT_TRUE(RunUntil([&] { return ReceivedCount(2); }));
  link.QueueMessage(early);
  ASSERT_TRUE(RunUntil([&] { return server.HasRequest(); }));
  server.Expect(93);
  EXPECT_EQ(server.FrameErrors(), std::vector<std::string>{});
}
