// The shark's games over loopback against the demo server: the
// shark window's game button asks the server (9F 0D) and starts the game;
// the player chases the falling food with the shark's mouth for the whole
// minute, each catch is reported (9F 0E kind) as it happens, and a score of
// 30 or more wins: 游戏胜利 and the final count (9F 0F), which the server
// believes because the reports add up to it, and answers with the shark's
// training (172/19). In the race hall the player joins 柳青's room and
// gets ready; the race the server runs plays to its result table and ends 7
// seconds after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "demo_jail_answers.h"
#include "demo_shark_answers.h"
#include "games/casino/wyl_sharkmenu.h"
#include "games/casino/wyl_sharkracemenu.h"
#include "games/wyl_sharkrace.h"
#include "requests/gk_msgsender.h"
#include "games/shark_record.h"
#include "games/wyl_gameunit.h"
#include "games/wyl_sharkgames.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "stage/scene_loopback_fixture.h"
#include "world/gk_scenectrl.h"

namespace {

class SharkCatchingLoopbackTest : public SceneLoopbackTest {
 protected:
  SharkCatchingLoopbackTest() : back(800, 600), savedSeed(RandSeed) {
    RandSeed = 0;
    CreateFramePictures();
    server.OnLine = [this](const std::string& line) { lines.push_back(line); };
  }
  ~SharkCatchingLoopbackTest() override {
    TWyl_SharkMenu::CloseMenu();
    FreeFramePictures();
    // The tests after these draw on as if the games had not run.
    RandSeed = savedSeed;
  }
  // Answers what came in as the demo server does and keeps it.
  void Serve() {
    while (auto r = server.TakeRequest()) {
      sent.push_back(r->message);
      testserver::DemoAnswerSharks(server, r->message, kOwnId, FrameNow);
    }
  }
  std::vector<std::string> Arcade(uint8_t sub) const {
    std::vector<std::string> out;
    for (const std::string& m : sent)
      if (m.size() >= 2 && static_cast<uint8_t>(m[0]) == 159 && static_cast<uint8_t>(m[1]) == sub) out.push_back(m);
    return out;
  }
  Surface back;
  uint32_t savedSeed;
  std::vector<std::string> sent;
  std::vector<std::string> lines;
};

TEST_F(SharkCatchingLoopbackTest, ThePlayerCatchesThirtyPointsAndTheServerBelievesTheCount) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene != nullptr && GameScene->MapNumber == 1000; }));
  server.Send(172, testserver::DemoSharkRecordMessage());
  ASSERT_TRUE(RunUntil([] { return OwnShark.Owned(); }));
  TakeTypes();

  TWyl_SharkMenu::Open();
  ASSERT_NE(SharkMenu, nullptr);
  SharkMenu->Play();
  auto* game = dynamic_cast<TWyl_SharkGame*>(GameScene->ActivityGame.get());
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(RunUntil([&] {
    Serve();
    return !Arcade(0x0D).empty();
  }));

  // The player: the shark's mouth under the lowest falling food each frame
  // (a player quicker than the shark swims); bombs are not chased. The
  // mouth spans 25..75 pixels of the shark's 116.
  int32_t frames = 0;
  while (game->Finished == 0 && frames++ < 8000) {
    const TWyl_GameUnit* food = nullptr;
    for (const auto& item : game->Items)
      if (item->Visible == 1 && item->Kind != 4 && (food == nullptr || item->Y > food->Y)) food = item.get();
    if (food != nullptr) {
      TWyl_GameUnit& shark = *game->Catcher;
      shark.X = food->X + food->Width / 2 - 50;
      shark.PosX = shark.TargetX = shark.X + shark.Width / 2;
    }
    Frame();
    GameStage->DrawFrame(back);
    Serve();
  }
  ASSERT_EQ(game->Finished, 1) << "the minute ran out";
  EXPECT_EQ(game->Won, 1);
  EXPECT_GE(game->Score, 30);
  const std::vector<std::string> catches = Arcade(0x0E);
  EXPECT_FALSE(catches.empty());
  int32_t reported = 0;
  for (const std::string& c : catches) reported = TWyl_SharkGame::ScoreAfter(reported, static_cast<uint8_t>(c[2]));
  EXPECT_EQ(reported, game->Score) << "every catch was reported as it happened";
  ASSERT_TRUE(RunUntil([&] {
    Serve();
    return !Arcade(0x0F).empty();
  }));
  EXPECT_EQ(Arcade(0x0F).front(), (std::string{static_cast<char>(159), 0x0F,
                                                static_cast<char>(std::min<int32_t>(game->Score, 255))}));
  // The server's training answer: the full reward of a won game.
  const std::string claimed = std::to_string(std::min<int32_t>(game->Score, 255));
  const std::string reward = "demo: catching ended: " + claimed + " claimed, " + std::to_string(reported) + " reported, training +10";
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(reward, 0) == 0; }))
      << reward;
  ASSERT_TRUE(RunUntil([] { return OwnShark.GamesToday() == 1; }));
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(SharkCatchingLoopbackTest, TheHallsRoomRacesToItsResultTable) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene != nullptr && GameScene->MapNumber == 1000; }));
  server.Send(172, testserver::DemoSharkRecordMessage());
  ASSERT_TRUE(RunUntil([] { return OwnShark.Owned(); }));
  OwnRole->EntertainmentCoins = 1000;
  TakeTypes();
  // The keeper's race hall: the request for the rooms and the empty hall.
  GameSender->SendArcadeCommand(std::string(1, '\x13'));
  TWyl_SharkRaceMenu* hall = TWyl_SharkRaceMenu::Create();
  hall->ShowRooms({});
  const auto serveRace = [&] {
    Serve();
    testserver::StepDemoSharks(server, FrameNow);
  };
  ASSERT_TRUE(RunUntil([&] {
    serveRace();
    return hall->RoomCount == 2;
  }));
  hall->SelectRow(1);
  hall->JoinClick();
  ASSERT_TRUE(RunUntil([&] {
    serveRace();
    return SharkSmallMenu != nullptr && SharkSmallMenu->Visible && SharkSmallMenu->PlayerRows == 3;
  }));
  SharkSmallMenu->StartOrReady();
  ASSERT_TRUE(RunUntil(
      [&] {
        serveRace();
        return dynamic_cast<TWyl_SharkRace*>(GameScene->ActivityGame.get()) != nullptr;
      },
      2000));
  auto* race = dynamic_cast<TWyl_SharkRace*>(GameScene->ActivityGame.get());
  EXPECT_EQ(race->Racers.size(), 3u);
  int32_t frames = 0;
  while (race->ResultLines.empty() && frames++ < 4000) {
    Frame();
    GameStage->DrawFrame(back);
    serveRace();
  }
  ASSERT_FALSE(race->ResultLines.empty());
  EXPECT_EQ(race->Phase, 4);
  EXPECT_EQ(race->ResultLines[0].rfind("第一名", 0), 0u) << race->ResultLines[0];
  // The race ends (and the scene lets it go) 7 seconds after the result.
  const uint32_t result = race->ResultTick;
  while (GameScene->ActivityGame.get() == race && frames++ < 8000) {
    Frame();
    GameStage->DrawFrame(back);
  }
  EXPECT_NE(GameScene->ActivityGame.get(), race);
  EXPECT_GT(FrameNow - result, 7000u);
  EXPECT_LT(FrameNow - result, 9000u);
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
