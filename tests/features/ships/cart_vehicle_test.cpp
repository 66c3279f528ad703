// The carriage and ferry vehicles: the movement along a segment at the
// line's speed, the animation frames, the path following, the placement by
// distance along a path, the arrival at a station and the vehicle limit.
#include <gtest/gtest.h>

#include "features/ships/mir_cartmanager.h"
#include "features/ships/sea_objects.h"
#include "platform/errors.h"
#include "res/frame_now.h"

namespace {

class CartVehicles : public ::testing::Test {
 protected:
  CartVehicles() {
    saved = CartLineData;
    savedNow = FrameNow;
    FrameNow = 10000;
    CartLineData = CartLineTables{};
    CartLineData.Loaded = true;
  }
  ~CartVehicles() override {
    CartLineData = saved;
    FrameNow = savedNow;
  }
  CartLineTables saved;
  uint32_t savedNow = 0;
};

TEST_F(CartVehicles, ASegmentIsCoveredAtHalfTheSpeedASecond) {
  const struct {
    int32_t toX, toY, x, y;
  } cases[] = {{400, 100, 276, 100}, {100, 400, 100, 275}};
  for (const auto& c : cases) {
    TMir_Cart v;
    v.SetIdentity(101);
    EXPECT_EQ(v.Speed, 700);
    v.X = v.StartX = 100;
    v.Y = v.StartY = 100;
    v.TargetX = c.toX;
    v.TargetY = c.toY;
    v.Moving = 1;
    v.MoveStart = FrameNow;
    FrameNow += 500;
    v.Update();
    EXPECT_EQ(v.X, c.x) << c.toX;
    EXPECT_EQ(v.Y, c.y) << c.toX;
    EXPECT_EQ(v.Moving, 1);
  }
}

TEST_F(CartVehicles, FerriesStepTheirFramesSlowerThanCarriages) {
  for (const int32_t id : {101, 305, 501, 602}) {
    TMir_Cart v;
    v.SetIdentity(id);
    const uint32_t interval = id >= 500 ? 120 : 30;
    EXPECT_EQ(v.FrameInterval, interval) << id;
    FrameNow += interval;
    v.Update();
    EXPECT_EQ(v.Frame, 0) << "not past the interval yet";
    for (int step = 1; step <= 8; ++step) {
      FrameNow += interval + 1;
      v.Update();
    }
    EXPECT_EQ(v.Frame, 0) << "eight frames cycle back to 0";
  }
  TMir_Cart v;
  v.SetIdentity(512);
  EXPECT_EQ(v.Line, 5);
  EXPECT_EQ(v.RunNumber, 12);
  EXPECT_EQ(v.SpriteId, 20605);
}

TEST_F(CartVehicles, APlacedVehicleFollowsItsPathAndStopsAtItsEnd) {
  uint8_t entries[250] = {};
  const uint16_t points[][2] = {{100, 100}, {200, 100}, {200, 300}};
  for (size_t k = 0; k < 3; ++k) {
    entries[5 * (k + 1) + 1] = static_cast<uint8_t>(points[k][0] & 0xFF);
    entries[5 * (k + 1) + 2] = static_cast<uint8_t>(points[k][0] >> 8);
    entries[5 * (k + 1) + 3] = static_cast<uint8_t>(points[k][1] & 0xFF);
    entries[5 * (k + 1) + 4] = static_cast<uint8_t>(points[k][1] >> 8);
  }
  ASSERT_TRUE(CartLineData.StorePath(1, 1, 3, entries));
  TMir_CartManager lines;
  ASSERT_TRUE(lines.AddVehicle(101));
  const auto& path = *CartLineData.PathOfPair(1, 102);
  lines.PlaceAtPathPoint(0, path, 0, 1, 2);
  TMir_Cart& v = *lines.VehicleAt(0);
  EXPECT_EQ(v.PointIndex, 1);
  // Target = position: the next frame takes point 1 as the target.
  FrameNow += 20;
  lines.UpdateAll();
  EXPECT_EQ(v.TargetX, 200);
  EXPECT_EQ(v.Direction, 6) << "right";
  FrameNow += 1000;
  lines.UpdateAll();
  EXPECT_EQ(v.TargetY, 300);
  EXPECT_EQ(v.Direction, 4) << "down";
  FrameNow += 2000;
  lines.UpdateAll();
  EXPECT_EQ(v.Y, 300);
  EXPECT_EQ(v.Moving, 0) << "the path's end";
  // A segment of no length faces down.
  v.SetNextTarget({static_cast<uint16_t>(v.TargetX), static_cast<uint16_t>(v.TargetY)});
  EXPECT_EQ(v.Direction, 4);
}

TEST_F(CartVehicles, TheDistanceSearchAndTheVehicleLimit) {
  TMir_CartManager lines;
  const std::vector<CartPoint> path = {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}};
  // A negative remaining time: the last point at once.
  lines.PathAccumulator = 0;
  EXPECT_EQ(lines.FindPointAtDistance(path, -500.0f), 4);
  lines.PathAccumulator = 0;
  EXPECT_EQ(lines.FindPointAtDistance(path, 150.0f), 3);
  // Beyond the whole path: its middle point (last index div 2).
  lines.PathAccumulator = 0;
  EXPECT_EQ(lines.FindPointAtDistance(path, 401.0f), 2);
  for (int32_t run = 1; run <= 99; ++run) ASSERT_TRUE(lines.AddVehicle(100 + run));
  ASSERT_TRUE(lines.AddVehicle(201));
  EXPECT_FALSE(lines.AddVehicle(202)) << "the 101st";
  EXPECT_EQ(lines.Vehicles.size(), 100u);
  lines.ClearVehicles();
  EXPECT_FALSE(lines.AddVehicle(700)) << "no line 7";
  EXPECT_FALSE(lines.AddVehicle(100)) << "no run 0";
}

