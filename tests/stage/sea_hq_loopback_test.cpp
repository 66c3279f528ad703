// The sea headquarters end to end over loopback: 演武堂 holds it (157/6),
// so the envoy on map 1000 offers its menu; "1.布置海上总坛" (A6 02) brings
// the facilities, the stock and the start of editing on map 9857; a tower
// on the island and a mine in the water are placed and confirmed, and the
// layout goes out whole (A6 01). "3.圣兽喂养" (A6 04) fills the feeding
// window with the beast's state.
#include <gtest/gtest.h>

#include <algorithm>

#include "demo_districts.h"
#include "chars/gk_role.h"
#include "demo_org_party.h"
#include "demo_sea_hq.h"
#include "demo_sea_hq_answers.h"
#include "demo_shipyard.h"
#include "demo_scene.h"
#include "chars/gk_manmanager.h"
#include "event_files.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/orgs/zel_seazoneedit.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/gk_messageform.h"
#include "ui/mir_form.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/tev_eventpack.h"
#include "world/map/tev_objarray.h"

namespace {

// The demo map the service of this test stands on (the village or one of
// its districts).
uint16_t SeaHqServiceMap() { return databuilder::DemoMapOfSlot(databuilder::kDemoSeaEnvoySlot); }

class SeaHqLoopbackTest : public SceneLoopbackTest {
 protected:
  SeaHqLoopbackTest() {
    databuilder::WriteDemoEvents(data.path());
    databuilder::WriteDemoShipyard(data.path(), "");
  }
  template <class Pred>
  bool Serve(Pred pred) {
    return RunUntil([&] {
      while (auto r = server.TakeRequest()) {
        sent.push_back(r->message);
        testserver::DemoAnswerSeaHq(server, r->message);
      }
      return pred();
    });
  }
  // The envoy's menu, then its row n.
  void Choose(int32_t row) {
    TTev_Context talk;
    talk.Slot = databuilder::kDemoSeaEnvoySlot;
    ASSERT_TRUE(RunUntil([&] { return MapObjects->Events.Happen(talk.Slot, talk); }));
    ASSERT_NE(OptionListForm, nullptr);
    ASSERT_TRUE(RunUntil([] { return OptionListForm->Showing != 0; }));
    ASSERT_EQ(OptionListForm->Caption, "海上总坛");
    ASSERT_TRUE(OptionListForm->OnChoose);
    OptionListForm->ChosenRow = row;
    OptionListForm->OnChoose(OptionListForm->ChooseContext, row);
  }
  static std::string W(uint32_t v) { return Tgk_MsgSender::WordToBytes(static_cast<uint16_t>(v)); }
  static std::string Record(int code, int x, int y, int durability) {
    return std::string(1, static_cast<char>(code)) + W(x) + W(y) + Tgk_MsgSender::IntToBytes(durability);
  }
  std::vector<std::string> sent;
};

TEST_F(SeaHqLoopbackTest, TheEnvoyStartsEditingAndATowerAndAMineAreConfirmed) {
  Enter();
  // The shared dialogs free it with the stage.
  if (OptionListForm == nullptr) OptionListForm = new TMir_Form();
  if (SharedMessageBox == nullptr) SharedMessageBox = new Tgk_MessageForm();
  server.Send(8, SceneChange(SeaHqServiceMap(), 4 * 48 + 24, 13 * 48 + 24, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == SeaHqServiceMap(); }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  const int32_t mapKind = GameScene->SceneKind;
  // The player leads 演武堂, the holder of the sea headquarters.
  server.Send(68, testserver::DemoOrgRecordPayload(kOwnId));
  OwnRole->SetOrganisationId(testserver::DemoSeaHqOrgId);
  testserver::SendDemoSeaHeadquarters(server);
  ASSERT_TRUE(RunUntil([] { return OrgTable->Find(12) != nullptr && OrgTable->HqOwnerIds[9] == 12; }));
  TakeTypes();
  EXPECT_EQ(MapObjects->Slots[databuilder::kDemoSeaEnvoySlot].Name, "海上总坛使者");

  ASSERT_NO_FATAL_FAILURE(Choose(1));
  ASSERT_TRUE(Serve([] {
    return SeaZoneEditor != nullptr && SeaZoneBuildWindow != nullptr && SeaZoneBuildWindow->Visible != 0;
  }));
  EXPECT_NE(std::find(sent.begin(), sent.end(), std::string{'\xA6', '\x02'}), sent.end());
  EXPECT_EQ(GameScene->SceneKind, 12);
  EXPECT_EQ(GameScene->MapNumber, SeaHqServiceMap());
  EXPECT_EQ(GroundMap->LoadedMap, 9857);
  EXPECT_EQ(MapView->OriginX, 6900);
  EXPECT_EQ(MapView->OriginY, 3700);
  EXPECT_EQ(SeaZoneEditor->Count(), 4);
  EXPECT_EQ(SeaZoneBuildWindow->Stock, (std::array<uint32_t, 20>{3, 2, 1, 4, 4}));

  // A tower on the island, a small mine in the water south of it.
  TSea_Build& window = *SeaZoneBuildWindow;
  const auto pick = [&window](int row) { window.MouseDown(0, window.Left + 60, window.Top + 50 + 25 * row); };
  const auto press = [](int x, int y) {
    SeaZoneEditor->ButtonHeld = 1;
    SeaZoneEditor->MouseDown(x - MapView->OriginX, y - MapView->OriginY);
  };
  pick(0);
  press(7500, 3850);
  ASSERT_EQ(SeaZoneEditor->Count(), 5);
  pick(4);
  press(7300, 4290);
  ASSERT_EQ(SeaZoneEditor->Count(), 6);
  window.ConfirmLayout();
  // Editing is over: the scene leaves the layout at once and waits for the
  // server to set the player down again.
  EXPECT_EQ(SeaZoneEditor, nullptr);
  EXPECT_EQ(GameScene->SceneKind, 1);
  ASSERT_TRUE(Serve([] { return SharedMessageBox != nullptr && SharedMessageBox->Caption == "布置总坛成功"; }));

  std::string stock;
  const int counts[5] = {2, 2, 1, 4, 3};
  for (int i = 0; i < 5; ++i) stock += W(49053 + i) + W(0) + std::string(1, static_cast<char>(200)) + W(counts[i]);
  // In (bottom, right) order: the large mine, the new tower, the old one,
  // the battery, the new mine, the gate.
  const std::string records = Record(50, 7000, 3560, 100) + Record(30, 7500, 3850, 5000) +
                              Record(30, 7100, 4000, 5000) + Record(40, 7600, 4100, 2000) +
                              Record(60, 7300, 4290, 100) + Record(20, 4816, 5966, 10000);
  const std::string layout = std::string{'\xA6', '\x01'} + W(6) + records + stock;
  ASSERT_NE(std::find(sent.begin(), sent.end(), layout), sent.end());
  EXPECT_EQ(testserver::DemoSeaLayoutLine(layout.substr(2)),
            "sea layout (A6 01): 6 facilities: 50@7000,3560 (100), 30@7500,3850 (5000), 30@7100,4000 (5000), "
            "40@7600,4100 (2000), 60@7300,4290 (100), 20@4816,5966 (10000); stock 49053x2 49054x2 49055x1 "
            "49056x4 49057x3");
  // The server sets the player down below the envoy: the map scene and its
  // own ground are back, the view on him again (not left on the island's
  // layout view).
  const testserver::DemoSpot below = testserver::DemoSpotBelow("海上总坛使者");
  ASSERT_TRUE(Serve([&] {
    return GameScene->AwaitSceneReady == 0 && MapCharacters->OwnCharacter().X == below.X &&
           MapCharacters->OwnCharacter().Y == below.Y;
  }));
  EXPECT_EQ(GameScene->SceneKind, mapKind);
  EXPECT_EQ(GameScene->MapNumber, SeaHqServiceMap());
  EXPECT_EQ(GroundMap->LoadedMap, SeaHqServiceMap());
  const int32_t sx = MapCharacters->OwnCharacter().X - MapView->OriginX;
  const int32_t sy = MapCharacters->OwnCharacter().Y - MapView->OriginY;
  EXPECT_TRUE(sx > 0 && sx < 800 && sy > 0 && sy < 600) << "the player at " << sx << "," << sy << " on the screen";

  // The feeding: the window is made and the server's state fills it.
  ASSERT_NO_FATAL_FAILURE(Choose(3));
  ASSERT_TRUE(Serve([] { return SeaBeastFeedWindow != nullptr && SeaBeastFeedWindow->Modal != 0; }));
  EXPECT_EQ(SeaBeastFeedWindow->Level, 3);
  EXPECT_EQ(SeaBeastFeedWindow->Feed, 4500);
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
