// The demo's way into the player's home over loopback: the cell "我的家" on
// map 1000 reports its event, the test server moves the player into the
// home map 23001 with its furniture, and the player stands on free floor of
// the interior scene the builder wrote, the room inside the scene and the
// furniture blocking it; the house is known as the player's own, and the
// village's weather stays outside.
#include <gtest/gtest.h>

#include <string>

#include "building_files.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "demo_districts.h"
#include "demo_home.h"
#include "demo_home_door.h"
#include "event_files.h"
#include "features/dov_kdraw.h"
#include "features/housing/dov_kbuildingnpc.h"
#include "features/housing/qel_homehandle.h"
#include "stage/scene_loopback_fixture.h"
#include "world/gk_scenectrl.h"
#include "world/overlays/b_weathermanager.h"
#include "world/map/tev_objarray.h"
#include "world/map/vrn_scenehandle.h"

namespace {

class HomeDoorLoopbackTest : public SceneLoopbackTest {
 protected:
  HomeDoorLoopbackTest() {
    databuilder::WriteDemoEvents(data.path());
    databuilder::WriteBuildingFiles(data.path());
  }
};

TEST_F(HomeDoorLoopbackTest, TheDoorCellLeadsIntoTheFurnishedRoom) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 1000; }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  // The timed weather is on and the village has it.
  server.Send(184, std::string(1, static_cast<char>(164)));
  ASSERT_TRUE(RunUntil([] { return SeasonWeather != nullptr && SeasonWeather->MapMark == 1; }));
  ASSERT_NE(MapObjects, nullptr);
  EXPECT_EQ(MapObjects->Slots[databuilder::kDemoHomeDoorSlot].Name, "我的家");
  TakeTypes();

  // Stepping on the cell reports the door's event; the server's answer
  // takes the player in.
  const int32_t u = MapObjects->Events.CellSize();
  const databuilder::DemoPlace door = databuilder::DemoPlaceOf("我的家");
  MapCharacters->OwnCharacter().X = door.X * u + 24;
  MapCharacters->OwnCharacter().Y = door.Y * u + 24;
  const std::string request = NextRequest(107);
  ASSERT_TRUE(testserver::DemoAnswerHome(server, request, kOwnId));
  ASSERT_TRUE(RunUntil([] { return GameStage->InteriorScene == testserver::DemoHomeMap; }));
  ASSERT_TRUE(RunUntil([] { return HomeObjects != nullptr && HomeObjects->TemplateOfSlot(1) == 1; }));

  // The interior scene of the builder sets the grid's extent.
  ASSERT_NE(SceneMap, nullptr);
  EXPECT_EQ(SceneMap->SceneName, "23001");
  ASSERT_NE(HomeLayout, nullptr);
  EXPECT_EQ(HomeLayout->GridWidth, databuilder::kInteriorWidth);
  EXPECT_EQ(HomeLayout->GridHeight, databuilder::kInteriorHeight);
  // The player stands on free floor, and every cell of the room lies inside
  // the scene.
  const Tgk_Man& own = MapCharacters->OwnCharacter();
  int32_t x = 0, y = 0;
  databuilder::HomeEntryPoint(x, y);
  EXPECT_EQ(own.X, x);
  EXPECT_EQ(own.Y, y);
  EXPECT_FALSE(HomeLayout->IsBlockedAt(own.X, own.Y));
  for (int32_t a = HomeLayout->FloorRect.Left; a <= HomeLayout->FloorRect.Right; ++a)
    for (int32_t b = HomeLayout->FloorRect.Top; b <= HomeLayout->FloorRect.Bottom; ++b) {
      HomeLayout->CellToPixel(a, b, x, y);
      EXPECT_TRUE(x >= 48 && x + 48 <= databuilder::kInteriorWidth && y >= 16 && y + 16 <= databuilder::kInteriorHeight)
          << a << "," << b;
    }
  EXPECT_TRUE(HomeLayout->IsCellBlocked(18, 19)) << "the cabinet";
  // The house is the player's: its keeper may open the house window
  // (家的状态) and furnish it.
  ASSERT_NE(HouseState, nullptr);
  EXPECT_EQ(HouseState->CurOwnerId, kOwnId);
  EXPECT_EQ(HouseState->CurKind, 1);
  EXPECT_TRUE(HouseState->OwnIsKeeper());
  // The village's snow does not follow the player indoors: the home is
  // marked as a map without weather.
  ASSERT_TRUE(RunUntil([] { return SeasonWeather == nullptr || SeasonWeather->MapMark == 0; }));
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
