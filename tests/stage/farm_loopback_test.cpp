// The demo's farm keeper over loopback: the own campfire opens its grill
// (152/18) with the chicken roasting on it and takes a fish dropped from the
// grid (152/20); the wish written is hung on the wish tree (152/162) and
// comes back as the wish (184/163); the trip to the farm map 9501 brings its
// resource areas, open zones and plots, and a step of cutting a tree in
// zone 41 (90) is answered with wood and the skill's level (100).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "test_server.h"
#include "demo_children.h"
#include "demo_farm.h"
#include "demo_farm_answers.h"
#include "demo_life.h"
#include "features/family/mir_childmanager.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "features/housing/tev_work.h"
#include "features/housing/worldobjects/mir_barbecue.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_form.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "windows/list_popups.h"
#include "windows/world_click_callbacks.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"

namespace {

class FarmLoopbackTest : public SceneLoopbackTest {
 protected:
  FarmLoopbackTest() {
    databuilder::WriteDemoFarm(data.path());
    GameMenuHandler = &menu;
    GameCursor = &cursor;
  }
  ~FarmLoopbackTest() override {
    if (owned) {
      owned->NextStage = Tgk_StageCtrl::StageQuit;
      owned->LeaveStage();
    }
    owned.reset();
    menu.ApplyDeferred();
    GameMenuHandler = nullptr;
    GameCursor = nullptr;
  }
  // Onto the map the farm keeper stands on, where his objects stand.
  void EnterKeepersMap() {
    Enter();
    server.Send(8, SceneChange(testserver::DemoFarmKeeperMap(), 600, 500, 2));
    ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == testserver::DemoFarmKeeperMap(); }));
    server.Send(49, "");
    ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
    TakeTypes();
  }
  // Answers the farm requests until pred holds; keeps the requests taken.
  template <class Pred>
  bool Serve(Pred pred) {
    return RunUntil([&] {
      while (auto r = server.TakeRequest())
        if (testserver::DemoAnswerFarm(server, r->message, kOwnId)) requests.push_back(r->message);
      return pred();
    });
  }
  void Answer(int32_t event) {
    for (const auto& [type, payload] : testserver::DemoFarmMessages(event, kOwnId)) server.Send(type, payload);
  }
  static TMir_ItemNpc* Object(uint32_t id, uint8_t kind) {
    if (WorldObjectList == nullptr) return nullptr;
    return WorldObjectList->GetByIndex(WorldObjectList->IndexOfId(id, kind));
  }
  // The mouse on the object's picture, the own character beside its foot.
  static void PointAt(const TMir_ItemNpc& o, int32_t dx, int32_t dy) {
    GameMenuHandler->MouseX = o.X - MapView->OriginX + dx;
    GameMenuHandler->MouseY = o.Y - MapView->OriginY + dy;
  }
  std::vector<std::string> requests;
  Tgk_MenuHandler menu;
  Tgk_Cursor cursor;
};

