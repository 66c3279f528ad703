// The line master's carriage end to end over loopback: his event hands out
// the tickets and has the server report the carriage at its first station
// on his map; a press on it opens the destination choice, whose OK
// boards (153/1) and the server seats the player (185/4). The carriage
// leaves at the end of its countdown, empty or not (the line master brings
// out new runs); a press on it while it runs shows its inside, the switch button
// takes the view back outside, and at the next station the player gets
// off where the station puts its passengers down.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "demo_districts.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "demo_cart_line_answers.h"
#include "demo_cart_lines.h"
#include "event_files.h"
#include "features/ships/cart_line_data.h"
#include "features/ships/mir_boatmenutemp.h"
#include "features/ships/mir_cartmanager.h"
#include "res/item_table.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "windows/mir_cartticket.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/tev_eventpack.h"
#include "world/map/tev_objarray.h"
#include "world/map/vrn_scenehandle.h"

namespace {

// The demo map the service of this test stands on (the village or one of
// its districts).
uint16_t CartLineServiceMap() { return databuilder::DemoMapOfSlot(databuilder::kDemoLineMasterSlot); }

class CartLineLoopbackTest : public SceneLoopbackTest {
 protected:
  CartLineLoopbackTest() {
    databuilder::WriteDemoEvents(data.path());
    databuilder::WriteDemoCartLines(data.path(), "");
    // The line files are read once a run: these are the demo's.
    CartLineData = CartLineTables{};
    // The window manager the destination choice registers with and is
    // freed through.
    savedHandler = GameMenuHandler;
    GameMenuHandler = &handler;
    savedBox = SharedConfirmBox;
    if (SharedConfirmBox == nullptr) SharedConfirmBox = &confirm;
    // The two tickets are kept on the third page like other carried things.
    uint16_t index = 29960;
    for (const uint16_t id : {databuilder::kDemoLineTicket, databuilder::kDemoLinePass}) {
      savedItems.push_back(ItemTable[index]);
      ItemTable[index].SetName("ticket");
      ItemTable[index].SetKind(20);
      ItemIdIndex[id] = index;
      items.emplace_back(id, index++);
    }
  }
  ~CartLineLoopbackTest() override {
    handler.ApplyDeferred();
    GameMenuHandler = savedHandler;
    SharedConfirmBox = savedBox;
    for (size_t i = items.size(); i-- > 0;) {
      ItemTable[items[i].second] = savedItems[i];
      ItemIdIndex[items[i].first] = 0;
    }
    CartLineData = CartLineTables{};
  }
  void EnterServiceMap() {
    Enter();
    // Beside the carriage's first station.
    const CartPoint start = databuilder::DemoCarriagePath().front();
    server.Send(8, SceneChange(CartLineServiceMap(), start.X + 100, start.Y, 2));
    ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == CartLineServiceMap(); }));
    server.Send(49, "");
    ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
    TakeTypes();
  }
  // Hands every request to the demo lines and sends their answers and the
  // reports due, the server's time keeping step with the client's frames.
  bool Serve(bool done) {
    ms += 20;
    while (auto r = server.TakeRequest()) {
      requests.push_back(r->message);
      for (const auto& [type, payload] : lines.Answer(r->message, kOwnId, ms)) server.Send(type, payload);
    }
    for (const auto& [type, payload] : lines.Step(ms)) server.Send(type, payload);
    stepLines.insert(stepLines.end(), lines.StepLines.begin(), lines.StepLines.end());
    return done;
  }
  bool StepPrinted(const std::string& line) const {
    return std::find(stepLines.begin(), stepLines.end(), line) != stepLines.end();
  }
  std::vector<std::string> stepLines;
  bool Sent(const std::string& prefix) const {
    for (const std::string& m : requests)
      if (m.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
  }
  TMir_Cart* Carriage() const {
    return CartLines != nullptr ? CartLines->VehicleAt(CartLines->IndexOfCart(databuilder::kDemoCarriageRun)) : nullptr;
  }
  testserver::DemoCartLines lines;
  uint64_t ms = 1000;
  std::vector<std::string> requests;
  Tgk_MenuHandler handler;
  Tgk_MenuHandler* savedHandler = nullptr;
  Tgk_OKCancelForm confirm;
  Tgk_OKCancelForm* savedBox = nullptr;
  std::vector<ItemRecord> savedItems;
  std::vector<std::pair<uint16_t, uint16_t>> items;
};