TEST_F(CartVehicles, ComingHomeAfterTheFirstLegEndsBoarding) {
  CartStation home;
  home.Id = 1;
  home.StopX = {500, 600};
  home.StopY = {50, 60};
  CartLineData.Stations = {home};
  CartRoute r;
  r.StopCount = 10;
  r.Stops[0] = {1, 0, 10};
  r.Stops[9] = {1, 500, 520};
  r.TransitCount = 2;
  r.Transits[0] = {5000, 50, 0, 0};
  r.Transits[1] = {7000, 100, 0, 0};
  CartLineData.Routes = {r};
  TMir_CartManager lines;
  ASSERT_TRUE(lines.AddVehicle(101));
  TMir_Cart& v = *lines.VehicleAt(0);
  // Leaving home: leg 0, stop 1; boarding stays open.
  lines.ArriveAtStation(0, 1);
  EXPECT_EQ(v.X, 500);
  EXPECT_EQ(v.Direction, 5);
  EXPECT_EQ(v.LegIndex, 0);
  EXPECT_EQ(v.BoardingOpen, 1);
  // Back home after its legs: the last stop.
  v.LegIndex = 3;
  lines.ArriveAtStation(0, 1);
  EXPECT_EQ(v.AtStation, 1);
  EXPECT_EQ(v.LegIndex, 2) << "the last stop: both transits passed";
  EXPECT_EQ(v.BoardingOpen, 0);
  EXPECT_EQ(v.Direction, 1) << "stop 10's facing";
}

}  // namespace

namespace {

std::string LineBytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

TEST_F(CartVehicles, LineMessagesAddBoardAndRemoveVehicles) {
  TMir_CartManager lines;
  // Two records, the second without riders: vehicles 101 and 502.
  lines.HandleMessage(LineBytes({1, 101, 0, 1, 1, 0x39, 0x30, 0, 0, 3, 0xF6, 1, 3, 0}));
  ASSERT_EQ(lines.Vehicles.size(), 2u);
  EXPECT_EQ(lines.Vehicles[0]->Seats[2], 12345);
  EXPECT_EQ(lines.Vehicles[1]->Id, 502);
  EXPECT_EQ(lines.Vehicles[1]->FrameInterval, 120);
  // Boarding: seat 20 is taken; a seat of 21 ends the message after it.
  EXPECT_THROW(lines.HandleMessage(LineBytes({4, 101, 0, 0, 7, 0, 0, 0, 20, 8, 0, 0, 0, 21, 9, 0, 0, 0, 1})),
               RangeError);
  EXPECT_EQ(lines.Vehicles[0]->Seats[19], 7);
  EXPECT_EQ(lines.Vehicles[0]->Seats[0], 0);
  EXPECT_EQ(lines.Vehicles[0]->OccupiedSeats(), 2);
  // Gone: every seat of the id is freed; unknown vehicles are ignored.
  lines.HandleMessage(LineBytes({5, 101, 0, 7, 0, 0, 0}));
  lines.HandleMessage(LineBytes({5, 99, 0, 7, 0, 0, 0}));
  EXPECT_EQ(lines.Vehicles[0]->OccupiedSeats(), 1);
  // Departure and removal.
  lines.HandleMessage(LineBytes({3, 0xF6, 1, 14}));
  EXPECT_EQ(lines.Vehicles[1]->Moving, 1);
  EXPECT_EQ(lines.Vehicles[1]->AtStation, 0);
  lines.HandleMessage(LineBytes({7, 101, 0}));
  ASSERT_EQ(lines.Vehicles.size(), 1u);
  EXPECT_EQ(lines.Vehicles[0]->Id, 502);
  lines.HandleMessage(LineBytes({9}));
  EXPECT_EQ(lines.BoardingPending, 0);
  // A rider entry cut short ends the report.
  EXPECT_THROW(lines.HandleMessage(LineBytes({6, 0x2D, 1, 1, 5, 0})), RangeError);
}

}  // namespace
