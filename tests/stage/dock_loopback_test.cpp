// The dock master's voyage end to end over loopback: his NPC action opens
// the dock menu; 领船出海 lists the player's ship, its choice brings the
// player to the harbour with the supply window, the supplies bought lead to
// the invitation window, its OK with nobody invited asks the set-sail
// question, and its OK sets sail (156/18 1): the server's answer shows the
// ship panel with the wind it reports. Landing sets the player down on map
// 1000 again.
#include <gtest/gtest.h>

#include "demo_districts.h"
#include "chars/gk_manmanager.h"
#include "demo_dock.h"
#include "demo_dock_answers.h"
#include "demo_scene.h"
#include "demo_sea.h"
#include "event_files.h"
#include "features/ships/crew_windows.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_ctrlboat.h"
#include "features/ships/ship_windows.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/gk_okcancelform.h"
#include "world/map/tev_eventpack.h"
#include "world/map/tev_objarray.h"

namespace {

// The demo map the service of this test stands on (the village or one of
// its districts).
uint16_t DockServiceMap() { return databuilder::DemoMapOfSlot(databuilder::kDemoDockSlot); }

class DockLoopbackTest : public SceneLoopbackTest {
 protected:
  DockLoopbackTest() {
    databuilder::WriteDemoEvents(data.path());
    databuilder::WriteDemoSea(data.path());
    databuilder::WriteDemoDock(data.path());
    // The game's question box, which the stage alone does not make: the
    // set-sail question is asked in it.
    savedBox = SharedConfirmBox;
    if (SharedConfirmBox == nullptr) SharedConfirmBox = &confirm;
  }
  ~DockLoopbackTest() override { SharedConfirmBox = savedBox; }
  void EnterMap1000() {
    Enter();
    // Beside the dock master's cell, where landing sets the player down too.
    const testserver::DemoSpot ashore = testserver::DemoSpotBelow(testserver::DemoDockMaster);
    server.Send(8, SceneChange(DockServiceMap(), ashore.X, ashore.Y, 2));
    ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == DockServiceMap(); }));
    server.Send(49, "");
    ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
    TakeTypes();
  }
  // Hands every request to the demo dock and sends its answers.
  bool Serve(bool done) {
    while (auto r = server.TakeRequest()) {
      requests.push_back(r->message);
      for (const auto& [type, payload] : dock.Answer(r->message, kOwnId, 500000)) server.Send(type, payload);
    }
    return done;
  }
  bool Sent(const std::string& message) const {
    for (const std::string& m : requests)
      if (m == message) return true;
    return false;
  }
  testserver::DemoDock dock;
  std::vector<std::string> requests;
  Tgk_OKCancelForm confirm;
  Tgk_OKCancelForm* savedBox = nullptr;
};

