// The demo's famous-clan battle over loopback: the envoy's first choice
// asks for the match list, the chooser opens a battle (31 16), and the
// server's answer brings the own lobby with the two demo members, shown
// beside the envoy first so that the lobby can name them; the
// spoils report arrives with the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "demo_famous_answers.h"
#include "demo_life.h"
#include "demo_scene.h"
#include "features/events/event_popups.h"
#include "stage/scene_loopback_fixture.h"
#include "world/gk_scenectrl.h"
#include "world/map/tev_eventpack.h"

namespace {

class FamousLoopbackTest : public SceneLoopbackTest {
 protected:
  template <class Pred>
  bool Serve(Pred pred, int frames = 600) {
    return RunUntil(
        [&] {
          while (auto r = server.TakeRequest())
            if (testserver::DemoAnswerFamousBattle(server, r->message, kOwnId, famous)) requests.push_back(r->message);
          return pred();
        },
        frames);
  }
  testserver::DemoFamousState famous;
  std::vector<std::string> requests;
};

TEST_F(FamousLoopbackTest, TheEnvoysChooserOpensABattleAndTheLobbyFills) {
  Enter();
  ASSERT_NE(GameScene, nullptr);
  // Below the envoy on the contest ground, away from the village where the
  // two members stroll.
  const testserver::DemoSpot below = testserver::DemoSpotBelow("名门之战使者");
  server.Send(8, SceneChange(below.Map, below.X, below.Y, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == below.Map; }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  GameScene->RunParamService(37, 1, TTev_Context{});
  ASSERT_TRUE(Serve([] { return FamousMatchChooser != nullptr; }));
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests[0], std::string("\x31\x1C\x01"));
  EXPECT_EQ(OwnRole->BattleSpoils, testserver::DemoFamousSpoils);
  Tdov_SelFamousFight_Num* chooser = FamousMatchChooser;
  EXPECT_EQ(chooser->Matches[0].OpenerId, static_cast<uint32_t>(testserver::DemoWalkerA));
  EXPECT_EQ(chooser->Matches[1].Started, 1);
  chooser->MouseDown(0, chooser->Left + 30, chooser->Top + 42);
  EXPECT_EQ(FamousMatchChooser, nullptr);
  ASSERT_TRUE(Serve([] {
    return FamousFightWindow != nullptr && FamousFightWindow->Camps[2][0].Id == testserver::DemoWalkerB;
  }));
  EXPECT_EQ(requests.back(), std::string("\x31\x16"));
  Tdov_FamousFight* lobby = FamousFightWindow;
  EXPECT_EQ(lobby->OpenerId, kOwnId);
  EXPECT_EQ(lobby->Match, 3);
  EXPECT_EQ(lobby->SecondsLeft, 120);
  EXPECT_EQ(lobby->Camps[1][0].Id, testserver::DemoWalkerA);
  // They came up beside the envoy: the lobby names them.
  EXPECT_EQ(lobby->Camps[1][0].Name, "柳青");
  EXPECT_EQ(lobby->Camps[2][0].Name, "石磊");
  lobby->Start();
  ASSERT_TRUE(Serve([&] { return requests.back() == std::string("\x31\x1B\x03\x02"); }));
  EXPECT_EQ(FamousFightWindow, nullptr);
  EXPECT_TRUE(famous.Started);
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
