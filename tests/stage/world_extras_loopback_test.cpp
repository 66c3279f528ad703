// The demo map's arrow spot, trap NPC and lantern spot end to end over
// loopback: the map events start the volley and the trap, and the lantern
// spot takes the character to the lantern square, whose lights arrive from
// the server.
#include <gtest/gtest.h>

#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "demo_scene.h"
#include "demo_wishes.h"
#include "event_files.h"
#include "scene_map.h"
#include "platform/surface.h"
#include "res/gk_memsur.h"
#include "stage/scene_loopback_fixture.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/tev_objarray.h"
#include "world/overlays/qel_movingpics.h"
#include "world/overlays/qel_wishlight.h"

namespace {

class WorldExtrasLoopbackTest : public SceneLoopbackTest {
 protected:
  WorldExtrasLoopbackTest() : back(800, 600) {
    databuilder::WriteDemoEvents(data.path());
    // The scene maps of the yard and the lantern square, as the demo has them.
    databuilder::WriteDemoSceneMap(data.path(), "");
    CreateFramePictures();
  }
  ~WorldExtrasLoopbackTest() override { FreeFramePictures(); }
  void EnterMap1000() {
    Enter();
    server.Send(8, SceneChange(1000, 480, 480, 2));
    ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 1000; }));
    server.Send(49, "");
    ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
    TakeTypes();
  }
  // A frame that also draws the scene, as the main window does.
  bool Drawn(bool done) {
    if (GameStage != nullptr) GameStage->DrawFrame(back);
    return done;
  }
  Surface back;
};

TEST_F(WorldExtrasLoopbackTest, TheArrowSpotSendsAVolleyAndTheTrapSpringsForAboutTwoSeconds) {
  EnterMap1000();
  TTev_Context arrows;
  arrows.Slot = databuilder::kDemoArrowSlot;
  const TTev_Object* spot = MapObjects->Slot(arrows.Slot);
  ASSERT_NE(spot, nullptr);
  ASSERT_TRUE(MapObjects->Events.Happen(arrows.Slot, arrows))
      << int(MapObjects->Events.WaitingForServer) << " " << GameScene->EffectCount() << " " << spot->Used() << " "
      << int(spot->ObjType) << " " << spot->Events.size() << " " << int(MapObjects->Events.WaitResult) << " "
      << int(MapObjects->Events.FightClosed);
  ASSERT_TRUE(RunUntil([&] { return Drawn(FlyingArrows != nullptr); }, 20));
  const int32_t firstX = FlyingArrows->Entries[0].X;
  ASSERT_TRUE(RunUntil([&] { return Drawn(FlyingArrows == nullptr || FlyingArrows->Entries[0].X != firstX); }, 50));

  Tgk_NPC* trapNpc = NpcList->FindByObjectIndex(databuilder::kDemoTrapSlot);
  ASSERT_NE(trapNpc, nullptr);
  TTev_Context trap;
  trap.Slot = databuilder::kDemoTrapSlot;
  ASSERT_TRUE(MapObjects->Events.Happen(trap.Slot, trap));
  ASSERT_TRUE(RunUntil([&] { return Drawn(TrapAnim != nullptr); }, 20));
  EXPECT_EQ(TrapAnim->Type, 5);
  EXPECT_EQ(trapNpc->Shown, 0) << "the trap stands in for the NPC";
  const uint32_t start = FrameNow;
  ASSERT_TRUE(RunUntil([&] { return Drawn(TrapAnim == nullptr); }, 200));
  const uint32_t ran = FrameNow - start;
  EXPECT_GE(ran, 1600u);
  EXPECT_LE(ran, 1800u);
  EXPECT_EQ(trapNpc->Shown, 1);
}

TEST_F(WorldExtrasLoopbackTest, TheLanternSpotLeadsToTheSquareWhoseLightsArrive) {
  EnterMap1000();
  // The spot lies at cell (10, 4), one cell wide and two high.
  MapCharacters->OwnCharacter().X = 10 * 48 + 20;
  MapCharacters->OwnCharacter().Y = 3 * 48 + 24;
  std::string request;
  ASSERT_TRUE(RunUntil([&] {
    while (auto r = server.TakeRequest())
      if (r->type == 8 || r->type == 93) request = r->message;
    return !request.empty();
  }));
  EXPECT_EQ(testserver::DemoRequestedMap(request), testserver::DemoLanternSquare);
  ASSERT_TRUE(testserver::AnswerDemoSceneRequest(server, request));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 2808; }));
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  EXPECT_EQ(GameScene->SceneKind, 1);
  // The character arrives amid the lights and the view follows it down the
  // square.
  Tgk_Man& own = MapCharacters->OwnCharacter();
  EXPECT_EQ(own.X, 35 * 20 + 10);
  EXPECT_EQ(own.Y, 32 * 20 + 10);
  ASSERT_EQ(MapView->MapHeight, 1100);
  EXPECT_GT(MapView->OriginY, 0);
  EXPECT_GE(own.Y - MapView->OriginY, 100);
  EXPECT_LE(own.Y - MapView->OriginY, 440);
  const int32_t top = MapView->OriginY;
  own.Y = 1000;
  ASSERT_TRUE(RunUntil([&] { return MapView->OriginY > top; }, 5));
  EXPECT_EQ(MapView->OriginY, 1100 - 600) << "as far down as the square goes";
  own.Y = 32 * 20 + 10;
  testserver::SendDemoWishLights(server);
  ASSERT_TRUE(RunUntil([&] { return WishLights != nullptr && WishLights->Light(8)->HasWish != 0; }));
  // Lights inside the view join the map view's depth list.
  MapView->ClearDrawList();
  WishLights->AddToDrawList(0, 300);
  bool listed = false;
  for (int32_t i = 0; i < MapView->DrawCount; ++i)
    listed = listed || MapView->DrawList[static_cast<size_t>(i)].Kind == Tgk_MapCtrl::DrawWishLight;
  EXPECT_TRUE(listed);
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
