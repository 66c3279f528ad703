// The shipwright's yard end to end over loopback: the shipwright opens the
// shipyard menu (NPC action 63); a new ship named in the new-ship window
// (156/1) is paid for and opens the yard with its stock; a part dragged from
// its tab onto a slot asks the server (156/6), and its answer (186/11) fills
// the slot and takes the part out of the stock; 完成 sets the player back on
// the harbour. 改造 leads through the ship
// choice to the same yard with the ship's mast fitted. The ferryman's second
// answer takes the player to the sea base with its facilities. A snowball
// thrown from the bag flies, splashes and leaves one fewer in the bag.
#include <gtest/gtest.h>

#include <algorithm>

#include "demo_districts.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "demo_dock.h"
#include "demo_dock_answers.h"
#include "demo_sea.h"
#include "demo_shipyard.h"
#include "demo_scene.h"
#include "demo_shipyard_answers.h"
#include "event_files.h"
#include "demo_items.h"
#include "features/ships/mir_ammumanager.h"
#include "res/item_table.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_buildship.h"
#include "features/ships/mir_buildstock.h"
#include "features/ships/sea_objects.h"
#include "features/ships/ship_windows.h"
#include "stage/click_actions.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/gk_cursor.h"
#include "windows/gk_noteform.h"
#include "windows/gk_talkform.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/tev_eventpack.h"
#include "world/map/tev_objarray.h"

namespace {

// The demo map the service of this test stands on (the village or one of
// its districts).
uint16_t ShipyardServiceMap() { return databuilder::DemoMapOfSlot(databuilder::kDemoShipwrightSlot); }

class ShipyardLoopbackTest : public SceneLoopbackTest {
 protected:
  ShipyardLoopbackTest() {
    databuilder::WriteDemoEvents(data.path());
    databuilder::WriteDemoSea(data.path());
    databuilder::WriteDemoDock(data.path());
    databuilder::WriteDemoShipyard(data.path(), "");
  }
  void EnterMap1000() {
    Enter();
    const testserver::DemoSpot ashore = testserver::DemoSpotBelow(testserver::DemoShipwright);
    server.Send(8, SceneChange(ShipyardServiceMap(), ashore.X, ashore.Y, 2));
    ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == ShipyardServiceMap(); }));
    server.Send(49, "");
    ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
    TakeTypes();
    ASSERT_NE(OwnRole, nullptr);
    OwnRole->Money = 100000;
  }
  // The event of the NPC in `slot`.
  void Talk(int32_t slot) {
    TTev_Context talk;
    talk.Slot = slot;
    ASSERT_NE(MapObjects->Slot(talk.Slot), nullptr);
    ASSERT_TRUE(RunUntil([&] { return MapObjects->Events.Happen(talk.Slot, talk); }));
  }
  // Hands every ship request to the demo yard and sends its answers.
  bool Serve(bool done) {
    while (auto r = server.TakeRequest()) {
      requests.push_back(r->message);
      for (const auto& [type, payload] : yard.Answer(r->message, kOwnId)) server.Send(type, payload);
      for (const auto& [type, payload] : dock.Answer(r->message, kOwnId, static_cast<uint32_t>(OwnRole->Money)))
        server.Send(type, payload);
    }
    return done;
  }
  bool Sent(const std::string& message) const {
    for (const std::string& m : requests)
      if (m == message) return true;
    return false;
  }
  static bool YardOpen() { return ShipyardModel != nullptr && ShipyardModel->Shown != 0 && GameScene->SceneKind == 5; }
  testserver::DemoShipyard yard;
  testserver::DemoDock dock;
  std::vector<std::string> requests;
};

