#include "demo_estate_agent.h"

#include <gtest/gtest.h>

#include "demo_houses.h"
#include "demo_role.h"
#include "script.h"

namespace {

// The agent tops the money up to the price of a village plot and a house's
// down payment, and gives nothing to a player who has that much already.
TEST(DemoEstateAgent, TopsTheMoneyUpToAVillagePlotAndAHouse) {
  const struct {
    uint32_t money;
    int64_t grant;
  } cases[] = {{5000, 4995000}, {0, 5000000}, {4999999, 1}, {5000000, 0}, {9000000, 0}};
  for (const auto& c : cases) EXPECT_EQ(testserver::DemoPlotMoneyGrant(c.money), c.grant) << c.money;
}

// Buying a plot of the demo district costs its price once the agent gave
// the money; without it the purchase is refused and nothing is taken.
TEST(DemoEstateAgent, APlotCostsItsPrice) {
  testserver::DemoState state;
  const std::string buy("\x9E\x01\x08\x52\x01", 5);  // 158/1, map 21000, plot 1
  const std::string refused = testserver::DemoPlotBoughtAnswer(buy, state);
  ASSERT_EQ(refused.size(), 9u);
  EXPECT_EQ(refused[4], 0) << "5,000 taels buy no plot";
  EXPECT_EQ(testserver::DemoShopMoney(state), 5000u);
  state.Shop.MoneyDelta += testserver::DemoPlotMoneyGrant(testserver::DemoShopMoney(state));
  const std::string bought = testserver::DemoPlotBoughtAnswer(buy, state);
  EXPECT_EQ(bought, std::string("\x01\x08\x52\x01\x01", 5) + std::string("\x00\x09\x3D\x00", 4))
      << "paid, the down payment of a house left";
  EXPECT_EQ(testserver::DemoPlotBoughtAnswer(std::string("\x9E\x01\xE8\x03\x01", 5), state), "") << "map 1000";
  EXPECT_EQ(testserver::DemoPlotBoughtAnswer(std::string("\x9E\x18", 2), state), "") << "the own-plot query";
}

// Building on the own plot takes the down payment and puts the house up
// (188/2 result 0, then the plot's record); without the money the build is
// refused (result 3) and nothing stands.
TEST(DemoEstateAgent, AHouseCostsItsDownPayment) {
  testserver::DemoState state;
  const std::string build("\x9E\x02\x08\x52\x02\x01", 6);  // 158/2, map 21000, plot 2, style 1
  state.Shop.MoneyDelta += testserver::DemoPlotMoneyGrant(testserver::DemoShopMoney(state));
  const auto built = testserver::DemoHouseBuiltAnswers(build, state, 4321);
  ASSERT_EQ(built.size(), 2u);
  EXPECT_EQ(built[0], (std::pair<int, std::string>{188, std::string("\x02\x08\x52\x02\x01\x00", 6) +
                                                           std::string("\x40\x42\x0F\x00", 4)}))
      << "1,000,000 left";
  EXPECT_EQ(built[1], testserver::DemoHouseBuildAnswer(build, 4321)[0]);
  state.Shop.MoneyDelta -= testserver::DemoShopMoney(state);
  const auto refused = testserver::DemoHouseBuiltAnswers(build, state, 4321);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].second[5], 3);
  EXPECT_EQ(testserver::DemoShopMoney(state), 0u);
  EXPECT_TRUE(testserver::DemoHouseBuiltAnswers(std::string("\x9E\x02\x08\x52\x03\x01", 6), state, 4321).empty())
      << "another plot";
}

}  // namespace
