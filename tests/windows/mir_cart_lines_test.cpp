// The carriage and ferry lines: positions, destinations, purchases, the
// ticket chosen for a ride, the boarding request and the stop times.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "windows/mir_cart_lines.h"

namespace {

using namespace cart_lines;

// Narrows each value to one char and appends it, so a zero inside a payload counts as data and
// stays part of the length that the comparisons see.
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s.push_back(static_cast<char>(v));
  return s;
}

// Packs a ticket key: start in bits 3 to 7, kind in bits 8 to 10, end in bits 11 to 15. Key(2, 4,
// 7) is 16 + 1024 + 14336 = 15376. A kind above 7 would run into the end bits.
uint16_t Key(int start, int kind, int end) { return static_cast<uint16_t>(start << 3 | kind << 8 | end << 11); }

TEST(CartLines, PositionsAndRoutes) {
  EXPECT_EQ(StopPosition(1, 3), 4);
  EXPECT_EQ(StopPosition(1, 1), 1) << "the first place, not the last";
  EXPECT_EQ(StopPosition(3, 18), 18) << "a station off the line keeps its number";
  EXPECT_EQ(StopPosition(5, 16), 2);
  EXPECT_EQ(RouteLines(2), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(RouteLines(14), (std::vector<int32_t>{5, 6}));
  EXPECT_EQ(RouteLines(15), (std::vector<int32_t>{6}));
  EXPECT_EQ(RouteLines(7), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_TRUE(Stops(0).empty());
}

TEST(CartLines, DestinationsFollowTheBoardingStop) {
  const struct {
    int32_t station, row;
    std::vector<int32_t> positions;
  } cases[] = {
      {3, 0, {5, 6, 7, 8, 9, 10}},  // line 1 from position 4
      {1, 2, {10, 11, 12}},         // line 3 from position 9
      {14, 0, {2, 3}},              {14, 1, {2, 3}},  {15, 0, {3}},  {16, 0, {3}},
      {18, 2, {}},  // a market station: lines 3 and 4 never stop there
      {3, 4, {}},   // no such route row
  };
  for (const auto& c : cases) {
    std::vector<int32_t> got;
    for (const auto& d : Destinations(c.station, c.row)) got.push_back(d.Position);
    EXPECT_EQ(got, c.positions) << c.station << "/" << c.row;
  }
}

TEST(CartLines, PurchasesByStationRouteAndDestination) {
  const struct {
    const char* what;
    int32_t station, row, dest, kind;
    std::string payload;
  } cases[] = {
      {"station 3, line 1, first destination", 3, 0, 0, 0, Bytes({5, 1, 4, 5, 1})},
      {"station 3, line 1, back to the start", 3, 0, 5, 0, Bytes({5, 1, 4, 10, 1})},
      {"seven persons", 1, 0, 2, 1, Bytes({5, 1, 1, 4, 7})},
      {"line 2", 2, 1, 0, 0, Bytes({5, 2, 8, 9, 1})},
      {"line 3", 4, 2, 1, 0, Bytes({5, 3, 1, 3, 1})},
      {"main harbour, line 6", 14, 1, 0, 0, Bytes({5, 6, 1, 2, 1})},
      {"main harbour, line 5", 14, 0, 1, 0, Bytes({5, 5, 1, 3, 1})},
      {"far harbour 15", 15, 0, 0, 0, Bytes({5, 6, 2, 3, 1})},
      {"far harbour 16", 16, 0, 0, 0, Bytes({5, 5, 2, 3, 1})},
      {"a market station's line 3 sells nothing", 18, 2, 0, 0, ""},
      {"no second route at a far harbour", 15, 1, 0, 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PurchasePayload(c.station, c.row, c.dest, c.kind), c.payload) << c.what;
  EXPECT_EQ(TicketItem(3, 0), 38001);
  EXPECT_EQ(TicketItem(3, 3), 38004);
  EXPECT_EQ(TicketItem(14, 1), 38006);
  EXPECT_EQ(TicketItem(16, 0), 38005);
  EXPECT_EQ(TicketItem(18, 2), 0);
}

TEST(CartLines, TheLightestFittingTicketIsRiddenElseTheHighestPass) {
  // The arguments are start, end and kind. For one person both weights come to 2000 a stop: 2 to 7
  // is 5 stops, 10000, and 1 to 10 is 9 stops, 18000. Kind 0 gets a weight far above both.
  EXPECT_EQ(TicketWeight(2, 7, 1), 10000);
  EXPECT_EQ(TicketWeight(1, 10, 1), 18000);
  EXPECT_EQ(TicketWeight(1, 10, 0), 1000000);
  const TicketRange r = DecodeTicketKey(Key(2, 4, 7));
  EXPECT_EQ(r.Start, 2);
  EXPECT_EQ(r.Kind, 4);
  EXPECT_EQ(r.End, 7);

  const std::vector<CarriedItem> alone = {{38001, Key(1, 1, 10), 1}, {38001, Key(2, 1, 7), 2}, {38002, Key(1, 1, 10), 3}};
  auto t = FindTicket(alone, 1, 3, 6, false, 1);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Item.Extra, 2) << "the 2..7 ticket";
  EXPECT_EQ(t->PassDestination, 0);

  const std::vector<CarriedItem> group = {{38001, Key(1, 3, 10), 1}, {38001, Key(1, 7, 10), 2}, {38001, Key(1, 4, 10), 3}};
  t = FindTicket(group, 1, 3, 6, true, 4);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Item.Extra, 3) << "kind 4 weighs less than kind 7; kind 3 is too small";
  EXPECT_FALSE(FindTicket(group, 1, 3, 6, false, 1)) << "alone: personal tickets only";
  t = FindTicket(group, 1, 3, 6, true, 1);
  ASSERT_TRUE(t) << "a member who does not lead rides any kind";
  EXPECT_EQ(t->Item.Extra, 1);

  // The 4..5 ticket does not cover 3 to 6, so the choice falls to the passes, where the higher id
  // wins over the order in the bag.
  const std::vector<CarriedItem> passes = {{38103, 0, 9}, {38101, 0, 8}, {38001, Key(4, 1, 5), 7}};
  t = FindTicket(passes, 1, 3, 6, false, 1);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Item.Id, 38103);
  EXPECT_EQ(t->PassDestination, 6);
  EXPECT_FALSE(FindTicket({}, 1, 3, 6, false, 1));
}

