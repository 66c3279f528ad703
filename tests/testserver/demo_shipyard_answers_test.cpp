// The demo yard's answers: the requests of a new ship's fitting in order,
// each with the ship sub-codes it gets back; requests that do not match the
// yard's state (a part it does not hold, a slot out of range, a cut record,
// anything before the yard opens or after it closed) get nothing. The sea
// base's list and the snowball answers.
#include "demo_shipyard_answers.h"

#include <gtest/gtest.h>

#include "test_server.h"
#include "ship_answers.h"

namespace {

using testserver::DemoShipyard;

TEST(DemoShipyardAnswers, ANewShipIsFittedMadeAndFinishedInOrder) {
  DemoShipyard yard;
  // 1000 + sub-code: a ship message.
  const struct {
    std::string request;
    std::vector<int> answers;
  } steps[] = {
      {Req({156, 6, 1, 5, 21, 60}), {}},                     // no yard yet
      {Req({156, 1, 7}) + "x", {}},                          // no such hull
      {Req({156, 1, 1}) + "hy", {1001, 1004, 1005, 1006}},   // a 小艇
      {Req({156, 6, 1, 5, 21, 61}), {}},                     // not this durability
      {Req({156, 6, 1, 43, 21, 60}), {}},                    // no such slot
      {Req({156, 6, 1, 5, 21}), {}},                         // cut short
      {Req({156, 6, 1, 5, 21, 60}), {1011}},                 // the cannon in slot 5
      {Req({156, 20, 1, 6}), {}},                            // slot 6 holds nothing
      {Req({156, 20, 1, 5}), {1040}},                        // back into the stock
      {Req({156, 5, 1, 0, 21, 60}), {1010}},                 // thrown away
      {Req({156, 5, 1, 0, 21, 60}), {}},                     // gone already
      {Req({156, 2, 0xE9, 3, 0, 0, 1, 91, 0, 0, 0, 0}), {1007}},  // the captain makes a part
      {Req({156, 4, 1, 2}), {}},                             // nobody at place 2
      {Req({156, 4, 1, 1}), {1009}},                         // its bar ran out: made
      {Req({156, 7, 1}), {1013, 8, 49}},                     // finished, back on the harbour
      {Req({156, 6, 1, 5, 11, 80}), {}},                     // the yard is closed
  };
  for (const auto& s : steps) {
    EXPECT_EQ(Subs(yard.Answer(s.request, 1001)), s.answers) << yard.Line(s.request);
  }
  EXPECT_EQ(yard.Spent(), 50000 - 100);
  EXPECT_FALSE(yard.Open());
}

TEST(DemoShipyardAnswers, PlacingAndMakingCarryTheirFields) {
  DemoShipyard yard;
  const auto open = yard.Answer(Req({156, 1, 2}) + "hy", 1001);
  ASSERT_EQ(open.size(), 4u);
  // 186/4: ship 1, hull 2, the name, no slots; the stock sorted as sent.
  EXPECT_EQ(open[1].second, Req({4, 1, 2, 2}) + "hy");
  EXPECT_EQ(open[3].second, Req({6, 11, 80, 21, 60, 31, 40, 51, 50}));
  EXPECT_EQ(yard.Answer(Req({156, 6, 1, 4, 11, 80}), 1001)[0].second, Req({11, 4, 11, 80}));
  EXPECT_EQ(yard.SlotPart(4), 11);
  // A second part into the same slot sends the first back to the stock.
  yard.Answer(Req({156, 6, 1, 4, 21, 60}), 1001);
  EXPECT_EQ(yard.SlotPart(4), 21);
  EXPECT_EQ(Subs(yard.Answer(Req({156, 6, 1, 5, 11, 80}), 1001)), std::vector<int>{1011});
  // The refund and the builder's place.
  EXPECT_EQ(yard.Answer(Req({156, 5, 1, 5, 11, 80}), 1001)[0].second, Req({10, 100, 0, 0, 0, 5, 11, 80}));
  EXPECT_EQ(yard.Answer(Req({156, 2, 0xE9, 3, 0, 0, 1, 91, 0, 0, 0, 0}), 1001)[0].second,
            Req({7, 0xE9, 3, 0, 0, 1, 91}));
  EXPECT_EQ(yard.Answer(Req({156, 4, 1, 1}), 1001)[0].second, Req({9, 0xE9, 3, 0, 0, 1, 50}));
}

TEST(DemoShipyardAnswers, RebuildingListsTheShipAndOpensWithItsMast) {
  DemoShipyard yard;
  EXPECT_EQ(Subs(yard.Answer(Req({156, 9}), 1001)), std::vector<int>{1014});
  EXPECT_TRUE(yard.Answer(Req({156, 10, 2}), 1001).empty());
  const auto open = yard.Answer(Req({156, 10, 1}), 1001);
  EXPECT_EQ(Subs(open), (std::vector<int>{1004, 1005, 1006}));
  EXPECT_EQ(open[0].second.substr(open[0].second.size() - 3), Req({4, 11, 80}));
  EXPECT_EQ(yard.Spent(), 0);
}

TEST(DemoShipyardAnswers, TheSeaBaseListsItsFacilities) {
  const std::string list = testserver::DemoSeaBaseList();
  ASSERT_EQ(list.size(), 2 + 9 * testserver::DemoSeaBaseFacilities.size());
  EXPECT_EQ(static_cast<uint8_t>(list[0]), testserver::DemoSeaBaseFacilities.size());
  // The gates stand where the client gives them their areas.
  EXPECT_EQ(list.substr(2 + 9, 3), Req({20, 0xE0, 0x14}));
  EXPECT_EQ(list.substr(2 + 18, 3), Req({20, 0xD0, 0x12}));
}

TEST(DemoShipyardAnswers, OnlyAWholeThrowIsTakenForASnowball) {
  testserver::TestServer server;
  testserver::DemoSnowballs balls;
  EXPECT_FALSE(balls.Answer(server, Req({152, 160, 1, 0}), 1001, 0)) << "cut short";
  EXPECT_FALSE(balls.Answer(server, Req({152, 161, 1, 0, 2, 0}), 1001, 0));
  EXPECT_TRUE(balls.Answer(server, Req({152, 160, 0x2C, 0x01, 0x90, 0x01}), 1001, 0));
}

}  // namespace
