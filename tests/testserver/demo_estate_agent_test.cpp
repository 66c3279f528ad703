#include "demo_estate_agent.h"

#include <gtest/gtest.h>

#include "demo_role.h"
#include "script.h"

namespace {

// The agent tops the money up to the price of a village plot, and gives
// nothing to a player who has that much already.
TEST(DemoEstateAgent, TopsTheMoneyUpToAVillagePlot) {
  const struct {
    uint32_t money;
    int64_t grant;
  } cases[] = {{5000, 995000}, {0, 1000000}, {999999, 1}, {1000000, 0}, {4000000, 0}};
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
  EXPECT_EQ(bought, std::string("\x01\x08\x52\x01\x01", 5) + std::string(4, '\0')) << "paid, nothing left";
  EXPECT_EQ(testserver::DemoPlotBoughtAnswer(std::string("\x9E\x01\xE8\x03\x01", 5), state), "") << "map 1000";
  EXPECT_EQ(testserver::DemoPlotBoughtAnswer(std::string("\x9E\x18", 2), state), "") << "the own-plot query";
}

}  // namespace
