// Requests built by the request builder travel through the real link to the
// test server, which reads each by its layout and checks its serial and check
// byte. The fixture plays the stage machine and advances a fake clock by 20 ms
// per frame; polls wait for socket events, never a fixed time.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "net/key_schedule.h"
#include "test_server.h"

struct Sent {
  // The layout the server must read it with; an operation that queues
  // several messages names one layout each, separated by '|'.
  std::string layout;
  std::function<bool(Tgk_MsgSender&)> op;
};

template <class Base>
class LoopbackFixture : public Base {
 protected:
  LoopbackFixture() { server.DecodeRequests = true; }

  void Frame() {
    server.Poll(0);
    this->link.PollEvents(0);
    int type;
    std::string payload;
    while (this->link.TakeMessage(type, payload)) {
      if (type == 1 && payload.size() >= 5 && payload[0] != 0) {
        const uint8_t seed[4] = {static_cast<uint8_t>(payload[1]), static_cast<uint8_t>(payload[2]),
                                 static_cast<uint8_t>(payload[3]), static_cast<uint8_t>(payload[4])};
        KeySchedule(seed);
      }
      ++received;
    }
    this->link.PumpSendQueues();
    this->link.FlushPending();
    server.Poll(0);
    this->clock.Advance(20);
  }
  template <class Pred>
  bool RunUntil(Pred pred) {
    for (int i = 0; i < 3000; ++i) {
      if (pred()) return true;
      server.Poll(1);
      this->link.PollEvents(1);
      Frame();
    }
    return pred();
  }

  // Connects, logs in through the builder and takes the login answer.
  void LogIn() {
    KeyScheduleOutputs = KeyScheduleState{};
    this->link.SetOnConnect([this](ClientSocket&) {
      this->link.ClearSendQueues();
      this->link.Connected = true;
      this->sender->SendLogin("Player", "P w");
    });
    this->link.Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(RunUntil([&] { return server.HasRequest(); }));
    const testserver::Request login = server.Expect(1, 0);
    EXPECT_EQ(login.decoded.texts.at("account"), "player");
    EXPECT_EQ(login.decoded.texts.at("password"), "pw");
    const uint8_t seed[4] = {9, 8, 7, 6};
    server.SendLoginAnswer(seed);
    ASSERT_TRUE(RunUntil([&] { return received >= 1; }));
  }

  // Sends each request and checks that the server read every one by the
  // expected layout without a frame error.
  void SendAll(const std::vector<Sent>& all) {
    const int before = server.FramesAccepted();
    std::vector<std::string> expected;
    for (const Sent& s : all) {
      const size_t queued = this->QueuedCount();
      ASSERT_TRUE(s.op(*this->sender)) << s.layout;
      std::vector<std::string> names;
      for (size_t from = 0;;) {
        const size_t bar = s.layout.find('|', from);
        names.push_back(s.layout.substr(from, bar - from));
        if (bar == std::string::npos) break;
        from = bar + 1;
      }
      EXPECT_EQ(this->QueuedCount() - queued, names.size()) << s.layout;
      expected.insert(expected.end(), names.begin(), names.end());
    }
    ASSERT_TRUE(RunUntil([&] { return server.FramesAccepted() >= before + static_cast<int>(expected.size()); }));
    std::vector<std::string> got;
    while (auto r = server.TakeRequest()) got.push_back(r->decoded.layout ? r->decoded.layout->name : "?");
    EXPECT_EQ(server.FrameErrors(), std::vector<std::string>{});
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
  }

  testserver::TestServer server;
  int received = 0;
};

