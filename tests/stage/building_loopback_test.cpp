// Building over loopback, as the demo plays it: the cell 总坛 on map 1000
// takes the player into the hall of his organisation's headquarters (9701);
// the build request opens the work window with the stock and the store, a
// bed is placed and the layout saved ([147, 5, ...]), and the server's
// answer is the hall as built. At home the furnishing request opens the home
// work window, a bookcase is placed and [157, 2, ...] goes out; the own
// selling stall opens its keeper's window, and a visitor of the house buys
// the stall's goods.
#include <gtest/gtest.h>

#include <string>

#include "demo_districts.h"
#include "demo_holy_forge.h"
#include "building_files.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "demo_home.h"
#include "demo_home_door.h"
#include "demo_hq.h"
#include "demo_hq_door.h"
#include "demo_life.h"
#include "event_files.h"
#include "features/dov_kdraw.h"
#include "features/growth/dov_zonecompound_pop.h"
#include "features/housing/building/store_windows.h"
#include "features/housing/building/work_windows.h"
#include "features/housing/dov_kbuildingnpc.h"
#include "features/housing/houses/qel_chandleryform.h"
#include "features/housing/qel_homehandle.h"
#include "features/housing/tev_kbuildingnpc.h"
#include "features/housing/tev_kdraw.h"
#include "stage/gk_stagectrl.h"
#include "stage/scene_loopback_fixture.h"
#include "world/gk_scenectrl.h"
#include "world/map/tev_objarray.h"
#include "world/map/vrn_scenehandle.h"

namespace {


class BuildingLoopbackTest : public SceneLoopbackTest {
 protected:
  BuildingLoopbackTest() {
    databuilder::WriteDemoEvents(data.path());
    databuilder::WriteBuildingFiles(data.path());
  }
  // Onto the demo map where the door of the slot stands.
  void OnMapOf(int32_t slot) {
    Enter();
    const uint16_t map = databuilder::DemoMapOfSlot(slot);
    server.Send(8, SceneChange(map, 480, 480, 2));
    ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == map; }));
    server.Send(49, "");
    ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
    TakeTypes();
  }
  void StepOn(int32_t cx, int32_t cy) {
    const int32_t u = MapObjects->Events.CellSize();
    MapCharacters->OwnCharacter().X = cx * u + u / 2;
    MapCharacters->OwnCharacter().Y = cy * u + u / 2;
  }
  // The (key, A, B) triples of a layout request after its head bytes.
  static bool HoldsTriple(const std::string& request, size_t head, int key, int a, int b) {
    for (size_t at = head; at + 3 <= request.size(); at += 3)
      if (static_cast<uint8_t>(request[at]) == key && static_cast<uint8_t>(request[at + 1]) == a &&
          static_cast<uint8_t>(request[at + 2]) == b)
        return true;
    return false;
  }
};

