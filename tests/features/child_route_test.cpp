// The children's route tables: line look-up by route code and direction,
// the first of two equal lines, the position after some seconds on a line
// and on a city walk, the journey table, and damaged or missing files.
#include "features/family/child_route.h"

#include <gtest/gtest.h>

#include <string>

#include "child_routes.h"
#include "res/gk_file.h"
#include "support/ground_fixture.h"
#include "support/temp_dir.h"
#include "tables.h"

namespace {

using databuilder::ChildLineSpec;
using databuilder::CityEntrySpec;

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// Route 2 of map 1000 with points (100 + 130 i, 50 + i): steps of 130.
ChildLineSpec StepLine(uint8_t route, uint16_t map, uint16_t firstX, uint8_t tail) {
  ChildLineSpec l;
  l.route = route;
  l.map = map;
  l.arrival = 1300;
  l.tail = tail;
  for (int i = 0; i < 20; ++i)
    l.points[static_cast<size_t>(i)] = {static_cast<uint16_t>(firstX + 130 * i), 50};
  return l;
}

// Three lines, the third a duplicate of the first's map and route.
std::vector<ChildLineSpec> Lines() {
  return {StepLine(2, 1000, 100, 7), StepLine(1, 9852, 300, 8), StepLine(2, 1000, 900, 9)};
}

// Six blocks, the sixth empty: block 1 with a cross-map step and entries
// that never reach a list (map 0, x 0), one with y 0 that does.
std::vector<std::vector<CityEntrySpec>> Blocks() {
  std::vector<std::vector<CityEntrySpec>> b(6);
  b[0] = {{10701, 100, 100}};
  b[1] = {{1300, 100, 100}, {1300, 230, 100}, {0, 500, 500}, {1300, 360, 100}, {1301, 0, 7},
          {1300, 490, 100}, {1301, 9000, 9000}, {1301, 9130, 9000}, {1301, 9260, 0}};
  return b;
}

class ChildRouteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(routes.LoadRoutes(Bytes(databuilder::ChildLineFile(Lines()))));
    ASSERT_TRUE(routes.LoadCities(Bytes(databuilder::CityChildFile(Blocks()))));
    routes.BuildCityLists();
  }
  TempDir empty;
  ScopedDataDir data{empty.path()};
  TChild_Route routes;  // made over an empty folder: no tables
};

TEST_F(ChildRouteTest, CodesNameALineAndItsDirection) {
  RouteLineRecord r;
  routes.GetLine(121, r);
  EXPECT_EQ(r.Map, 1000);
  EXPECT_EQ(r.Route, 2);
  EXPECT_EQ(r.Direction, 1);
  EXPECT_EQ(r.Arrival, 1300);
  EXPECT_EQ(r.Tail, 7) << "the first of the two equal lines";
  EXPECT_EQ(r.X[0], 100);
  EXPECT_EQ(r.X[19], 100 + 130 * 19);
  routes.GetLine(122, r);
  EXPECT_EQ(r.Direction, 2);
  EXPECT_EQ(r.X[0], 100 + 130 * 19) << "walked backwards";
  EXPECT_EQ(r.X[19], 100);
  EXPECT_EQ(r.Tail, 7);
  routes.GetLine(120, r);
  EXPECT_EQ(r.X[0], 100 + 130 * 19) << "every digit but 1 walks backwards";
  for (uint16_t code : {9811, 9812}) {
    routes.GetLine(code, r);
    EXPECT_EQ(r.Map, 9852) << code;
    EXPECT_EQ(r.Route, 1) << code;
    EXPECT_EQ(r.Direction, code % 10) << code;
  }
  uint16_t map = 0;
  uint8_t route = 0, dir = 0;
  TChild_Route::DecodeRoute(9851, map, route, dir);
  EXPECT_EQ(map, 9852);
  EXPECT_EQ(route, 5);
  TChild_Route::DecodeRoute(642, map, route, dir);
  EXPECT_EQ(map, 6000);
  EXPECT_EQ(route, 4);
  EXPECT_EQ(dir, 2);
  routes.GetLine(531, r);
  EXPECT_EQ(r.Map, 0) << "no line: all zero";
  EXPECT_EQ(r.X[5], 0);
}

