// The carriage and ferry line data: the built-in tables, the three files as
// the data builder writes them and the client reads them back, the step and
// station look-ups, and the files the reader refuses or partly skips.
#include "features/ships/cart_line_data.h"

#include <gtest/gtest.h>

#include "cart_line_files.h"
#include "features/ships/mir_cartmanager.h"

namespace {

using databuilder::CartPathRecord;

// Pins the built-in catalogue and the arithmetic the look-ups rest on, without loading a file. A
// pair code is the first node times 100 plus the second, so 45 and 46 give 4546.
TEST(CartLineData, BuiltInTablesAndSteps) {
  EXPECT_EQ(CartPairCode(1, 2), 102);
  EXPECT_EQ(CartPairCode(45, 46), 4546);
  EXPECT_EQ(CartPairCode(31, 32), 3132);
  const size_t paths[] = {0, 27, 27, 23, 23, 8, 8}, stops[] = {0, 10, 10, 12, 12, 3, 3};
  for (int32_t line = 1; line <= 6; ++line) {
    EXPECT_EQ(CartPathPairs(line).size(), paths[line]) << line;
    EXPECT_EQ(CartStopPairs(line).size(), stops[line]) << line;
    // Every stop leaves on a path of its line's catalogue.
    for (const CartPair& s : CartStopPairs(line)) {
      bool found = false;
      for (const CartPair& p : CartPathPairs(line)) found = found || p.Code() == s.Code();
      EXPECT_TRUE(found) << line << " " << s.Code();
    }
  }
  EXPECT_TRUE(CartPathPairs(0).empty());
  EXPECT_TRUE(CartPathPairs(7).empty());
  EXPECT_EQ(CartPathPairs(1).back().Code(), 4546);
  EXPECT_EQ(CartTransitPairs(2).back().Facing, 7);
  // Two steps belong to each stop, the odd one first: steps 1 and 2 give stop 1, and step 19 gives
  // (19 + 1) / 2 = 10.
  EXPECT_EQ(CartStopOfStep(1), 1);
  EXPECT_EQ(CartStopOfStep(2), 1);
  EXPECT_EQ(CartStopOfStep(19), 10);
  EXPECT_EQ(CartRunOffset(1, 2), 240);
  EXPECT_EQ(CartRunOffset(4, 1), 150);
  EXPECT_EQ(CartRunOffset(6, 3), 240);
  EXPECT_EQ(CartHomeStation(3), 4);
  EXPECT_EQ(CartHomeStation(5), 14);
}

// Loads a small known data set into the global CartLineData through the builder's writers and the
// client's readers, so both sides of the file format are exercised before each test.
class CartLineFiles : public ::testing::Test {
 protected:
  CartLineFiles() {
    // The tables are global, so the copy taken here is what the destructor puts back; without it
    // the next test would see these stations.
    saved = CartLineData;
    // Stations 1, 2 and 5; line 1's route: 1, 2, 5, ..., 1 again (10 stops).
    std::vector<CartStation> stations(3);
    stations[0].Id = 1;
    stations[0].StopX = {100, 110};
    stations[0].AlightY = {300, 310};
    stations[1].Id = 2;
    stations[2].Id = 5;
    CartRoute line1;
    line1.StopCount = 10;
    const uint16_t ids[] = {1, 2, 5, 9, 9, 9, 9, 9, 9, 1};
    // The last number is the departure minute: stop 3 has k = 2 and leaves at 130. Id 9 is
    // deliberately absent from the station table.
    for (size_t k = 0; k < 10; ++k) line1.Stops[k] = {ids[k], static_cast<int32_t>(60 * k), static_cast<int32_t>(60 * k + 10)};
    line1.TransitCount = 3;
    line1.Transits[0] = {1000, 5, 1, 1};
    line1.Transits[1] = {1001, 70, 2, 2};
    line1.Transits[2] = {1002, 200, 3, 3};
    CartLineData.ReadStations(databuilder::CartStationFileBytes(stations));
    CartLineData.ReadRoutes(databuilder::CartRouteFileBytes({line1}));
  }
  ~CartLineFiles() override { CartLineData = saved; }
  CartLineTables saved;
};

TEST_F(CartLineFiles, StationsAndRoutesReadBackAndAnswerTheLookUps) {
  ASSERT_EQ(CartLineData.Stations.size(), 3u);
  EXPECT_EQ(CartLineData.Stations[0].StopX[1], 110);
  EXPECT_EQ(CartLineData.Stations[0].AlightY[0], 300);
  // The index counts from 1: station 5 is the third entry. An unknown id gives -1.
  EXPECT_EQ(TMir_CartManager::IndexOfStation(5), 3);
  EXPECT_EQ(TMir_CartManager::IndexOfStation(7), -1);
  // The home station answers stop 1 for legs 0..2, then the last stop.
  for (int32_t leg : {0, 1, 2}) EXPECT_EQ(TMir_CartManager::StepOfStation(1, 1, leg), 1) << leg;
  EXPECT_EQ(TMir_CartManager::StepOfStation(1, 1, 3), 19);
  // Station 5 is the third stop, and its first step is 2 * 3 - 1 = 5. A station that is not on the
  // route gives 0.
  EXPECT_EQ(TMir_CartManager::StepOfStation(5, 1, 0), 5);
  EXPECT_EQ(TMir_CartManager::StepOfStation(8, 1, 0), 0);
  EXPECT_EQ(TMir_CartManager::StepOfStation(1, 2, 0), 0) << "line 2 has no route in the file";
  EXPECT_EQ(TMir_CartManager::StationOfStep(3, 1), 2);
  EXPECT_EQ(TMir_CartManager::StationOfStep(4, 1), 2);
  EXPECT_EQ(TMir_CartManager::StationOfStep(7, 1), 1) << "station 9 is not in the station table";
  EXPECT_EQ(TMir_CartManager::StationOfStep(1, 4), 1);
  // Departures 10, 70, 130: the transits at minutes 5, 70 and 200.
  EXPECT_EQ(TMir_CartManager::LegOfStop(1, 1, 0), 1);
  // The leg is the last transit not later than the departure: stop 3 leaves at 130, after minute
  // 70 but before 200, hence leg 2.
  EXPECT_EQ(TMir_CartManager::LegOfStop(1, 3, 0), 2);
  EXPECT_EQ(TMir_CartManager::LegOfStop(1, 0, 3), 2);
  EXPECT_EQ(TMir_CartManager::LegOfStop(1, 0, 0), 1);
  EXPECT_EQ(TMir_CartManager::LegOfStop(1, 0, 31), 0);
}

TEST_F(CartLineFiles, PathsKeepTheirPointsAndBadRecordsAreSkipped) {
  // Each record holds the line, the path's number counted from 1 within that line, and its points.
  // Skipped records must still be consumed whole, or the later ones would be read from the wrong
  // offset.
  std::vector<CartPathRecord> records = {
      {1, 1, {{10, 20}, {30, 40}, {50, 60}}},
      {1, 27, {}},                         // a count of 0: an empty path
      {5, 8, {{1, 2}}},
      {7, 1, {{9, 9}}},                    // no line 7
      {3, 24, {{9, 9}}},                   // line 3 has 23 paths
      {1, 1, {{11, 21}, {31, 41}}},        // replaces the first
  };
  std::vector<uint8_t> bytes = databuilder::CartPathFileBytes(records);
  // A record with a count above 49 is skipped too.
  std::vector<uint8_t> more = databuilder::CartPathFileBytes({{2, 3, {{5, 5}}}});
  more[4 + 3] = 50;
  // Only the first record block keeps its 4-byte count, so the appended one drops its own and the
  // total is raised from 6 to 7.
  bytes.insert(bytes.end(), more.begin() + 4, more.end());
  bytes[0] = 7;
  CartLineData.ReadPaths(bytes);
  const auto* first = CartLineData.PathOfPair(1, 102);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->size(), 2u);
  EXPECT_EQ((*first)[1].X, 31);
  EXPECT_EQ((*first)[1].Y, 41);
  const auto* last = CartLineData.PathOfPair(1, 4546);
  // A path stored without points is still found, unlike a pair that was never loaded, which gives
  // nullptr.
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->empty());
  ASSERT_NE(CartLineData.PathOfPair(5, 1415), nullptr);
  EXPECT_EQ(CartLineData.PathOfPair(5, 1415)->size(), 1u);
  EXPECT_EQ(CartLineData.PathOfPair(1, 203), nullptr) << "not a pair of line 1";
  EXPECT_TRUE(CartLineData.Paths[3].empty());
  EXPECT_EQ(CartLineData.PathOfPair(2, 506), nullptr) << "the count of 50 skipped its record";
}

