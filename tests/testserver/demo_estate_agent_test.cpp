#include "demo_estate_agent.h"

#include <gtest/gtest.h>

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

}  // namespace
