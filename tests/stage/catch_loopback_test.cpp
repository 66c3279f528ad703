// The loaded catching game (number 47) over loopback: the player steers the
// catcher with scripted arrow keys under the objects, the game ends when the
// load is full, and the server receives the guarded catch count.
#include <gtest/gtest.h>

#include "chars/gk_role.h"
#include "demo_catch_games.h"
#include "games/vrn_catchmanhandle.h"
#include "net/protocol_profile.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "res/gk_memsur.h"
#include "stage/scene_loopback_fixture.h"
#include "world/gk_scenectrl.h"
#include "world/overlays/b_weathermanager.h"

namespace {

class CatchLoopbackTest : public SceneLoopbackTest {
 protected:
  CatchLoopbackTest() : back(800, 600) {
    // The field's falls are drawn from the generator: the same start in
    // every run, whatever the tests before drew.
    RandSeed = 0;
    CreateFramePictures();
    databuilder::WriteDemoCatchGames(data.path(), "");
  }
  ~CatchLoopbackTest() override {
    GameMasterMode = 0;
    FreeFramePictures();
  }
  // The frames here also draw the scene, where the game runs.
  bool Drawn(bool done) {
    if (GameStage != nullptr) GameStage->DrawFrame(back);
    return done;
  }
  Surface back;
};

TEST_F(CatchLoopbackTest, ArrowKeysCatchUntilTheLoadIsFullAndTheCountIsSent) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene != nullptr && GameScene->MapNumber == 1000; }));
  TakeTypes();
  // Room for three more: the third catch fills the load.
  OwnRole->Strength = 2;
  const int32_t capacity = OwnRole->GetMaxLoad();
  ASSERT_GE(capacity, 3);
  OwnRole->CarriedWeightShown = static_cast<uint16_t>(capacity - 3);
  GameMasterMode = 1;  // every object falls at x 500
  GameScene->StartActivity(47);
  auto* game = dynamic_cast<VRN_CatchManHandle*>(GameScene->ActivityGame.get());
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->CatcherWidth, 80);
  // Three presses take the target from 380 to 530: the catcher's middle
  // under the objects.
  for (int i = 0; i < 3; ++i) GameScene->ActivityKeyDown(39, 0);
  EXPECT_EQ(game->TargetX, 530);
  ASSERT_TRUE(RunUntil([&] { return Drawn(game->CatcherState == VRN_CatchManHandle::Standing && game->CatcherX > 480); }, 50));
  ASSERT_TRUE(RunUntil([&] { return Drawn(game->EndFlag); }, 2000));
  EXPECT_EQ(game->CaughtCount, 3);
  EXPECT_EQ(game->Misses, 0);
  // The field runs on for 3 s: objects still in the air may be caught.
  int32_t caught = 0;
  ASSERT_TRUE(RunUntil([&] {
    if (GameScene->ActivityGame.get() == game) caught = game->CaughtCount;
    return Drawn(GameScene->SceneKind != 3);
  }, 400));
  EXPECT_GE(caught, 3);
  EXPECT_EQ(GameScene->ActivityGame, nullptr);
  EXPECT_EQ(SeasonWeather, nullptr);
  std::string count;
  ASSERT_TRUE(RunUntil([&] {
    while (auto r = server.TakeRequest())
      if (r->type == 152 && r->sub == 163) count = r->message;
    return !count.empty();
  }));
  const uint8_t key = protocol_profile::CatchKey(static_cast<uint32_t>(OwnRole->CatchValueA),
                                                 static_cast<uint32_t>(OwnRole->CatchValueB));
  const auto word = static_cast<uint16_t>((caught + key) ^ protocol_profile::CatchCountMask);
  EXPECT_EQ(count, (std::string{'\x98', '\xa3', static_cast<char>(key), static_cast<char>(word & 0xFF),
                                static_cast<char>(word >> 8)}));
  EXPECT_EQ(ActivityScore, 0);  // a few catches are not 28
}

}  // namespace
