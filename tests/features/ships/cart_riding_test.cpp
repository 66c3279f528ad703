// Riding a carriage or ferry: the press on a vehicle with its refusals in
// order, the seats a group needs, the tickets, the inside view of the own
// moving vehicle, and the leave request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/family/mir_childmanager.h"
#include "features/orgs/gk_group.h"
#include "features/ships/mir_cartmanager.h"
#include "features/ships/sea_objects.h"
#include "games/casino/mir_casino.h"
#include "res/item_table.h"
#include "ui/gk_cursor.h"
#include "ui/gk_okcancelform.h"
#include "windows/chat_fixture.h"
#include "windows/mir_cart_lines.h"
#include "windows/mir_cartticket.h"
#include "world/map/gk_mapctrl.h"

namespace {

class CartRiding : public ChatWorld {
 protected:
  CartRiding() {
    saved = CartLines;
    CartLines = &lines;
    SharedConfirmBox = &confirm;
    handler.AddForm(&confirm);
    men.OwnCharacter().SetPosition(1000, 1000);
    uint16_t index = 29960;
    for (const uint16_t id : {uint16_t(38001), uint16_t(38003), uint16_t(38101)}) {
      savedItems.push_back(ItemTable[index]);
      ItemTable[index].SetName("ticket");
      ItemTable[index].SetKind(20);
      ItemIdIndex[id] = index;
      items.emplace_back(id, index++);
    }
  }
  ~CartRiding() override {
    CloseGoal();
    handler.RemoveForm(&confirm);
    SharedConfirmBox = nullptr;
    CartLines = saved;
    for (size_t i = items.size(); i-- > 0;) {
      ItemTable[items[i].second] = savedItems[i];
      ItemIdIndex[items[i].first] = 0;
    }
  }
  // A vehicle standing at station 4 beside the own character.
  TMir_Cart& Vehicle(int32_t id) {
    lines.AddVehicle(id);
    TMir_Cart& v = *lines.Vehicles.back();
    v.X = 1100;
    v.Y = 1000;
    v.StationId = 4;
    return v;
  }
  void Carry(uint16_t ticket) {
    InventoryPage& p = role.Pages[2];
    p.Entries[0] = InventoryEntry{ticket, 7, 3, 1, 0, 0};
    p.Length = p.Count = ticket != 0 ? 1 : 0;
  }
  void Group(int32_t membersBesideLeader) {
    team.LeaderId = kOwnId;
    team.Members = {kOwnId};
    for (int32_t i = 0; i < membersBesideLeader; ++i) team.Members.push_back(7000 + i);
    groups.OwnGroup = &team;
  }
  void CloseGoal() {
    if (CartGoalWindow != nullptr) CartGoalWindow->CloseGoal();
    handler.ApplyDeferred();
  }
  TMir_CartManager lines;
  TMir_CartManager* saved = nullptr;
  Tgk_OKCancelForm confirm;
  Tgk_Group team;
  std::vector<ItemRecord> savedItems;
  std::vector<std::pair<uint16_t, uint16_t>> items;
};

TEST_F(CartRiding, APressOnAVehicleIsRefusedInTheGivenOrder) {
  const struct {
    const char* what;
    uint8_t atStation, moving, boardingOpen;
    int32_t x, ride, line;
    uint16_t ticket;
    std::string notice;
  } cases[] = {
      {"between stations", 0, 0, 1, 1100, 0, 1, 38001, "还未靠站请稍候"},
      {"moving, not riding", 0, 1, 1, 1100, 0, 1, 38001, "龙马公车，绝对安全"},
      {"too far", 1, 0, 1, 1600, 0, 1, 38001, "距离太远无法上车"},
      {"run ended", 1, 0, 0, 1100, 0, 1, 38001, "此班车已到终点站，请搭下一班"},
      {"ferry run ended", 1, 0, 0, 1100, 0, 5, 38001, "此艘船已到终点站，请搭下一班"},
      {"riding another", 1, 0, 1, 1100, 999, 1, 38001, ""},
      {"another line's ticket", 1, 0, 1, 1100, 0, 1, 38003, "身上无此路线的车票"},
      {"no ticket", 1, 0, 1, 1100, 0, 1, 0, "身上无此路线的车票"},
  };
  for (const auto& c : cases) {
    lines.ClearVehicles();
    TMir_Cart& v = Vehicle(c.line * 100 + 3);
    v.AtStation = c.atStation;
    v.Moving = c.moving;
    v.BoardingOpen = c.boardingOpen;
    v.X = c.x;
    role.VehicleId = c.ride;
    Carry(c.ticket);
    v.Click();
    const std::vector<std::string> notices = Notices();
    if (c.notice.empty()) {
      EXPECT_TRUE(notices.empty()) << c.what;
    } else {
      ASSERT_EQ(notices.size(), 1u) << c.what;
      EXPECT_EQ(notices[0], c.notice) << c.what;
    }
    EXPECT_EQ(CartGoalWindow, nullptr) << c.what;
  }
  // While the game-table lobby is open every press is refused first.
  TMir_Casino lobby;
  CasinoLobby = &lobby;
  lines.ClearVehicles();
  TMir_Cart& v = Vehicle(103);
  v.AtStation = 1;
  v.BoardingOpen = 1;
  role.VehicleId = 0;
  Carry(38001);
  v.Click();
  CasinoLobby = nullptr;
  EXPECT_EQ(Notices(), std::vector<std::string>{"请先离开娱乐场"});
  EXPECT_EQ(CartGoalWindow, nullptr);
}

TEST_F(CartRiding, ALineTicketBoardsItsOwnLineAndAGroupNeedsASeatForEachMember) {
  // Ticket 38003 is line 3's; the destination choice opens for it.
  Carry(38003);
  TMir_Cart& third = Vehicle(301);
  third.Click();
  EXPECT_TRUE(Notices().empty());
  ASSERT_NE(CartGoalWindow, nullptr);
  EXPECT_EQ(CartGoalWindow->VehicleId, 301);
  CloseGoal();

  // Three members beside the leader: 18 seats taken leave too few, 17 do.
  Carry(38101);
  Group(3);
  for (const int32_t taken : {18, 17}) {
    lines.ClearVehicles();
    TMir_Cart& v = Vehicle(102);
    for (int32_t s = 0; s < taken; ++s) v.Seats[static_cast<size_t>(s)] = 100 + s;
    EXPECT_EQ(v.HasFreeSeats(), taken == 17) << taken;
    v.Click();
    const std::vector<std::string> notices = Notices();
    if (taken == 18) {
      ASSERT_EQ(notices.size(), 1u);
      EXPECT_EQ(notices[0], "座位已满");
    } else {
      EXPECT_TRUE(notices.empty());
    }
  }
  groups.OwnGroup = nullptr;
  // A boarding request already out: a second press does nothing at all.
  CloseGoal();
  lines.BoardingPending = 1;
  lines.ClearVehicles();
  Vehicle(104).Click();
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(CartGoalWindow, nullptr);
}

TEST_F(CartRiding, ThePressOnTheOwnMovingVehicleShowsItsInside) {
  // The passengers stand at their seats inside; a ferry's deck replaces the
  // map's size and limits until the view goes back outside.
  Tgk_MapCtrl view;
  MapView = &view;
  const auto savedSeats = CartLineData.SeatPoints;
  CartLineData.SeatPoints = {std::vector<CartPoint>{{491, 314}, {551, 334}}, std::vector<CartPoint>{{393, 353}},
                             std::vector<CartPoint>{{610, 410}, {670, 390}}};
  AddPlayer(7001, "Pal", true);
  for (const int32_t id : {203, 501}) {
    lines.ClearVehicles();
    lines.InsideView = 0;
    lines.SavedMapView = {};
    view.SetMapSize(4800, 3000);
    view.MaxLeft = 4000;
    view.MaxTop = 2400;
    TMir_Cart& v = Vehicle(id);
    v.AtStation = 0;
    v.Moving = 1;
    v.Seats[0] = kOwnId;
    v.Seats[1] = 7001;
    role.VehicleId = id;
    v.Click();
    EXPECT_TRUE(Notices().empty()) << id;
    EXPECT_EQ(lines.InsideView, 1) << id;
    EXPECT_EQ(lines.InteriorShown, 1) << id;
    const Tgk_Man* pal = men.GetById(7001);
    ASSERT_NE(pal, nullptr);
    EXPECT_EQ(pal->X, id > 500 ? 670 : 551) << "seat 2 of the line's inside";
    EXPECT_EQ(view.MapWidth, id > 500 ? 1555 : 4800) << id;
    EXPECT_EQ(view.MaxLeft, id > 500 ? 755 : 4000) << id;
    // Back outside: the camera on the vehicle, the own character at its place.
    lines.InsideView = 0;
    lines.ViewFromOutside();
    if (id > 500) lines.FerryInsideView(2);
    EXPECT_EQ(view.OriginX, v.X - 400);
    EXPECT_EQ(view.OriginY, v.Y - 270);
    EXPECT_EQ(men.OwnCharacter().X, v.X);
    EXPECT_EQ(view.MapWidth, 4800) << id;
    EXPECT_EQ(view.MaxTop, 2400) << id;
  }
  // Nothing saved: going back leaves the map view alone.
  lines.SavedMapView = {};
  view.SetMapSize(10, 10);
  lines.FerryInsideView(2);
  EXPECT_EQ(view.MapWidth, 10);
  CartLineData.SeatPoints = savedSeats;
  MapView = nullptr;
}

TEST_F(CartRiding, FellowPassengersAreTheOthersOnThisMap) {
  // Alone, or without a known vehicle, the list is the single byte 0.
  EXPECT_EQ(lines.FellowPassengerIds(), std::string(1, '\0'));
  TMir_Cart& v = Vehicle(203);
  role.VehicleId = 203;
  v.Seats[3] = kOwnId;
  EXPECT_EQ(lines.FellowPassengerIds(), std::string(1, '\0'));
  // A passenger on another map is not heard.
  AddPlayer(7001, "Pal", true);
  v.Seats[1] = 7001;
  v.Seats[9] = 7777;
  EXPECT_EQ(lines.FellowPassengerIds(), std::string("\x01\x59\x1B\x00\x00", 5));
}

TEST_F(CartRiding, LeavingSendsTheSeatsAndSeat21WithoutAnOwnSeat) {
  TMir_Cart& v = Vehicle(203);
  role.VehicleId = 203;
  v.Seats[6] = kOwnId;
  Sent();
  // Alone from seat 7 of vehicle 203 at station 4.
  v.Click();
  ASSERT_TRUE(confirm.Visible);
  EXPECT_EQ(confirm.Question, "确定要在此站下车？");
  confirm.OkClick();
  EXPECT_EQ(Sent(), (std::vector<std::string>{std::string("\x99\x02\xCB\x00\x04\x07", 6)}));
  EXPECT_EQ(lines.InsideView, 0);

  // In a group: sub-code 4, the own id and seat, then each member's seat.
  Group(2);
  v.Seats[2] = 7001;
  lines.ConfirmLeave(true);
  const std::string own = std::string("\x88\x13\x00\x00", 4);
  EXPECT_EQ(Sent(), (std::vector<std::string>{std::string("\x99\x04\xCB\x00\x04", 5) + own + "\x07" +
                                             std::string("\x59\x1B\x00\x00\x03", 5)}));
  groups.OwnGroup = nullptr;

  // Without an own seat the request names seat 21; the view goes outside.
  v.Seats[6] = 0;
  lines.InsideView = 1;
  lines.ConfirmLeave(true);
  EXPECT_EQ(Sent(), (std::vector<std::string>{std::string("\x99\x02\xCB\x00\x04\x15", 6)}));
  EXPECT_EQ(lines.InsideView, 0);
  // A moving vehicle is not left.
  v.Seats[6] = kOwnId;
  v.Moving = 1;
  lines.AskLeave();
  EXPECT_EQ(Notices(), (std::vector<std::string>{"还未靠站请稍候"}));
}

TEST_F(CartRiding, TheLabelAndTheDrawListFollowTheVehicle) {
  TMir_Cart& v = Vehicle(103);
  v.Seats[0] = 11;
  v.Seats[5] = 12;
  v.Countdown = 30;
  std::vector<std::string> label = v.LabelLines();
  ASSERT_EQ(label.size(), 4u);
  EXPECT_NE(label[0].find("第 3 班"), std::string::npos) << label[0];
  EXPECT_EQ(label[0].rfind(cart_lines::LineName(1), 0), 0u);
  EXPECT_EQ(label[1].rfind("下一站：", 0), 0u);
  EXPECT_EQ(label[2], "车内人数： 2 人");
  EXPECT_EQ(label[3], "约 30 秒过后出发");
  // A run that came home takes nobody: no countdown line; a ferry counts
  // the people aboard a boat.
  v.BoardingOpen = 0;
  EXPECT_EQ(v.LabelLines().size(), 3u);
  TMir_Cart& ferry = Vehicle(501);
  EXPECT_EQ(ferry.LabelLines()[2], "船内人数： 0 人");

  // The draw rectangle: 150 left and 10 above the view are in, 950 right
  // and 640 below out; nothing off a ground map.
  Tgk_MapCtrl view;
  MapView = &view;
  scene.SceneKind = 0;
  const struct {
    int32_t x, y;
    bool drawn;
  } spots[] = {{850, 990, true}, {1949, 1639, true}, {849, 1000, false},
               {1950, 1000, false}, {1000, 989, false}, {1000, 1640, false}};
  for (const auto& c : spots) {
    v.X = c.x;
    v.Y = c.y;
    ferry.X = ferry.Y = 0;
    view.DrawCount = 0;
    lines.AddToDrawList(1000, 1000);
    EXPECT_EQ(view.DrawCount, c.drawn ? 1 : 0) << c.x << "," << c.y;
  }
  scene.SceneKind = 1;
  view.DrawCount = 0;
  v.X = v.Y = 1100;
  lines.AddToDrawList(1000, 1000);
  EXPECT_EQ(view.DrawCount, 0);
  MapView = nullptr;
}

TEST_F(CartRiding, TheOwnRideReachingAMapBorderTimesItsCrossingCursor) {
  Tgk_Cursor cursor;
  GameCursor = &cursor;
  TMir_Cart& v = Vehicle(103);
  role.VehicleId = 103;
  scene.WorkRunning = 0;
  v.PathEndReached(2);  // node 2 of line 1 has no station: a map border
  EXPECT_EQ(cursor.Mode, 55);
  EXPECT_EQ(scene.WorkRunning, 1) << "the scene's timer ends the cursor";
  EXPECT_EQ(scene.WorkStart, FrameNow);
  role.VehicleId = 0;
  GameCursor = nullptr;
}

TEST_F(CartRiding, APassengersChildRidesAlongAndGetsOffWithIt) {
  TMir_ChildManager children;
  ChildTable = &children;
  Tgk_Man& parent = *men.GetByIndex(men.AddMan(7000));
  parent.HasChild = 1;
  TMir_ChildMan& child = *children.GetByIndex(children.AddChild(7000 + TMir_ChildManager::KidIdOffset));
  const auto bytes = [](std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s += static_cast<char>(b);
    return s;
  };
  const std::string rider = bytes({0x58, 0x1B, 0, 0});  // 7000
  const struct {
    const char* what;
    std::string message;
    int32_t rideId;
  } cases[] = {
      {"seated by a report", bytes({1, 101, 0, 2, 1}) + rider + bytes({2}), 101},
      {"gone", bytes({5, 101, 0}) + rider, 0},
      {"boarding", bytes({4, 101, 0, 0}) + rider + bytes({3}), 101},
      {"alighting at a station", bytes({2, 101, 0, 4}) + rider + bytes({3}), 0},
  };
  for (const auto& c : cases) {
    lines.HandleMessage(c.message);
    EXPECT_EQ(child.RideId, c.rideId) << c.what;
  }
  ChildTable = nullptr;
}

}  // namespace
