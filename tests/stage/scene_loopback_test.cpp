// Entering the game scene against the test server over loopback. The game
// entry is driven on the stage machine directly (login answer, then stage
// 3); the server then changes the scene and reports it ready, and the client
// answers. Polls wait for socket events, never a fixed time.
#include <gtest/gtest.h>

#include "stage/scene_loopback_fixture.h"

namespace {

TEST_F(SceneLoopbackTest, AnswersSceneReadyKeepsAliveAndChangesScenesOnTheServersWord) {
  Tgk_StageCtrl& stage = Enter();
  ASSERT_EQ(stage.Stage, Tgk_StageCtrl::StageGame);
  ASSERT_NE(GameScene, nullptr);
  // The world set-up made the own character and role with the login's id.
  EXPECT_EQ(MapCharacters->OwnCharacter().Id, kOwnId);
  ASSERT_NE(OwnRole, nullptr);
  EXPECT_EQ(OwnRole->Id, kOwnId);
  TakeTypes();

  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 1000; }));
  EXPECT_EQ(GameScene->AwaitSceneReady, 1);
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  std::vector<int> types;
  ASSERT_TRUE(RunUntil([&] {
    for (int t : TakeTypes()) types.push_back(t);
    return types.size() >= 2;
  }));
  EXPECT_EQ(types, (std::vector<int>{36, 114}));

  // 30 s of game time bring one keep-alive.
  types.clear();
  for (int i = 0; i < 30000 / 20 + 5; ++i) Frame();
  ASSERT_TRUE(RunUntil([&] {
    for (int t : TakeTypes()) types.push_back(t);
    return !types.empty();
  }));
  EXPECT_EQ(types, (std::vector<int>{TPing::KeepAliveType}));

  // The server moves the character to another map.
  server.Send(8, SceneChange(2000, 96, 96, 4));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 2000; }));
  EXPECT_EQ(MapCharacters->OwnCharacter().MapNumber, 2000);
  EXPECT_EQ(MapCharacters->OwnCharacter().X, 96);
  server.Send(49, "");
  types.clear();
  ASSERT_TRUE(RunUntil([&] {
    for (int t : TakeTypes()) types.push_back(t);
    return types.size() >= 2;
  }));
  EXPECT_EQ(types, (std::vector<int>{36, 114}));
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