TEST_F(DockLoopbackTest, TheDockMasterLeadsThroughSupplyAndInvitationToSailing) {
  EnterMap1000();
  // The money the server's role answer carries (the supplies are paid).
  ASSERT_NE(OwnRole, nullptr);
  OwnRole->Money = 500000;
  // The dock master's cell is on the map; his event's NPC action opens the
  // menu.
  TTev_Context talk;
  talk.Slot = databuilder::kDemoDockSlot;
  ASSERT_NE(MapObjects->Slot(talk.Slot), nullptr);
  // The event waits while an earlier effect of the map still runs.
  ASSERT_TRUE(RunUntil([&] { return DockMenu != nullptr || MapObjects->Events.Happen(talk.Slot, talk); }));
  ASSERT_TRUE(RunUntil([&] { return Serve(DockMenu != nullptr); }));
  EXPECT_EQ(DockMenu->MenuKind, 2);
  EXPECT_EQ(DockMenu->DockKind, 3);
  ASSERT_EQ(DockMenu->Rows.size(), 4u);
  EXPECT_EQ(DockMenu->Rows[0], "领船出海");

  // 领船出海: the one ship; its choice sends its slot.
  DockMenu->Choose(0);
  ASSERT_TRUE(RunUntil([&] { return Serve(ShipChoiceWindow != nullptr); }));
  EXPECT_EQ(DockMenu, nullptr);
  ASSERT_EQ(ShipChoiceWindow->Rows.size(), 1u);
  EXPECT_EQ(ShipChoiceWindow->Kind, 2);
  EXPECT_EQ(ShipChoiceWindow->Rows[0].Name, "演武号");
  ShipChoiceWindow->Choose(1);
  EXPECT_TRUE(RunUntil([&] { return Serve(Sent(std::string("\x9C\x0C\x01", 3))); }));

  // In the harbour: the ship with its parts, the panel hidden, the supply
  // window with what the ship carries.
  ASSERT_TRUE(RunUntil([&] {
    return Serve(GameScene->MapNumber == databuilder::kDemoHarbourMap && SupplyWindow != nullptr);
  }));
  ASSERT_NE(ShipPanel, nullptr);
  EXPECT_EQ(ShipPanel->Visible, 0);
  EXPECT_EQ(ShipPanel->ShipKind, testserver::DemoDockHull);
  EXPECT_EQ(ShipPanel->FoodCapacity, 100);
  EXPECT_EQ(ShipPanel->SailorCapacity, 60);
  EXPECT_EQ(SupplyWindow->Kind, 1);
  EXPECT_EQ(SupplyWindow->Value(1), 50);
  EXPECT_EQ(SupplyWindow->Value(2), 20);
  ASSERT_NE(SeaShips, nullptr);
  ASSERT_NE(SeaShips->OwnShip, nullptr);
  EXPECT_EQ(SeaShips->OwnShip->X, testserver::DemoHarbourX);

  // The plus of food adds 100, cut to the hold of 100: 156/21 with row 1
  // and the 50 added; the server's stock follows and the invitation window
  // opens for a ship of kind 2.
  SupplyWindow->StepUp(1);
  EXPECT_EQ(SupplyWindow->Value(1), 100);
  SupplyWindow->Confirm();
  EXPECT_TRUE(RunUntil([&] { return Serve(Sent(std::string("\x9C\x15\x01\x32\x00", 5))); }));
  ASSERT_TRUE(RunUntil([&] { return Serve(InviteAboardWindow != nullptr && ShipPanel->Supplies[1] == 100); }));
  EXPECT_EQ(SupplyWindow, nullptr);

  // Nobody invited: the set-sail question; its OK sets sail.
  InviteAboardWindow->Confirm();
  ASSERT_NE(SharedConfirmBox, nullptr);
  ASSERT_EQ(SharedConfirmBox->AnswerTag, 927);
  EXPECT_EQ(SharedConfirmBox->Question, "确定要出海吗？");
  SharedConfirmBox->OkClick();
  EXPECT_TRUE(RunUntil([&] { return Serve(Sent(std::string("\x9C\x12\x01", 3))); }));
  ASSERT_TRUE(RunUntil([&] {
    return Serve(ShipPanel != nullptr && ShipPanel->Visible != 0 && ShipPanel->WindDirection == 90);
  }));
  EXPECT_EQ(SeaShips->SeaFlag, 1);
  EXPECT_TRUE(dock.Sailing());
  // The captain's default post (the mast) came back as the work.
  EXPECT_NE(ShipPanel->OwnAtMast, 0);
  // Under way the view stays on the ship at its berth, which has not moved
  // yet: the ship is in view, not the map's top-left water.
  ASSERT_NE(SeaShips->OwnShip, nullptr);
  for (int i = 0; i < 5; ++i) {
    Frame();
    Serve(true);
  }
  EXPECT_EQ(SeaShips->OwnShip->X, testserver::DemoHarbourX);
  EXPECT_GE(testserver::DemoHarbourX - MapView->OriginX, 40);
  EXPECT_LE(testserver::DemoHarbourX - MapView->OriginX, 760);
  EXPECT_GE(testserver::DemoHarbourY - MapView->OriginY, 100);
  EXPECT_LE(testserver::DemoHarbourY - MapView->OriginY, 440);

  // Landing on the quay south of the berth: 156/52 with the point; the
  // server takes the player off the ship and back to map 1000.
  ShipPanel->PickLandingPoint(422, 950);
  EXPECT_TRUE(RunUntil([&] { return Serve(Sent(std::string("\x9C\x34\xA6\x01\xB6\x03", 6))); }));
  ASSERT_TRUE(RunUntil([&] { return Serve(GameScene->MapNumber == DockServiceMap() && ShipPanel == nullptr); }));
  EXPECT_FALSE(dock.Aboard());
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