TEST_F(FarmLoopbackTest, TheOwnCampfireOpensItsGrillAndRoastsADroppedFish) {
  EnterKeepersMap();
  // The fish is a raw material of the fourth page, as the demo's item table
  // has it (the removal finds its page by its kind).
  const uint16_t fishIndex = 29970;
  const ItemRecord savedFish = ItemTable[fishIndex];
  ItemTable[fishIndex].SetKind(34);
  ItemIdIndex[databuilder::kDemoRoastFish] = fishIndex;
  struct Restore {
    const ItemRecord& saved;
    uint16_t index;
    ~Restore() {
      ItemTable[index] = saved;
      ItemIdIndex[databuilder::kDemoRoastFish] = 0;
    }
  } restore{savedFish, fishIndex};
  InventoryPage& page = OwnRole->Pages[3];
  for (int32_t i = 0; i < 2; ++i) page.Entries[i] = InventoryEntry{databuilder::kDemoRoastFish, 0, 1, 1, 0, 0};
  page.Length = std::max(page.Length, 2);
  Answer(databuilder::kDemoCampfireEvent);
  ASSERT_TRUE(RunUntil([] { return Object(kOwnId, TMir_ItemNpc::Campfire) != nullptr; }));
  TMir_ItemNpc& fire = *Object(kOwnId, TMir_ItemNpc::Campfire);
  EXPECT_EQ(fire.Variant, 4) << "a chicken on the fire";
  // Too far first, then beside the fire.
  Tgk_Man& own = MapCharacters->OwnCharacter();
  own.X = testserver::DemoCampfirePoint().X + 150;
  own.Y = testserver::DemoCampfirePoint().Y;
  PointAt(fire, 40, 40);
  fire.Click();
  EXPECT_TRUE(MessageLog->IsNoticeQueued("距离太远"));
  own.X = testserver::DemoCampfirePoint().X + 60;
  PointAt(fire, 40, 40);
  fire.Click();
  ASSERT_TRUE(Serve([] { return BarbecueWindow != nullptr; }));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].substr(0, 2), "\x98\x12") << "the grill request";
  TMir_Barbecue& grill = *BarbecueWindow;
  EXPECT_EQ(grill.CampfireId, static_cast<uint32_t>(kOwnId));
  EXPECT_EQ(grill.RoastedIds, (std::vector<uint16_t>{databuilder::kDemoCampfireChicken}));
  EXPECT_EQ(grill.GridCount, 2);
  // The fish dropped on the grill's middle roasts.
  grill.DropEntry(0, 241, 186);
  ASSERT_TRUE(Serve([&] { return grill.RoastedIds.size() == 2; }));
  EXPECT_EQ(grill.RoastedIds[1], databuilder::kDemoRoastFish);
  // The fish left the bag, and the grid one fish fewer.
  ASSERT_TRUE(Serve([&] { return OwnRole->CountItem(databuilder::kDemoRoastFish) == 1; }));
  EXPECT_EQ(grill.GridCount, 1);
  EXPECT_EQ(requests.back().substr(0, 2), "\x98\x14");
  // Leaving the grill.
  grill.Close();
  EXPECT_EQ(BarbecueWindow, nullptr);
  ASSERT_TRUE(Serve([&] { return requests.back() == "\x98\x13"; }));
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(FarmLoopbackTest, AWishIsHungAndTheFarmTripBringsItsAreasAndWood) {
  EnterKeepersMap();
  Answer(databuilder::kDemoWishTreeEvent);
  const uint16_t map = testserver::DemoFarmKeeperMap();
  ASSERT_TRUE(RunUntil([map] { return Object(map, TMir_ItemNpc::WishTree) != nullptr; }));
  TMir_ItemNpc& tree = *Object(map, TMir_ItemNpc::WishTree);
  EXPECT_EQ(tree.Number, 301) << "dark until a wish";
  EXPECT_NE(Object(testserver::DemoWalkerA, TMir_ItemNpc::SandCastle), nullptr);
  EXPECT_NE(Object(testserver::DemoWalkerB, TMir_ItemNpc::SandCastle), nullptr);
  // The wish is kept on the command bar (the stage frees it with the game).
  if (CommandBar == nullptr) CommandBar = new Tgk_CommandForm();
  WishTextEntered(true, "\xC6\xBD\xB0\xB2");
  tree.Click();
  ASSERT_TRUE(Serve([&] { return tree.Number < 300; }));
  EXPECT_EQ(requests.back(), "\x98\xA2\xC6\xBD\xB0\xB2");
  // To the farm.
  Answer(databuilder::kDemoFarmTripEvent);
  ASSERT_TRUE(RunUntil([] { return GameScene->MapNumber == databuilder::kDemoFarmMap && WorldObjectList != nullptr &&
                                   WorldObjectList->LiveCount == 4; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  EXPECT_EQ(Object(kOwnId, TMir_ItemNpc::Campfire), nullptr) << "the objects of the keeper's map stay behind";
  const TMir_ItemNpc* area = Object(503, TMir_ItemNpc::ResourceArea);
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->Value, TMir_ItemNpc::FarmZone);
  EXPECT_EQ(GatheringWork->ZoneOpen(1, 41), 1);
  EXPECT_EQ(GatheringWork->ZoneOpen(2, 44), 1);
  EXPECT_EQ(GatheringWork->ZoneOpen(3, 41), 1);
  EXPECT_EQ(GatheringWork->Plots[1].Stage, 3);
  EXPECT_EQ(GatheringWork->Plots[2].Seed, databuilder::kDemoRiceSeed);
  // An axe on a tree of zone 41: the start, then a step.
  GroundMap->WorkKindUnderMouse = 1;
  OwnRole->Essence = 100;
  const auto [tx, ty] = databuilder::kDemoFarmTrees[0];
  ASSERT_TRUE(GatheringWork->StartWork(tx * 48, ty * 48, databuilder::kDemoAxe, 1, 100));
  EXPECT_EQ(GatheringWork->CurrentZone, 41);
  OwnRole->WorkRunning = 5;
  OwnRole->WorkItemId = databuilder::kDemoAxe;
  GameCursor->SetMode(22);
  GatheringWork->WorkStart = FrameNow - 9000;
  // The answer's work skill (lumbering, index 0) takes its level.
  ASSERT_TRUE(Serve([&] { return OwnRole->CommonSkills[0].Level == 10; }));
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ(requests[requests.size() - 2].substr(5, 3), "\x01\x01\x29") << "the start in tree zone 41";
  EXPECT_EQ(requests.back().substr(5, 3), "\x02\x01\x29") << "a step";
  EXPECT_TRUE(server.FrameErrors().empty());
}

// The own child comes along to the farm with the demo's axe: the kids
// menu's 伐木 on a tree of zone 41 within the axe's reach sends the work
// (164/16), and the server's answer sets the child to work.
TEST_F(FarmLoopbackTest, TheOwnChildCutsAFarmTreeWithItsAxe) {
  // The demo's axe, a tool (this folder has no item table of its own).
  constexpr uint16_t kIndex = 29994;
  struct RestoreAxe {
    ItemRecord saved = ItemTable[kIndex];
    ~RestoreAxe() {
      ItemTable[kIndex] = saved;
      ItemIdIndex[databuilder::kDemoAxe] = 0;
    }
  } restoreAxe;
  ItemTable[kIndex] = ItemRecord{};
  ItemTable[kIndex].SetId(databuilder::kDemoAxe);
  ItemTable[kIndex].SetKind(45);
  ItemTable[kIndex].SetWeight(3);
  ItemIdIndex[databuilder::kDemoAxe] = kIndex;
  EnterKeepersMap();
  // The trip's messages, then the child as the server sends it after them.
  Answer(databuilder::kDemoFarmTripEvent);
  server.Send(191, std::string(1, '\x44') + testserver::DemoFarmChildRecord(kOwnId),
              testserver::SendOptions{testserver::Form::Long});
  RunUntil([] {
    return GameScene->MapNumber == databuilder::kDemoFarmMap && GameScene->AwaitSceneReady == 0 &&
           ChildTable != nullptr && ChildTable->OwnChild != nullptr && ChildTable->OwnChild->Map == databuilder::kDemoFarmMap;
  });
  ASSERT_EQ(GameScene->MapNumber, databuilder::kDemoFarmMap);
  ASSERT_EQ(GameScene->AwaitSceneReady, 0);
  ASSERT_NE(ChildTable, nullptr);
  ASSERT_NE(ChildTable->OwnChild, nullptr);
  TMir_ChildMan& child = *ChildTable->OwnChild;
  EXPECT_EQ(child.Name, "小宝");
  EXPECT_GT(ChildTable->CountKey(1, databuilder::kDemoAxe, 0, 0), 0) << "the axe in its bags";
  TMir_Form localList;
  struct RestoreList {
    TMir_Form* saved = OptionListForm;
    ~RestoreList() { OptionListForm = saved; }
  } restore;
  if (OptionListForm == nullptr) OptionListForm = &localList;
  ShowListPopupByCode(255, 112, std::string());
  ASSERT_TRUE(OptionListForm->Showing);
  OptionListForm->OnChoose(OptionListForm->ChooseContext, 1);
  ASSERT_EQ(GroundMap->ChildWorkKind, 1) << "伐木 armed";
  const auto [tx, ty] = databuilder::kDemoFarmTrees[0];
  child.PlaceAt(tx * 48 + 100, ty * 48, 4);
  GameMenuHandler->MouseX = tx * 48 - MapView->OriginX;
  GameMenuHandler->MouseY = ty * 48 - MapView->OriginY;
  GroundMap->ChildTargetFound = 1;
  ChildTable->SendWorkAtClick();
  const std::string request = NextRequest(164);
  EXPECT_EQ(request, std::string("\xa4\x10\x01\x29", 4) + Tgk_MsgSender::WordToBytes(databuilder::kDemoAxe));
  std::vector<std::string> lines;
  server.OnLine = [&lines](const std::string& l) { lines.push_back(l); };
  ASSERT_TRUE(testserver::DemoAnswerChildCommand(server, request, kOwnId));
  server.OnLine = nullptr;
  EXPECT_EQ(lines, std::vector<std::string>{"child command (164/16): work kind 1 zone 41 with 45010"});
  EXPECT_TRUE(RunUntil([&] { return child.State == 1; }));
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