TEST_F(CartLineFiles, CountsOutsideTheTableOrTheFileRefuseTheFile) {
  std::vector<CartStation> many(201);
  const auto tooMany = databuilder::CartStationFileBytes(many);
  auto cut = databuilder::CartStationFileBytes(std::vector<CartStation>(3));
  cut.pop_back();
  auto negative = databuilder::CartStationFileBytes({});
  // The count is little-endian, so setting the top bit of its fourth byte makes it negative.
  negative[3] = 0x80;
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {{"201 stations", tooMany}, {"cut short", cut}, {"negative", negative}, {"no count", {1, 0}}};
  for (const auto& c : cases) {
    CartLineData.ReadStations(c.bytes);
    // The fixture had already loaded three stations, so an empty table shows that a refused file
    // also clears what was there before.
    EXPECT_TRUE(CartLineData.Stations.empty()) << c.what;
  }
  EXPECT_EQ(TMir_CartManager::IndexOfStation(1), -1);
  auto routes = databuilder::CartRouteFileBytes(std::vector<CartRoute>(151));
  CartLineData.ReadRoutes(routes);
  EXPECT_TRUE(CartLineData.Routes.empty());
  // A route whose counts run past its 30 entries is kept within them.
  CartRoute wild;
  wild.StopCount = 300;
  wild.TransitCount = 99;
  CartLineData.ReadRoutes(databuilder::CartRouteFileBytes({wild}));
  ASSERT_EQ(CartLineData.Routes.size(), 1u);
  EXPECT_EQ(CartLineData.Routes[0].StopCount, 30);
  EXPECT_EQ(CartLineData.Routes[0].TransitCount, 30);
  // All transits keep their default minute, none later than the departure, so the last one within
  // the limit, 30, is chosen.
  EXPECT_EQ(TMir_CartManager::LegOfStop(1, 1, 0), 30);
}

}  // namespace