TEST_F(BuildingLoopbackTest, TheHallIsBuiltAndSaved) {
  OnMapOf(databuilder::kDemoHqDoorSlot);
  ASSERT_NE(MapObjects, nullptr);
  EXPECT_EQ(MapObjects->Slots[databuilder::kDemoHqDoorSlot].Name, "总坛");
  const databuilder::DemoPlace door = databuilder::DemoPlaceOf("总坛");
  StepOn(door.X, door.Y);
  ASSERT_TRUE(testserver::DemoAnswerHq(server, NextRequest(107), 5000));
  ASSERT_TRUE(RunUntil([] { return GameScene->MapNumber == testserver::DemoHqMap && GameScene->SceneKind == 6; }));
  ASSERT_TRUE(RunUntil([] { return HqObjects != nullptr && HqObjects->KeyAt(1) == 3; }));
  // The hall's scene sets the grid; the player stands on its free floor and
  // the client stays (his organisation holds the headquarters).
  ASSERT_NE(SceneMap, nullptr);
  EXPECT_EQ(SceneMap->SceneName, "1235");
  ASSERT_NE(HqLayout, nullptr);
  int32_t w = 0, h = 0;
  databuilder::HqHallSize(w, h);
  EXPECT_EQ(HqLayout->GridWidth, w);
  EXPECT_FALSE(HqLayout->IsBlockedAt(MapCharacters->OwnCharacter().X, MapCharacters->OwnCharacter().Y));
  EXPECT_TRUE(HqLayout->IsCellBlocked(70, 66)) << "the bed";
  EXPECT_FALSE(GameStage->ClientClosed);
  // The black tortoise's statue, headquarters 1's guardian, stands as its
  // holy beast's figure, which the server names; it opens the forge menu.
  ASSERT_EQ(HqObjects->KeyAt(3), 93);
  EXPECT_EQ(GameStage->HolyBeastTable[1].SpriteId, databuilder::kDemoBeastSprite);
  TTev_NPCModule* statue = HqObjects->ModuleOfKey(93);
  ASSERT_NE(statue, nullptr);
  statue->Click();
  ASSERT_NE(ForgeMenu, nullptr);
  EXPECT_EQ(ForgeMenu->BuildingKind, 93u);
  ForgeMenu->Close();

  // The build request: the stock in the window, the store listed.
  RequestHqBuildMode();
  const std::string ask = NextRequest(147);
  ASSERT_GE(ask.size(), 4u);
  EXPECT_EQ(static_cast<uint8_t>(ask[1]), 4);
  ASSERT_TRUE(testserver::DemoAnswerHq(server, ask, 5000));
  ASSERT_TRUE(RunUntil([] { return HqWork != nullptr && HqStore != nullptr && GameScene->SceneKind == 7; }));
  ASSERT_EQ(HqWork->List->Lines.size(), TTev_ZoneWorkForm::InnerShown);
  EXPECT_EQ(HqWork->List->Lines[12], "双人床      2");
  EXPECT_EQ(HqStore->List->Lines.size(), 3u);

  // A double bed from its group, placed on free floor, then saved.
  HqWork->SelectGroup(12);
  EXPECT_EQ(HqLayout->CurrentTemplate, 3);
  HqLayout->PlaceAt(72, 70);
  EXPECT_EQ(HqWork->List->Lines[12], "双人床      1");
  HqWork->SaveLayout();
  EXPECT_EQ(HqWork, nullptr);
  const std::string saved = NextRequest(147);
  ASSERT_GE(saved.size(), 4u);
  EXPECT_EQ(static_cast<uint8_t>(saved[1]), 5);
  EXPECT_TRUE(HoldsTriple(saved, 4, 3, 72, 70));
  EXPECT_TRUE(HoldsTriple(saved, 4, 73, 64, 62)) << "the cabinet stays";
  EXPECT_FALSE(HoldsTriple(saved, 4, 93, 64, 78)) << "statues are the server's";
  ASSERT_TRUE(testserver::DemoAnswerHq(server, saved, 5000));
  ASSERT_TRUE(RunUntil([] { return HqLayout->IsCellBlocked(72, 70); }));
  bool statueAgain = false;
  for (int32_t i = 0; i < 8; ++i) statueAgain = statueAgain || HqObjects->KeyAt(i) == 93;
  EXPECT_TRUE(statueAgain) << "the server keeps the statue";
  EXPECT_EQ(GameScene->SceneKind, 6);
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(BuildingLoopbackTest, TheHomeIsFurnishedAndItsStallSells) {
  OnMapOf(databuilder::kDemoHomeDoorSlot);
  StepOn(databuilder::DemoPlaceOf("我的家").X, databuilder::DemoPlaceOf("我的家").Y);
  ASSERT_TRUE(testserver::DemoAnswerHome(server, NextRequest(107), kOwnId));
  ASSERT_TRUE(RunUntil([] { return HomeObjects != nullptr && HomeObjects->TemplateOfSlot(6) == 17; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->SceneKind == 8; }));

  TDOV_KDraw::RequestBuildMode(0);
  const std::string ask = NextRequest(157);
  ASSERT_EQ(ask, std::string("\x9d\x01", 2));
  ASSERT_TRUE(testserver::DemoAnswerHq(server, ask, 5000));
  ASSERT_TRUE(RunUntil([] { return HomeWork != nullptr && HomeStore != nullptr && GameScene->SceneKind == 9; }));
  // The store's two large bookcases, the standing one counted and taken.
  EXPECT_EQ(HomeWork->List->Lines[2], "大型书柜    2");
  EXPECT_FALSE(HomeWork->IsFurnitureFree(1, 19, 19)) << "the cabinet holds the sabre and the boots";
  HomeWork->SelectGroup(2);
  EXPECT_EQ(HomeLayout->CurrentTemplate, 9);
  HomeLayout->PlaceAt(23, 22);
  EXPECT_EQ(HomeWork->List->Lines[2], "大型书柜    1");
  // Moved a cell on: picked up (back in store), carried and put down.
  HomeWork->MoveMode();
  HomeLayout->PickUpAt(23, 22);
  EXPECT_EQ(HomeWork->Mode, WorkCarry);
  EXPECT_EQ(HomeWork->List->Lines[2], "大型书柜    2");
  HomeLayout->PlaceAt(22, 22);
  EXPECT_EQ(HomeWork->List->Lines[2], "大型书柜    1");
  HomeWork->SaveLayout();
  const std::string saved = NextRequest(157);
  ASSERT_GE(saved.size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(saved[1]), 2);
  EXPECT_TRUE(HoldsTriple(saved, 2, 9, 22, 22));
  EXPECT_FALSE(HoldsTriple(saved, 2, 9, 23, 22)) << "moved away";
  EXPECT_TRUE(HoldsTriple(saved, 2, 1, 19, 19));
  ASSERT_TRUE(testserver::DemoAnswerHq(server, saved, 5000));
  ASSERT_TRUE(RunUntil([] { return HomeLayout->IsCellBlocked(22, 22); }));
  EXPECT_EQ(GameScene->SceneKind, 8);

  // The selling stall of the own house is the keeper's: it opens the
  // window that puts goods on sale, not the buyer's.
  ASSERT_TRUE(GameSender->SendSellingStallOpen());
  ASSERT_TRUE(testserver::DemoAnswerHq(server, NextRequest(158), 5000));
  ASSERT_TRUE(RunUntil([] { return SellingStallKeeperWindow != nullptr; }));
  EXPECT_EQ(SellingStallBuyerWindow, nullptr);
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(BuildingLoopbackTest, AVisitorBuysAtTheStallOfAnotherHouse) {
  OnMapOf(databuilder::kDemoHomeDoorSlot);
  StepOn(databuilder::DemoPlaceOf("我的家").X, databuilder::DemoPlaceOf("我的家").Y);
  // The same house as someone else's: the player visits it.
  ASSERT_TRUE(testserver::DemoAnswerHome(server, NextRequest(107), testserver::DemoWalkerA));
  ASSERT_TRUE(RunUntil([] { return HomeObjects != nullptr && GameScene->SceneKind == 8; }));
  ASSERT_FALSE(HouseState->OwnIsKeeper());
  // The selling stall: the visitor picks the boots and buys them.
  ASSERT_TRUE(GameSender->SendSellingStallOpen());
  ASSERT_TRUE(testserver::DemoAnswerHq(server, NextRequest(158), 5000));
  ASSERT_TRUE(RunUntil([] { return SellingStallBuyerWindow != nullptr; }));
  EXPECT_NE(SellingStallBuyerWindow->BuyButton, nullptr);
  if (OwnRole != nullptr) OwnRole->Money = 5000;
  SellingStallBuyerWindow->PickEntry(0);
  EXPECT_EQ(SellingStallBuyerWindow->PurchaseTotal, 800u);
  SellingStallBuyerWindow->Buy();
  const std::string buy = NextRequest(158);
  ASSERT_EQ(buy.size(), 8u);
  EXPECT_EQ(static_cast<uint8_t>(buy[1]), 23);
  EXPECT_EQ(static_cast<uint8_t>(buy[2]), 1) << "the first entry's position";
  ASSERT_TRUE(testserver::DemoAnswerHq(server, buy, 5000));
  ASSERT_TRUE(RunUntil([] { return SellingStallBuyerWindow == nullptr; }));
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
