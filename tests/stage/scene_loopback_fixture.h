// A client on the game stage against the test server over loopback: the
// game entry is driven on the stage machine directly (login answer, then
// stage 3). Polls wait for socket events, never a fixed time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/gk_game.h"
#include "net/ping.h"
#include "chars/gk_man.h"
#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "net/key_schedule.h"
#include "platform/clock.h"
#include "platform/show_message.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "stage/gk_stagectrl.h"
#include "support/ground_fixture.h"
#include "support/temp_dir.h"
#include "test_server.h"
#include "world/gk_scenectrl.h"

using testserver::TestServer;

class SceneLoopbackTest : public ::testing::Test {
 protected:
  SceneLoopbackTest() : clock(432000), scoped(clock), sink([](const std::string&) {}) {
    saved = KeyScheduleOutputs;
    KeyScheduleOutputs = KeyScheduleState{};
    link = std::make_unique<Tgk_Commute>();
    GameLink = link.get();
    GameSender = new Tgk_MsgSender();  // the game stage frees it when it is left
    Form1 = &form;
    form.GatewayAddress = "127.0.0.1";
    savedPing = KeepAlive;
    KeepAlive = &ping;
    savedDataDir = DataDir;
    DataDir = data.path().string() + "/";
  }
  // Entering the game writes the drag buttons' file into the data folder.
  // Here rather than in the constructor: a failure there would leave the
  // main window to free the link the fixture frees too.
  void SetUp() override {
    std::filesystem::create_directories(data.path() / "pic");
    std::filesystem::copy_file(OpenGroundMapsFolder() / "pic" / "MapMrg5.mrg", data.path() / "pic" / "MapMrg5.mrg");
  }
  ~SceneLoopbackTest() override {
    if (owned) {
      owned->NextStage = Tgk_StageCtrl::StageQuit;
      owned->LeaveStage();
    }
    owned.reset();
    Tgk_SceneCtrl::FreeLongLivedWorld();
    delete GameSender;
    GameSender = nullptr;
    GameStage = nullptr;
    Form1 = nullptr;
    KeepAlive = savedPing;
    link.reset();
    GameLink = nullptr;
    KeyScheduleOutputs = saved;
    DataDir = savedDataDir;
  }

  void Frame() {
    server.Poll(0);
    link->PollEvents(0);
    clock.Advance(20);
    form.DXTimer1Timer();
    server.Poll(0);
  }
  // The server and the client run in this thread over loopback, where a
  // message is readable as soon as it is sent: the waits only give the kernel
  // a moment. Most frames carry nothing, so a longer wait costs its whole
  // length on every frame of the game time a case runs.
  template <class Pred>
  bool RunUntil(Pred pred, int frames = 400) {
    for (int i = 0; i < frames; ++i) {
      if (pred()) return true;
      server.Poll(1);
      link->PollEvents(1);
      Frame();
    }
    return pred();
  }
  // The next request of the type the server receives (others before it are
  // dropped); empty when none comes.
  std::string NextRequest(int type) {
    std::string request;
    EXPECT_TRUE(RunUntil([&] {
      while (auto r = server.TakeRequest())
        if (r->type == type && request.empty()) request = r->message;
      return !request.empty();
    }));
    return request;
  }
  // The types of the requests the server received, in order.
  std::vector<int> TakeTypes() {
    std::vector<int> types;
    while (auto r = server.TakeRequest()) types.push_back(r->type);
    return types;
  }
  // Brings the client into the game stage on the test server.
  Tgk_StageCtrl& Enter() {
    form.GatewayPort = server.Port();
    owned = std::make_unique<Tgk_StageCtrl>();
    GameStage = owned.get();
    owned->Stage = Tgk_StageCtrl::StageLogin;
    form.DXTimer1Timer();
    owned->ConnectAndLogin("ACCOUNT", "SECRET");
    EXPECT_TRUE(RunUntil([&] { return server.HasRequest(); }));
    server.Expect(1);
    const uint8_t seed[4] = {5, 6, 7, 8};
    // The answer carries the own id (after the empty text and seven bytes).
    server.SendLoginAnswer(seed, "OK", std::string(8, '\0') + Tgk_MsgSender::IntToBytes(kOwnId));
    KeySchedule(seed);
    // A plain login answers with the data sums and the role requests.
    std::vector<int> entry;
    EXPECT_TRUE(RunUntil([&] {
      for (int t : TakeTypes()) entry.push_back(t);
      return entry.size() >= 4;
    }));
    EXPECT_EQ(entry, (std::vector<int>{116, 116, 24, 25}));
    owned->NextStage = Tgk_StageCtrl::StageGame;
    owned->LeaveStage();
    ping.Enabled = true;
    ping.Reset();
    return *owned;
  }
  static constexpr int32_t kOwnId = 4321;
  static std::string SceneChange(uint16_t map, uint16_t x, uint16_t y, uint8_t dir) {
    return Tgk_MsgSender::WordToBytes(map) + Tgk_MsgSender::WordToBytes(x) + Tgk_MsgSender::WordToBytes(y) +
           std::string(1, static_cast<char>(dir));
  }

  FakeClock clock;
  ScopedClock scoped;
  ScopedMessageSink sink;
  KeyScheduleState saved;
  TempDir data;
  std::string savedDataDir;
  TestServer server;
  std::unique_ptr<Tgk_Commute> link;
  TForm1 form;
  TPing ping;
  TPing* savedPing = nullptr;
  std::unique_ptr<Tgk_StageCtrl> owned;
};