TEST_F(CartLineLoopbackTest, TheLineMastersCarriageTakesThePlayerToTheNextStation) {
  EnterServiceMap();
  ASSERT_NE(CartLines, nullptr);
  ASSERT_EQ(CartLineData.Stations.size(), 4u) << "the demo's line files were read";
  TTev_Context talk;
  talk.Slot = databuilder::kDemoLineMasterSlot;
  ASSERT_NE(MapObjects->Slot(talk.Slot), nullptr);
  ASSERT_TRUE(RunUntil([&] { return Carriage() != nullptr || MapObjects->Events.Happen(talk.Slot, talk); }));
  // The tickets and both runs at their first stations.
  ASSERT_TRUE(RunUntil([&] {
    return Serve(Carriage() != nullptr && OwnRole->CompareItemCount(databuilder::kDemoLinePass, 0, 1) &&
                 OwnRole->CompareItemCount(databuilder::kDemoLineTicket, 0, 1));
  }));
  TMir_Cart& carriage = *Carriage();
  ASSERT_NE(CartLines->IndexOfCart(databuilder::kDemoFerryRun), -1);
  EXPECT_EQ(carriage.AtStation, 1);
  EXPECT_EQ(carriage.StationId, databuilder::kDemoCarriageFrom);
  EXPECT_EQ(carriage.X, databuilder::DemoCarriagePath().front().X);
  // It came in as arrived: its label counts down to its departure.
  EXPECT_EQ(carriage.LabelLines().back(), "约 30 秒过后出发");

  // Nobody aboard when the half minute is up: the run keeps its time and
  // leaves empty (no new arrival, whose notice a player standing by would
  // get every half minute); the line master brings out new runs.
  ms += 30000;
  ASSERT_TRUE(RunUntil([&] { return Serve(carriage.Moving == 1); }, 10));
  EXPECT_EQ(carriage.AtStation, 0);
  // Both runs left in the same step, each with its own line.
  EXPECT_TRUE(StepPrinted("line 101 departs empty"));
  EXPECT_TRUE(StepPrinted("line 501 departs empty"));
  ASSERT_TRUE(RunUntil([&] { return MapObjects->Events.Happen(talk.Slot, talk); }));
  ASSERT_TRUE(RunUntil([&] { return Serve(Carriage() != nullptr && Carriage()->AtStation == 1); }));
  TMir_Cart& again = *Carriage();
  EXPECT_EQ(again.X, databuilder::DemoCarriagePath().front().X);
  EXPECT_EQ(again.Countdown, 30);

  // The press opens the destination choice; its OK boards with the line's
  // own ticket and the server seats the player.
  again.Click();
  ASSERT_NE(CartGoalWindow, nullptr);
  ASSERT_EQ(CartGoalWindow->DestinationNames.size(), 9u);
  CartGoalWindow->Pop->Selected = 0;
  CartGoalWindow->OkClick();
  EXPECT_EQ(CartLines->BoardingPending, 1);
  GameMenuHandler->ApplyDeferred();
  ASSERT_TRUE(RunUntil([&] { return Serve(OwnRole->VehicleId == databuilder::kDemoCarriageRun); }));
  EXPECT_TRUE(Sent(std::string("\x99\x01\x65\x00\x01\x71\x94", 7))) << "153/1 for 101 at station 1 with 38001";
  EXPECT_EQ(CartLines->BoardingPending, 0);
  EXPECT_EQ(again.Seats[0], kOwnId);
  ASSERT_NE(SceneMap, nullptr);
  EXPECT_EQ(SceneMap->LoadedMap, 7) << "the carriage's inside";
  EXPECT_EQ(FerryPanel, nullptr);

  // At the end of the countdown it leaves; the player rides along.
  ms += 30000;
  ASSERT_TRUE(RunUntil([&] { return Serve(again.Moving == 1 && again.X > databuilder::DemoCarriagePath()[1].X); }));
  EXPECT_EQ(MapCharacters->OwnCharacter().X, again.X);
  // A press on the own running carriage shows its inside with the ride
  // buttons; the switch button takes the view back outside.
  again.Click();
  EXPECT_EQ(CartLines->InsideView, 1);
  EXPECT_EQ(CartLines->InteriorShown, 1);
  ASSERT_TRUE(RunUntil([&] { return Serve(true); }, 5));
  GameStage->LeaveDeckView();
  EXPECT_EQ(CartLines->InsideView, 0);

  // At station 10 the player gets off where the station puts passengers down.
  const CartStation to = databuilder::DemoCartStations()[1];
  ASSERT_TRUE(RunUntil([&] { return Serve(OwnRole->VehicleId == 0); }, 600));
  EXPECT_EQ(again.AtStation, 1);
  EXPECT_EQ(again.StationId, databuilder::kDemoCarriageTo);
  EXPECT_EQ(again.Seats[0], 0);
  EXPECT_EQ(MapCharacters->OwnCharacter().X, to.AlightX[0]);
  EXPECT_EQ(MapCharacters->OwnCharacter().Y, to.AlightY[0]);
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
