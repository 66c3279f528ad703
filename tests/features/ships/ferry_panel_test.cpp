// The own ride: the inside scene each line group loads at boarding, the
// ferry panel that takes the control bar's place for a ferry ride and goes
// at alighting, the panel's channel button and idle action buttons, the
// information pop-up of the ship and ferry panels, and the seat and
// stop-point file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/ships/cart_line_data.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_boatmenutemp.h"
#include "features/ships/mir_cartmanager.h"
#include "features/ships/mir_ctrlboat.h"
#include "features/ships/mir_workerpop.h"
#include "features/ships/sea_chat_widgets.h"
#include "res/const_texts.h"
#include "platform/record_bytes.h"
#include "ui/form_closing.h"
#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "windows/chat_fixture.h"
#include "windows/gk_controlform.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/vrn_scenehandle.h"

namespace {

std::string RideBytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

class OwnRide : public ChatWorld {
 protected:
  OwnRide() {
    saved = CartLineData;
    CartLineData = CartLineTables{};
    CartLineData.Loaded = true;
    CartLines = &lines;
    SceneMap = &sceneMap;
    MapView = &view;
    handler.AddForm(bar.get());
  }
  ~OwnRide() override {
    TMir_BoatMenuTemp::ClosePanel();
    handler.RemoveForm(bar.get());
    MapView = nullptr;
    SceneMap = nullptr;
    CartLines = nullptr;
    CartLineData = saved;
  }
  // 185/4: the own character boards the vehicle in seat 3.
  void Board(int32_t id) {
    lines.HandleMessage(RideBytes({1, id & 0xFF, id >> 8, 1, 0}));
    lines.HandleMessage(RideBytes({4, id & 0xFF, id >> 8, 0, 0x88, 0x13, 0, 0, 3}));
  }
  CartLineTables saved;
  TMir_CartManager lines;
  VRN_SceneHandle sceneMap;
  Tgk_MapCtrl view;
};

TEST_F(OwnRide, BoardingLoadsTheInsideOfTheLineGroupAndAFerryGetsItsPanel) {
  const struct {
    int32_t id;
    int32_t scene;
    bool panel;
  } cases[] = {{101, 7, false}, {203, 7, false}, {301, 61, false}, {402, 61, false}, {501, 109, true}, {603, 109, true}};
  for (const auto& c : cases) {
    lines.ClearVehicles();
    role.VehicleId = 0;
    lines.BoardingPending = 1;
    Board(c.id);
    EXPECT_EQ(role.VehicleId, c.id);
    EXPECT_EQ(lines.BoardingPending, 0);
    EXPECT_EQ(sceneMap.LoadedMap, c.scene) << c.id;
    EXPECT_EQ(FerryPanel != nullptr, c.panel) << c.id;
    EXPECT_EQ(bar->Visible == 0, c.panel) << "the panel takes the control bar's place";
    EXPECT_EQ(lines.Vehicles[0]->Seats[2], kOwnId);
    // Getting off (an arrival naming the own character): the ride ends, the
    // panel goes and the control bar comes back.
    lines.InsideView = 1;
    lines.HandleMessage(RideBytes({2, c.id & 0xFF, c.id >> 8, 1, 0x88, 0x13, 0, 0, 3}));
    EXPECT_EQ(role.VehicleId, 0);
    EXPECT_EQ(lines.InsideView, 0);
    EXPECT_EQ(FerryPanel, nullptr);
    EXPECT_NE(bar->Visible, 0);
  }
}

TEST_F(OwnRide, AFerrysDeckIsLeftForTheMapsOwnViewAtAlighting) {
  view.SetMapSize(4000, 3000);
  view.MaxLeft = 3200;
  view.MaxTop = 2400;
  Board(501);
  lines.FerryInsideView(1);
  EXPECT_EQ(view.MapWidth, 1555);
  EXPECT_EQ(view.MaxTop, 533);
  men.OwnCharacter().SetPosition(900, 800);
  lines.HandleMessage(RideBytes({2, 0xF5, 1, 14, 0x88, 0x13, 0, 0, 3}));
  EXPECT_EQ(view.MapWidth, 4000);
  EXPECT_EQ(view.MaxLeft, 3200);
}

TEST_F(OwnRide, TheFerryPanelsButtonsOnlyChangeTheChannel) {
  Board(501);
  ASSERT_NE(FerryPanel, nullptr);
  TMir_BoatMenuTemp& panel = *FerryPanel;
  // The action buttons carry the ship panel's look and nothing else.
  for (int32_t n = 1; n <= 8; ++n) {
    ASSERT_NE(panel.ActionButtons[static_cast<size_t>(n)], nullptr);
    EXPECT_FALSE(panel.ActionButtons[static_cast<size_t>(n)]->OnClick) << n;
  }
  EXPECT_EQ(panel.ActionButtons[2]->Hint, "起锚");
  EXPECT_EQ(panel.ActionButtons[3]->Hint, "扬帆");
  // Seven presses from channel 0 come back to 0; the control bar follows.
  panel.ChannelButton->SetChannel(0);
  for (int i = 0; i < 7; ++i) panel.ChannelButton->MouseDown(0, 0, 0);
  EXPECT_EQ(panel.ChannelButton->Channel, 0);
  panel.ChannelButton->MouseDown(0, 0, 0);
  EXPECT_EQ(bar->ChannelButton->Channel, 1);
  // A row of its channel list chooses that channel for both buttons.
  panel.ChannelList->MouseDown(0, panel.ChannelList->Left + 20, panel.ChannelList->Top + 14 + 18 * 3 + 2);
  EXPECT_EQ(panel.ChannelButton->Channel, 3);
  EXPECT_EQ(bar->ChannelButton->Channel, 3);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Notices().empty());
}

