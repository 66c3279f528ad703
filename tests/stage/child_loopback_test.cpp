// The own child against the test server over loopback: the family message's
// own child record puts it beside the own character, and a walk of the own
// character brings it along to a free spot beside the target.
#include <gtest/gtest.h>

#include <cstdlib>

#include "demo_children.h"
#include "features/family/mir_childmanager.h"
#include "stage/scene_loopback_fixture.h"

namespace {

TEST_F(SceneLoopbackTest, TheOwnChildArrivesBesideTheWalkingCharacter) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 4));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 1000; }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  server.Send(191, std::string(1, '\x44') + testserver::DemoOwnChildRecord(kOwnId, 480, 480),
              testserver::SendOptions{testserver::Form::Long});
  ASSERT_TRUE(RunUntil([&] { return ChildTable != nullptr && ChildTable->OwnChild != nullptr; }));
  TMir_ChildMan& child = *ChildTable->OwnChild;
  EXPECT_EQ(child.Name, "小宝");
  EXPECT_EQ(child.Id, kOwnId + TMir_ChildManager::KidIdOffset);
  Tgk_Man& own = MapCharacters->OwnCharacter();
  own.WalkTo(800, 480);
  ASSERT_TRUE(RunUntil([&] { return own.X == 800 && child.Action == 0; }, 1000));
  EXPECT_LE(std::abs(child.X - 800), 60);
  EXPECT_LE(std::abs(child.Y - 480), 60);
  EXPECT_NE(child.X * 10000 + child.Y, 800 * 10000 + 480) << "beside, not on the character";
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
