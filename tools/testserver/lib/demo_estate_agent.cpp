#include "demo_estate_agent.h"

#include "demo_events.h"
#include "demo_house_purse.h"
#include "demo_role.h"
#include "script.h"
#include "test_server.h"

namespace testserver {

int64_t DemoPlotMoneyGrant(uint32_t money) {
  return money >= DemoVillagePlotPrice ? 0 : static_cast<int64_t>(DemoVillagePlotPrice - money);
}

bool DemoAnswerEstateAgent(TestServer& server, const std::string& m, DemoState& state) {
  if (m.size() < 2 || static_cast<uint8_t>(m[0]) != 107) return false;
  const std::string answer = DemoEventAnswer(m);
  if (answer.size() <= 4) return false;
  const auto event = static_cast<int32_t>(static_cast<uint8_t>(answer[0]) | (static_cast<uint8_t>(answer[1]) << 8));
  if (event != databuilder::kDemoPlotMoneyEvent) return false;
  const int64_t grant = DemoPlotMoneyGrant(DemoShopMoney(state));
  state.Shop.MoneyDelta += grant;
  server.Send(123, DemoAttributeList(state.RoleTicks, state.Shop.MoneyDelta));
  if (server.OnLine) server.OnLine("estate agent: plot money " + std::to_string(grant));
  return false;
}

}  // namespace testserver