TEST_F(ShipyardLoopbackTest, ANewShipOpensTheYardAndAPartGoesIntoItsSlot) {
  ASSERT_NO_FATAL_FAILURE(EnterMap1000());
  ASSERT_NO_FATAL_FAILURE(Talk(databuilder::kDemoShipwrightSlot));
  ASSERT_TRUE(RunUntil([&] { return DockMenu != nullptr; }));
  EXPECT_EQ(DockMenu->MenuKind, 1);
  ASSERT_EQ(DockMenu->Rows.size(), 3u);
  EXPECT_EQ(DockMenu->Rows[0], "造 新 船");

  // 造新船 opens the new-ship window; a 小艇 named there asks for the ship.
  DockMenu->Choose(0);
  ASSERT_NE(NewShipWindow, nullptr);
  NewShipWindow->Chosen = 1;
  NewShipWindow->NameEntered(true, "海燕");
  ASSERT_TRUE(RunUntil([&] { return Serve(YardOpen()); }));
  EXPECT_TRUE(Sent(std::string("\x9C\x01\x01", 3) + "海燕"));
  TMir_BuildShip& m = *ShipyardModel;
  EXPECT_EQ(m.CaptainId, kOwnId);
  EXPECT_EQ(m.HullKind, 1);
  EXPECT_EQ(m.ShipName, "海燕");
  EXPECT_EQ(OwnRole->Money, 50000) << "the hull's price is paid";
  // The yard's pictures come from the data folder.
  EXPECT_NE(m.Background, nullptr);
  EXPECT_NE(m.EmptyFrame, nullptr);
  ASSERT_NE(ShipyardBar, nullptr);
  // The stock: mast, cannon, food store, repair room, one category each.
  ASSERT_TRUE(RunUntil([&] { return Serve(m.Stock[4][1].PartId == 51); }));
  EXPECT_EQ(m.Stock[2][1].PartId, 21);
  EXPECT_EQ(m.Stock[2][1].Durability, 60);
  EXPECT_NE(m.Slots[5].Usable, 0) << "a 小艇 fits a cannon in slot 5";

  // The cannon's tab dragged onto slot 5: 156/6, and the drag waits.
  const Rect tab = m.TabRects[1];
  const Rect slot = m.SlotRects[4];
  m.PressPartOrSlot(tab.left + 10, tab.top + 10);
  EXPECT_EQ(m.Drag, 2);
  m.MouseUp(0, 0, slot.left + 10, slot.top + 10);
  EXPECT_EQ(m.Slots[5].PartId, 0) << "the slot waits for the server";
  ASSERT_TRUE(RunUntil([&] { return Serve(Sent(std::string("\x9C\x06\x01\x05\x15\x3C", 6))); }));
  // The answer (186/11) fills the slot and ends the drag.
  ASSERT_TRUE(RunUntil([&] { return Serve(m.Slots[5].PartId == 21); }));
  EXPECT_EQ(m.Slots[5].Durability, 60);
  EXPECT_EQ(m.Drag, 0);
  EXPECT_EQ(m.Stock[2][1].PartId, 0) << "the cannon left the stock";
  EXPECT_EQ(yard.SlotPart(5), 21);
  // The slot shows the cannon's strip, read again after its tab read it.
  ASSERT_NE(m.SlotPictures[5], nullptr);
  EXPECT_EQ(m.SlotPictures[5]->Width, 156);

  // 完成 closes the yard (186/13) and puts the player back on the harbour's
  // ground map, drawn again, not left on an empty scene map.
  ShipyardBar->FinishButton->OnClick();
  ASSERT_TRUE(RunUntil([&] {
    return Serve(ShipyardModel == nullptr && GameScene->SceneKind == 0 && GameScene->AwaitSceneReady == 0);
  }));
  EXPECT_EQ(GameScene->MapNumber, ShipyardServiceMap());
  EXPECT_EQ(MapCharacters->OwnCharacter().X, testserver::DemoSpotBelow(testserver::DemoShipwright).X);
  EXPECT_EQ(ShipyardBar, nullptr);
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(ShipyardLoopbackTest, RebuildingOpensTheYardWithTheShipsParts) {
  ASSERT_NO_FATAL_FAILURE(EnterMap1000());
  ASSERT_NO_FATAL_FAILURE(Talk(databuilder::kDemoShipwrightSlot));
  ASSERT_TRUE(RunUntil([&] { return DockMenu != nullptr; }));
  DockMenu->Choose(1);
  ASSERT_TRUE(RunUntil([&] { return Serve(ShipChoiceWindow != nullptr); }));
  EXPECT_TRUE(Sent(std::string("\x9C\x09", 2)));
  ASSERT_EQ(ShipChoiceWindow->Rows.size(), 1u);
  EXPECT_EQ(ShipChoiceWindow->Rows[0].Name, "演武号");
  ShipChoiceWindow->Choose(1);
  ASSERT_TRUE(RunUntil([&] { return Serve(YardOpen()); }));
  TMir_BuildShip& m = *ShipyardModel;
  EXPECT_EQ(m.CaptainId, kOwnId) << "the rebuilt ship's captain is the own character";
  EXPECT_EQ(m.Slots[4].PartId, 11);
  EXPECT_EQ(OwnRole->Money, 100000) << "a rebuild pays for no hull";
  // The second mast in the stock shows on its tab, though the fitted one
  // read the same picture first.
  ASSERT_TRUE(RunUntil([&] { return Serve(m.Stock[4][1].PartId == 51); }));
  EXPECT_EQ(m.Stock[1][1].PartId, 11);
  ASSERT_NE(m.TabPictures[1], nullptr);
  EXPECT_EQ(m.TabPictures[1]->Width, 156) << "the mast's strip of three frames";
  ASSERT_NE(m.SlotPictures[4], nullptr);
  EXPECT_EQ(m.SlotPictures[4]->Width, 156);
}

// 修理 lists the ship with its repair cost (156/22, 186/49); its choice asks
// for the repair (156/45) and the answer (186/42) takes the cost and says so.
TEST_F(ShipyardLoopbackTest, RepairListsTheShipWithItsCostAndItsChoicePaysForIt) {
  ASSERT_NO_FATAL_FAILURE(EnterMap1000());
  ASSERT_NO_FATAL_FAILURE(Talk(databuilder::kDemoShipwrightSlot));
  ASSERT_TRUE(RunUntil([&] { return DockMenu != nullptr; }));
  ASSERT_EQ(DockMenu->Rows[2], "修    理");
  DockMenu->Choose(2);
  ASSERT_TRUE(RunUntil([&] { return Serve(ShipChoiceWindow != nullptr); }));
  EXPECT_TRUE(Sent(std::string("\x9C\x16", 2)));
  EXPECT_EQ(ShipChoiceWindow->Kind, 5);
  ASSERT_EQ(ShipChoiceWindow->Rows.size(), 1u);
  EXPECT_EQ(ShipChoiceWindow->Rows[0].Name, "演武号");
  EXPECT_EQ(ShipChoiceWindow->Rows[0].Cost, static_cast<int32_t>(testserver::DemoShipRepairCost));
  ShipChoiceWindow->Choose(1);
  ASSERT_TRUE(RunUntil([&] { return Serve(OwnRole->Money == 100000 - testserver::DemoShipRepairCost); }));
  EXPECT_TRUE(Sent(std::string("\x9C\x2D\x01", 3)));
  EXPECT_EQ(ShipChoiceWindow, nullptr);
  ASSERT_NE(MessageLog, nullptr);
  EXPECT_TRUE(std::any_of(MessageLog->Notices.begin(), MessageLog->Notices.end(),
                          [](const auto& n) { return n.Text == "整艘船已修复好500"; }));
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(ShipyardLoopbackTest, TheSeaBaseShowsItsFacilities) {
  ASSERT_NO_FATAL_FAILURE(EnterMap1000());
  // The ferryman asks where to; the second answer is the sea base.
  ASSERT_NO_FATAL_FAILURE(Talk(databuilder::kDemoFerrymanSlot));
  ASSERT_TRUE(RunUntil([&] { return TalkWindow != nullptr && TalkWindow->AnswersPresent; }));
  ASSERT_EQ(TalkWindow->AnswerCount, 3);
  EXPECT_EQ(TalkWindow->Answers[0], "出海");
  EXPECT_EQ(TalkWindow->Answers[1], "去海上基地");
  EXPECT_EQ(TalkWindow->Answers[2], "离开");
  const Rect second = TalkWindow->AnswerAreas[1];
  TalkWindow->MouseDown(0, second.left + 1, second.top + 1);
  std::string report;
  ASSERT_TRUE(RunUntil([&] {
    while (auto r = server.TakeRequest())
      if (r->type == 107) report = r->message;
    return !report.empty();
  }));
  testserver::DemoSeaBase base;
  ASSERT_TRUE(base.Arrive(server, report, kOwnId, 1000));
  ASSERT_TRUE(RunUntil([&] {
    return GameScene->MapNumber == databuilder::kDemoSeaBaseMap && SeaShips != nullptr &&
           SeaShips->FacilityCount == testserver::DemoSeaBaseFacilities.size();
  }));
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  const Tqel_SeaZoneEqu* fort = SeaShips->FacilityAt(3);
  ASSERT_NE(fort, nullptr);
  EXPECT_EQ(fort->Kind, 30);
  EXPECT_EQ(fort->SpriteId, 41201);
  // The fight: the fort is hit (third message) and the second battery is
  // destroyed (fifth).
  base.Step(server, 1000 + 5000);
  ASSERT_TRUE(RunUntil([&] { return SeaShips->FacilityAt(5)->SpriteId == 0; }));
  EXPECT_EQ(SeaShips->FacilityAt(3)->Strength, 3210);
  EXPECT_EQ(SeaShips->FacilityAt(1)->SpriteId, 41197) << "the gate at 6999";
  // The fort's click asks to go in: refused first (the fort is full), then
  // the ship is in the fort.
  const TMir_Boat* own = SeaShips->ShipAt(SeaShips->IndexOfShip(SeaShips->CurrentShip));
  ASSERT_NE(own, nullptr);
  for (int click = 0; click < 2; ++click) {
    SeaShips->FacilityAt(3)->Click();
    const std::string request = NextRequest(158);
    ASSERT_EQ(request.size(), 8u);
    EXPECT_EQ(static_cast<uint8_t>(request[1]), 67);
    EXPECT_EQ(static_cast<uint8_t>(request[6]), 4) << "the fort's number";
    ASSERT_TRUE(base.Answer(server, request, 1000 + 5000));
    if (click == 0) {
      ASSERT_TRUE(RunUntil([&] { return own->PendingFort == 0; }));
      EXPECT_EQ(own->InFort, 0);
    }
  }
  ASSERT_TRUE(RunUntil([&] { return own->InFort != 0; }));
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(ShipyardLoopbackTest, AThrownSnowballFliesSplashesAndLeavesTheBag) {
  // The game's cursor, which the stage alone does not make.
  Tgk_Cursor cursor;
  struct RestoreCursor {
    Tgk_Cursor* saved = GameCursor;
    ~RestoreCursor() { GameCursor = saved; }
  } restore;
  if (GameCursor == nullptr) GameCursor = &cursor;
  // The snowball's record, which the stage's item table lacks.
  constexpr uint16_t kIndex = 29970;
  struct RestoreItem {
    ItemRecord saved = ItemTable[kIndex];
    ~RestoreItem() {
      ItemTable[kIndex] = saved;
      ItemIdIndex[databuilder::kDemoSnowballItem] = 0;
    }
  } restoreItem;
  for (const ItemRecord& r : databuilder::DemoItemRecords())
    if (r.Id() == databuilder::kDemoSnowballItem) ItemTable[kIndex] = r;
  ItemIdIndex[databuilder::kDemoSnowballItem] = kIndex;
  ASSERT_NO_FATAL_FAILURE(EnterMap1000());
  // The demo bag's three snowballs (the stage's entry here carries none).
  for (int i = 0; i < 3; ++i) OwnRole->AddItem(databuilder::kDemoSnowballItem, 0, 200, 0);
  ASSERT_TRUE(OwnRole->CompareItemCount(databuilder::kDemoSnowballItem, 0, 3));
  // The throw cursor's press at a point of the view: 152/160 with the map
  // point.
  GameCursor->LastShotTime = 0;
  FireModeClickAction(57, 0, 0, 300, 200);
  const std::string request = NextRequest(152);
  ASSERT_EQ(request.size(), 6u);
  EXPECT_EQ(static_cast<uint8_t>(request[1]), 160);
  const int32_t x = static_cast<uint8_t>(request[2]) | static_cast<uint8_t>(request[3]) << 8;
  EXPECT_EQ(x, 300 + MapView->OriginX);
  testserver::DemoSnowballs balls;
  ASSERT_TRUE(balls.Answer(server, request, kOwnId, 0));
  // The flight takes one snowball out of the bag; the splash follows.
  ASSERT_TRUE(RunUntil([&] { return OwnRole->CompareItemCount(databuilder::kDemoSnowballItem, 1, 3); }));
  EXPECT_TRUE(OwnRole->CompareItemCount(databuilder::kDemoSnowballItem, 0, 2));
  ASSERT_NE(ShotManager, nullptr);
  balls.Step(server, 1000);
  EXPECT_TRUE(RunUntil([&] { return ShotManager->ExplosionsActive != 0; }));
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
