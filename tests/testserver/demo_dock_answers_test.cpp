// The demo dock's answers: the requests of the voyage in order, each with
// the ship sub-codes it gets back; sea requests before setting sail and
// malformed requests get nothing.
#include "demo_dock_answers.h"

#include <gtest/gtest.h>

#include "ship_answers.h"

namespace {

using testserver::DemoDock;

TEST(DemoDockAnswers, TheVoyageGoesFromTheShipListToLandingInOrder) {
  DemoDock dock;
  // 1000 + sub-code: a ship message; otherwise the message type.
  const struct {
    std::string request;
    std::vector<int> answers;
  } steps[] = {
      {Req({156, 40, 1}), {}},                        // not at sea yet
      {Req({156, 11}), {1015}},                       // 领船出海
      {Req({156, 12, 2}), {}},                        // no such slot
      {Req({156, 12, 1}), {8, 49, 1082, 1030, 1031, 1033}},  // the harbour
      {Req({156, 21, 1, 10}), {}},                    // a record cut short
      {Req({156, 21, 1, 10, 0}), {1041}},
      {Req({156, 15, 1, 0, 0, 0, 1}), {1020}},
      {Req({156, 18, 2}), {}},
      {Req({156, 18, 1}), {1025, 1061}},
      {Req({156, 40, 1}), {1070}},
      {Req({156, 41, 1}), {1071}},
      {Req({156, 42, 1}), {1072}},
      {Req({156, 30, 1, 0, 0, 0, 1, 3}), {1050}},
      {Req({156, 31, 1, 0, 0, 0, 1, 0x10, 1, 0x20, 3, 45, 2}), {1051, 1052}},
      {Req({156, 52, 0xA6, 1, 0xB6, 3}), {1026, 1082, 8, 49}},
      {Req({156, 40, 1}), {}},  // ashore again
  };
  for (const auto& s : steps)
    EXPECT_EQ(Subs(dock.Answer(s.request, 4321, 100000)), s.answers) << static_cast<int>(s.request[1]);
  EXPECT_FALSE(dock.Sailing());
  EXPECT_FALSE(dock.Aboard());
}

TEST(DemoDockAnswers, TheChosenShipsCrewIsItsCaptainAlone) {
  DemoDock dock;
  const auto answers = dock.Answer(Req({156, 12, 1}), 4321, 100000);
  // 4321 = E1 10 00 00: the captain's id goes into the panel's first crew entry.
  int crew = 0;
  for (const auto& [type, payload] : answers)
    if (type == 186 && !payload.empty() && payload[0] == 31) {
      ++crew;
      EXPECT_EQ(payload, std::string("\x1F\xE1\x10\x00\x00", 5));
    }
  EXPECT_EQ(crew, 1);
}

TEST(DemoDockAnswers, SuppliesAddUpAndTheMoneyFalls) {
  DemoDock dock;
  dock.Answer(Req({156, 12, 1}), 4321, 100000);
  EXPECT_EQ(dock.Supply(1), 50);
  const auto answers = dock.Answer(Req({156, 21, 1, 10, 0, 2, 2, 0}), 4321, 100000);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(dock.Supply(1), 60);
  EXPECT_EQ(dock.Supply(2), 22);
  // Money: 100,000 - 10 x 10 - 2 x 500.
  const std::string& p = answers[0].second;
  ASSERT_GE(p.size(), 5u);
  const uint32_t money = static_cast<uint8_t>(p[1]) | static_cast<uint8_t>(p[2]) << 8 |
                         static_cast<uint8_t>(p[3]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(p[4])) << 24;
  EXPECT_EQ(money, 98900u);
  EXPECT_EQ(p.size(), 5u + 8 * 3);
}

TEST(DemoDockAnswers, TheMarketLosesTheShipBought) {
  DemoDock dock;
  auto market = dock.Answer(Req({156, 51, 'a'}), 4321, 0);
  ASSERT_EQ(Subs(market), std::vector<int>{1104});
  const size_t full = market[0].second.size();
  EXPECT_EQ(Subs(dock.Answer(Req({156, 67, 1, 0}), 4321, 0)), std::vector<int>{1106});
  market = dock.Answer(Req({156, 66}), 4321, 0);
  EXPECT_LT(market[0].second.size(), full);
  EXPECT_TRUE(dock.Line(Req({156, 90})).empty()) << "not the dock's while ashore";
}

}  // namespace