TEST_F(ChildRouteTest, PositionsFollowTheSecondsUnderWay) {
  const struct {
    uint16_t code;
    uint8_t seconds;
    bool found;
    uint8_t point;
  } cases[] = {
      {121, 0, true, 0},  {121, 1, true, 2},    {121, 5, true, 6},   {121, 18, true, 19},
      {121, 255, true, 19}, {122, 1, true, 2},  {531, 3, false, 0},
  };
  for (const auto& c : cases) {
    uint8_t p = 99;
    EXPECT_EQ(routes.LinePosition(c.code, c.seconds, p), c.found) << c.code << " " << int(c.seconds);
    EXPECT_EQ(p, c.point) << c.code << " " << int(c.seconds);
  }
}

TEST_F(ChildRouteTest, CityListsKeepUsedEntriesAndCrossMapsForFree) {
  const auto& list = routes.CityList(1);
  ASSERT_EQ(list.size(), 7u) << "map 0 and x 0 never reach a list, y 0 does";
  EXPECT_EQ(list[6].Y, 0);
  EXPECT_TRUE(routes.CityList(2).empty());
  const struct {
    uint8_t row, seconds;
    bool found;
    uint8_t point;
  } cases[] = {
      {1, 0, true, 1},  // the first step passes 0 seconds
      {1, 1, true, 2},  {1, 2, true, 3},
      {1, 3, true, 5},  // the step from 3 to 4 changes maps: it costs no time
  {1, 200, true, 6}, {0, 9, true, 0},  // a list of one point
      {2, 1, false, 0}, {5, 1, false, 0}, {6, 0, false, 0},
  };
  for (const auto& c : cases) {
    uint8_t p = 99;
    EXPECT_EQ(routes.CityListPosition(c.row, c.seconds, p), c.found) << int(c.row) << " " << int(c.seconds);
    EXPECT_EQ(p, c.point) << int(c.row) << " " << int(c.seconds);
  }
}

TEST_F(ChildRouteTest, FarPointsNeverOverflowTheSum) {
  ChildLineSpec far;
  far.route = 3;
  far.map = 2000;
  for (int i = 0; i < 20; ++i) far.points[static_cast<size_t>(i)] = {static_cast<uint16_t>(i % 2 ? 65535 : 0), static_cast<uint16_t>(i % 2 ? 65535 : 0)};
  ASSERT_TRUE(routes.LoadRoutes(Bytes(databuilder::ChildLineFile({far}))));
  uint8_t p = 0;
  EXPECT_TRUE(routes.LinePosition(231, 255, p));
  EXPECT_EQ(p, 1) << "one step of about 92,680 units passes 255 seconds";
}

TEST(ChildRouteJourneys, TheTableGivesThreeLegs) {
  const struct {
    uint16_t start, a, b, c;
  } cases[] = {{9353, 531, 532, 551}, {1000, 121, 642, 691}, {9852, 9811, 9812, 9851},
               {1234, 0, 0, 0},       {9804, 0, 0, 0}};
  for (const auto& c : cases) {
    uint16_t a = c.start, b = 1, d = 1;
    TChild_Route::JourneyLegs(a, b, d);
    EXPECT_EQ(a, c.a) << c.start;
    EXPECT_EQ(b, c.b) << c.start;
    EXPECT_EQ(d, c.c) << c.start;
  }
}

TEST(ChildRouteFiles, MissingShortOrStrayFilesLeaveTablesEmptyNotFailing) {
  TempDir dir;
  ScopedDataDir data(dir.path());
  {
    TChild_Route none;
    uint8_t p = 0;
    EXPECT_FALSE(none.LinePosition(121, 3, p));
    EXPECT_FALSE(none.CityListPosition(0, 3, p));
  }
  // A route file one byte short, a city file whose sixth block is used.
  std::vector<uint8_t> lines = databuilder::ChildLineFile(Lines());
  lines.pop_back();
  databuilder::WriteTableFile(dir.path(), TChild_Route::RouteFileName, lines);
  auto blocks = Blocks();
  blocks[5] = {{1300, 5, 5}};
  databuilder::WriteTableFile(dir.path(), TChild_Route::CityFileName, databuilder::CityChildFile(blocks));
  TChild_Route damaged;
  EXPECT_TRUE(damaged.Lines().empty());
  EXPECT_EQ(damaged.CityList(1).size(), 7u) << "the stray entry is ignored, the rest kept";
  // The demo's own files load whole.
  databuilder::WriteDemoChildRoutes(dir.path());
  TChild_Route demo;
  ASSERT_EQ(demo.Lines().size(), 1u);
  RouteLineRecord r;
  demo.GetLine(121, r);
  EXPECT_EQ(r.Map, 1000);
  EXPECT_FALSE(demo.CityList(1).empty());
}

}  // namespace