TEST(CartLines, BoardingRequests) {
  const ChosenTicket ticket{{38001, 0x1234, 5}, 0};
  // Numbers go low byte first: 700 is 0x02BC, sent as BC 02, and item 38001 is 0x9471, sent as 71
  // 94. The key and the ticket's extra byte follow.
  EXPECT_EQ(BoardingPayload(700, 3, ticket, 9, {}), Bytes({1, 0xBC, 0x02, 3, 0x71, 0x94, 0x34, 0x12, 5}));
  // With members the first byte becomes 3, and the ids follow the nine-byte head at four bytes
  // each, the own id 9 first.
  const std::string led = BoardingPayload(700, 3, ticket, 9, {11, 12, 13});
  EXPECT_EQ(led[0], 3);
  EXPECT_EQ(led.size(), 9u + 4 * 4) << "four character ids";
  EXPECT_EQ(led.substr(9, 4), Bytes({9, 0, 0, 0}));
  const ChosenTicket pass{{38103, 0, 0}, 6};
  EXPECT_EQ(BoardingPayload(700, 3, pass, 9, {}).back(), 6) << "a pass carries the destination";
}

TEST(CartLines, StopTimes) {
  const struct {
    int32_t line, stop, departure, hour, quarter;
  } cases[] = {{1, 6, 1, 2, 0}, {1, 10, 1, 3, 1}, {1, 5, 1, 1, 6}, {2, 5, 9, 10, 1}, {3, 6, 4, 5, 0}, {4, 12, 11, 0, 7}};
  for (const auto& c : cases) {
    const auto t = CarriageStopTime(c.line, c.stop, c.departure);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Hour, c.hour) << c.line << "/" << c.stop;
    EXPECT_EQ(t->Quarter, c.quarter) << c.line << "/" << c.stop;
  }
  EXPECT_FALSE(CarriageStopTime(5, 1, 1));
  EXPECT_FALSE(CarriageStopTime(1, 11, 1));
  EXPECT_EQ(StopTimeText({2, 0}), "约 寅时 0 刻");

  EXPECT_EQ(SecondLoopDeparture(4, 7, 4), 3) << "station 7 sees the run that left at 卯";
  EXPECT_EQ(SecondLoopDeparture(4, 4, 4), 4);
  EXPECT_EQ(SecondLoopDeparture(3, 1, 0), 1) << "0 stays 0, then becomes 1";
  EXPECT_EQ(SecondLoopDeparture(3, 4, 11), 1);

  EXPECT_EQ(FerryTimes(5, 14, 10), (std::array<std::string, 2>{"约 戌时0刻", "约 戌时3刻"}));
  EXPECT_EQ(FerryTimes(5, 14, 11), (std::array<std::string, 2>{"约 丑时0,4刻", "约 丑时3,6刻"}));
  EXPECT_EQ(FerryTimes(6, 14, 3), (std::array<std::string, 2>{"约 卯时0,4刻", "约 卯时3,7刻"}));
  EXPECT_EQ(FerryTimes(5, 15, 3)[1], "约 卯时3,7刻");
  EXPECT_EQ(FerryTimes(6, 16, 3)[1], "约 卯时3,6刻");
}

}  // namespace