TEST_F(OwnRide, TheFerryChatLineStepsTheControlBarsHistory) {
  Board(501);
  ASSERT_NE(FerryPanel, nullptr);
  Tgk_Editor& line = *FerryPanel->ChatInput;
  bar->History[19] = "older";
  bar->History[0] = "newer";
  bar->HistoryIndex = 0;
  uint16_t key = 33;  // page up: one line back
  line.KeyDown(key, 0);
  EXPECT_EQ(line.Text, "older");
  EXPECT_EQ(bar->ChatEditor->Text, "older");
  key = 34;  // page down: one line forward
  line.KeyDown(key, 0);
  EXPECT_EQ(line.Text, "newer");
  EXPECT_TRUE(Sent().empty());
}

TEST(WorkerPop, TheTimeKeepsItsColumns) {
  const struct {
    int32_t month, day, hour, quarter;
    const char* text;
  } cases[] = {{0, 0, 0, 0, " 1月  1日 子时 0刻"}, {9, 9, 11, 7, "10月 10日 亥时 7刻"}, {11, 29, 6, 3, "12月 30日 午时 3刻"}};
  for (const auto& c : cases)
    EXPECT_EQ(TMir_WorkerPop::TimeText(c.month, c.day, c.hour, c.quarter), c.text) << c.month;
}

TEST_F(OwnRide, TheInformationPopUpShowsTheCrewAndTheCaptainsLineNamesNobody) {
  EnsureHeldForm(ShipPanel);
  TMir_WorkerPop pop;
  // Masts 1 and 3 manned: the third keeps its own row.
  ShipPanel->MastPosts[1] = {7001, "Ann", 0, 3};
  ShipPanel->MastPosts[3] = {7002, "Bo", 0, 9};
  pop.Mode = 1;
  auto lines = pop.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Text, "第一桅杆_Ann");
  EXPECT_EQ(lines[1].Text, "第三桅杆_Bo");
  EXPECT_EQ(lines[1].Y, 80);
  // A standby post in the right column.
  ShipPanel->StandbyPosts.assign(5, {});
  ShipPanel->StandbyPosts[4] = {7003, "Cy", 0, 0};
  pop.Mode = 4;
  lines = pop.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Text, "待命五:Cy");
  EXPECT_EQ(lines[0].X, 230);
  // A click on a crew line makes them the whisper partner.
  AddPlayer(7003, "Cy");
  pop.MouseDown(0, pop.Left + 235, pop.Top + 20);
  EXPECT_EQ(ShipPanel->TalkTarget, 7003);
  // The captain's own line names nobody to whisper to.
  TMir_BoatManager ships;
  SeaShips = &ships;
  ships.CurrentShip = kOwnId;
  ships.CaptainName = "Me";
  pop.Mode = 5;
  ASSERT_EQ(pop.Lines()[0].Text, "船长：Me");
  pop.MouseDown(0, pop.Left + 30, pop.Top + 20);
  EXPECT_EQ(ShipPanel->TalkTarget, 7003);
  SeaShips = nullptr;
  // The ferry's information: its place and the game time; no clicks.
  pop.Mode = 7;
  lines = pop.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].Text.rfind("时辰：", 0), 0u);
  CloseHeldForm(ShipPanel);
}

TEST_F(OwnRide, ArrivalsAnnounceTheStopOrTheEndOfTheRun) {
  CartStation home;
  home.Id = 1;
  home.StopX = {1000, 1000};
  home.StopY = {1000, 1000};
  CartLineData.Stations = {home};
  CartRoute r;
  r.StopCount = 10;
  r.Stops[0] = {1, 0, 10};
  r.Stops[9] = {1, 500, 520};
  r.TransitCount = 2;
  r.Transits[0] = {5000, 50, 0, 0};
  r.Transits[1] = {7000, 100, 0, 0};
  CartLineData.Routes = {r};
  men.OwnCharacter().SetPosition(1100, 1000);
  scene.SceneKind = 0;
  // Leaving home the run takes passengers; back home after its legs it ends.
  const struct {
    uint8_t leg;
    std::string notice;
  } cases[] = {{0, LineNames[0] + "的" + StationNames[0] + "已靠站，请把握时间上下车"},
               {3, LineNames[0] + "的第 1 班车已到终点站"}};
  for (const auto& c : cases) {
    lines.ClearVehicles();
    lines.HandleMessage(RideBytes({2, 101, 0, 1}));
    ASSERT_EQ(lines.Vehicles.size(), 1u);
    lines.Vehicles[0]->LegIndex = c.leg;
    Notices();
    lines.HandleMessage(RideBytes({2, 101, 0, 1}));
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice}) << int(c.leg);
    EXPECT_EQ(lines.Vehicles[0]->Countdown, 30);
  }
}

TEST(CartSeatTable, TheGivenSeatsAndStopsHoldWithoutAFile) {
  const CartLineTables t;
  ASSERT_EQ(t.SeatPoints[0].size(), 5u);
  EXPECT_EQ(t.SeatPoints[0][4].X, 431);
  EXPECT_EQ(t.SeatPoints[1][2].Y, 391);
  EXPECT_EQ(t.SeatPoints[2][0].Y, 410);
  ASSERT_EQ(t.LineStopPoints[0].size(), 3u);
  EXPECT_EQ(t.LineStopPoints[0][0].X, 5686);
  EXPECT_EQ(t.LineStopPoints[1][2].Y, 3103);
}

}  // namespace
