// The demo's famous-clan battle over loopback: the envoy's first choice
// asks for the match list, the chooser opens a battle (31 16), and the
// server's answer brings the own lobby with the two demo members; the
// spoils report arrives with the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "demo_famous_answers.h"
#include "demo_life.h"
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
  lobby->Start();
  ASSERT_TRUE(Serve([&] { return requests.back() == std::string("\x31\x1B\x03\x02"); }));
  EXPECT_EQ(FamousFightWindow, nullptr);
  EXPECT_TRUE(famous.Started);
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
